// Changing the world from inside its own call-backs: destroying, deactivating, adding components
// and re-parenting while the engine walks a hierarchy, and the world's own teardown.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/test_world.h"

namespace {
std::vector<std::string>* gJournal = nullptr;

// Journals its call-backs and runs a test-given action inside each of them. Hooks are set between
// BeginBatch and EndBatch so that they are in place before Awake.
class Hooked : public Behaviour {
public:
    using Hook = std::function<void(Hooked&)>;
    Hook onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy, onRelease;

    void Awake() override { Run("Awake", onAwake); }
    void OnEnable() override { Run("OnEnable", onEnable); }
    void Start() override { Run("Start", onStart); }
    void Update() override { Run("Update", onUpdate); }
    void OnDisable() override { Run("OnDisable", onDisable); }
    void OnDestroy() override { Run("OnDestroy", onDestroy); }
    void ReleaseBorrowedChildren() override {
        if (onRelease) onRelease(*this);
    }
    Routine Ticks() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    int ticks = 0;

private:
    void Run(const char* what, Hook& hook) {
        if (gJournal) gJournal->push_back(Name() + "." + what);
        if (hook) {
            Hook once = std::move(hook);  // each hook fires once
            hook = nullptr;
            once(*this);
        }
    }
};

class ReentrancyTest : public ::testing::Test {
protected:
    void SetUp() override {
        gJournal = &journal;
        w.Time().fixedDeltaTime = 100.0f;
        baseline = ObjectRegistry::LiveCount();
    }
    void TearDown() override { gJournal = nullptr; }
    // An active object with one Hooked component per configure function, set up before Awake.
    SceneObject* Make(const std::string& name, std::vector<std::function<void(Hooked&)>> configure,
                      Transform* parent = nullptr) {
        w.BeginBatch();
        SceneObject* o = w.CreateObject(name, parent);
        for (auto& c : configure) c(*o->AddComponent<Hooked>());
        w.EndBatch();
        return o;
    }
    TestWorld t;
    World& w = t.GetWorld();
    std::vector<std::string> journal;
    size_t baseline = 0;
};

struct AddCase {
    const char* name;
    Hooked::Hook Hooked::*hook;
    bool refused;  // false: added before the subtree is fixed, so the additions end with it normally
};
class AddDuringDestructionTest : public ReentrancyTest, public ::testing::WithParamInterface<AddCase> {};

// Components and children added to an object while it is being destroyed end with it.
TEST_P(AddDuringDestructionTest, AdditionsToADyingObjectEndWithIt) {
    std::vector<Handle<Hooked>> added;
    Handle<SceneObject> child;
    SceneObject* o = Make("O", {[&](Hooked& h) {
                              h.*GetParam().hook = [&](Hooked& self) {
                                  // Enough components to move the owner's component list in memory.
                                  for (int i = 0; i < 8; ++i) added.emplace_back(self.Owner()->AddComponent<Hooked>());
                                  SceneObject* c = w.CreateObject("Late", self.GetTransform());
                                  c->AddComponent<Hooked>()->StartRoutine(c->GetComponent<Hooked>()->Ticks());
                                  child = c;
                              };
                          }});
    t.Step(1);
    journal.clear();
    DestroyImmediate(o);
    t.Step(2);
    EXPECT_FALSE(child);
    for (auto& h : added) EXPECT_FALSE(h);
    EXPECT_EQ(w.BehaviourCount(), 0u);
    EXPECT_EQ(w.Routines().Count(), 0u);
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
    if (GetParam().refused) {
        EXPECT_EQ(journal, (std::vector<std::string>{"O.OnDisable", "O.OnDestroy"}));
        EXPECT_TRUE(t.Logs().Contains("while it is being destroyed; it never runs"));
        EXPECT_TRUE(t.Logs().Contains("'Late' was created under 'O', which is being destroyed"));
    }
}

INSTANTIATE_TEST_SUITE_P(Hooks, AddDuringDestructionTest,
                         ::testing::Values(AddCase{"ReleaseBorrowedChildren", &Hooked::onRelease, false},
                                           AddCase{"OnDisable", &Hooked::onDisable, true},
                                           AddCase{"OnDestroy", &Hooked::onDestroy, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReentrancyTest, ReactivatingADyingObjectStartsNoRoutine) {
    // The second component turns the object off and on again from its OnDestroy, after the first
    // component has already ended; the first must not come back to life with a routine.
    SceneObject* o = Make("O", {[&](Hooked& h) { h.onEnable = [](Hooked&) {}; },
                                [&](Hooked& h) {
                                    h.onDestroy = [](Hooked& self) {
                                        self.Owner()->SetActive(false);
                                        self.Owner()->GetComponent<Hooked>()->onEnable = [](Hooked& first) {
                                            first.StartRoutine(first.Ticks());
                                        };
                                        self.Owner()->SetActive(true);
                                    };
                                }});
    DestroyImmediate(o);
    t.Step(3);
    EXPECT_EQ(w.Routines().Count(), 0u);
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
}

TEST_F(ReentrancyTest, DestroyingTheOwnerFromAComponentsOnDestroyEndsEachComponentOnce) {
    SceneObject* o = Make(
        "O", {[&](Hooked& h) { h.onDestroy = [](Hooked& self) { DestroyImmediate(self.Owner()); }; }, [](Hooked&) {}});
    Handle<SceneObject> handle(o);
    t.Step(1);
    journal.clear();
    DestroyImmediate(o->GetComponent<Hooked>());
    EXPECT_TRUE(handle);  // the object's own destruction waits for the end of the frame
    t.Step(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"O.OnDisable", "O.OnDestroy", "O.Update", "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(ReentrancyTest, ChildTakenBackByItsOwnerOutlivesTheDestroyedParent) {
    SceneObject* pool = w.CreateObject("Pool");
    SceneObject* user = Make("User", {[&](Hooked& h) {
                                 h.onRelease = [pool](Hooked& self) {
                                     self.GetTransform()->GetChild(0)->SetParent(pool->GetTransform());
                                 };
                             }});
    SceneObject* bullet = Make("Bullet", {[](Hooked&) {}}, user->GetTransform());
    Handle<SceneObject> handle(bullet);
    DestroyImmediate(user);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(bullet->IsDestroyRequested());
    journal.clear();
    t.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Bullet.Start", "Bullet.Update"}));
    // Returned to the pool, it can still be destroyed like any other object.
    Destroy(bullet);
    t.Step(1);
    EXPECT_FALSE(handle);
}

struct ToggleCase {
    const char* name;
    bool startActive;  // the walk that gets interrupted: activation (false) or deactivation (true)
    std::vector<std::string> journal;
};
class ToggleDuringWalkTest : public ReentrancyTest, public ::testing::WithParamInterface<ToggleCase> {};

// A component that flips its own object back from inside the walk ends that walk: the components
// after it see only the final state.
TEST_P(ToggleDuringWalkTest, FlippingTheObjectBackStopsTheWalk) {
    const bool startActive = GetParam().startActive;
    SceneObject* o = w.CreateObject("O");
    o->SetActive(startActive);
    w.BeginBatch();
    Hooked* first = o->AddComponent<Hooked>();
    Hooked* second = o->AddComponent<Hooked>();
    w.EndBatch();
    auto flip = [startActive](Hooked& self) { self.Owner()->SetActive(startActive); };
    (startActive ? first->onDisable : first->onEnable) = flip;
    journal.clear();
    o->SetActive(!startActive);
    EXPECT_EQ(journal, GetParam().journal);
    EXPECT_EQ(o->ActiveInHierarchy(), startActive);
    EXPECT_EQ(first->IsActiveAndEnabled(), startActive);
    EXPECT_EQ(second->IsActiveAndEnabled(), startActive);
}

INSTANTIATE_TEST_SUITE_P(Walks, ToggleDuringWalkTest,
                         ::testing::Values(ToggleCase{"Activation", false, {"O.Awake", "O.OnEnable", "O.OnDisable"}},
                                           ToggleCase{"Deactivation", true, {"O.OnDisable", "O.OnEnable"}}),
                         [](const auto& info) { return std::string(info.param.name); });

class AwakeDestroyer : public Behaviour {
public:
    void Awake() override { DestroyImmediate(Owner()); }
    void Start() override { started = true; }
    bool started = false;
    int value = 0;
};

TEST_F(ReentrancyTest, ImmediateDestroyInsideAwakeKeepsTheNewComponentValidForTheCall) {
    SceneObject* o = w.CreateObject("O");
    Handle<SceneObject> handle(o);
    AwakeDestroyer* c = o->AddComponent<AwakeDestroyer>();
    c->value = 7;  // the pointer AddComponent returned is still good
    ASSERT_TRUE(handle);
    t.Step(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(t.Logs().Contains("use Destroy (deferred) there"));
}

TEST_F(ReentrancyTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    SceneObject* o = Make("O", {[](Hooked&) {}});
    Destroy(o);
    t.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"O.Awake", "O.OnEnable", "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(ReentrancyTest, CallbackThatDestroysItsObjectAndThrowsIsLogged) {
    Make("O", {[](Hooked& h) {
             h.onUpdate = [](Hooked& self) {
                 DestroyImmediate(self.Owner());
                 throw std::runtime_error("after");
             };
         }});
    t.Step(2);
    EXPECT_TRUE(t.Logs().Contains("Update of a destroyed object threw: after"));
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
}

// Counts its hooks; the installer among them adds more services from its first hook.
class Counting : public EngineService {
public:
    explicit Counting(bool installer) : installer_(installer) {}
    const char* ServiceName() const override { return "Counting"; }
    void OnPlatformEvents(World& w) override {
        ++events;
        // Enough services to move the service list in memory.
        if (installer_ && events == 1)
            for (int i = 0; i < 8; ++i)
                added.push_back(static_cast<Counting*>(w.AddService(std::make_unique<Counting>(false))));
    }
    void OnFrameEnd(World&) override { ++ends; }
    int events = 0;
    int ends = 0;
    std::vector<Counting*> added;

private:
    bool installer_;
};

TEST_F(ReentrancyTest, ServiceAddedFromAHookJoinsAtOnce) {
    auto* installer = static_cast<Counting*>(w.AddService(std::make_unique<Counting>(true)));
    t.Step(2);
    EXPECT_EQ(installer->ends, 2);
    ASSERT_EQ(installer->added.size(), 8u);
    for (Counting* c : installer->added) {
        EXPECT_EQ(c->events, 2);  // the frame that added them included
        EXPECT_EQ(c->ends, 2);
    }
}

TEST(WorldTeardownTest, EndsObjectsMadeOrMovedByOnDestroy) {
    size_t baseline = ObjectRegistry::LiveCount();
    {
        TestWorld t;
        World& w = t.GetWorld();
        SceneObject* b = w.CreateObject("B");
        w.BeginBatch();
        SceneObject* a = w.CreateObject("A");
        auto* h = a->AddComponent<Hooked>();
        w.EndBatch();
        Handle<SceneObject> bh(b);
        h->onDestroy = [&w, bh](Hooked& self) {
            // A newcomer with a running routine, and a root moved under the dying object.
            auto* late = w.CreateObject("Late")->AddComponent<Hooked>();
            late->StartRoutine(late->Ticks());
            if (bh) bh->GetTransform()->SetParent(self.GetTransform());
        };
        auto* r = b->AddComponent<Hooked>();
        r->StartRoutine(r->Ticks());
        t.Step(1);
    }
    EXPECT_EQ(ObjectRegistry::LiveCount(), baseline);
}
}  // namespace
