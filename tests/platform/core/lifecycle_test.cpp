// Object lifecycle: call-back order, handles after destruction, activation and the frame phases.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/time.h"
#include "tests/support/test_world.h"

namespace {
// Stays null outside the LifecycleTest fixture, so a Probe in a plain TEST runs without recording
// anything.
std::vector<std::string>* gJournal = nullptr;

// Records every call-back it receives, prefixed with its object's name.
class Probe : public Behaviour {
public:
    void Note(const std::string& what) {
        if (gJournal) gJournal->push_back(Name() + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Thrown after the note, so the journal still shows that the call was made.
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    bool throwInUpdate = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before a test creates its first object, because Awake and OnEnable are recorded
        // while the component is being added.
        gJournal = &journal;
        // No physics steps unless a test asks for them, so journals hold frame call-backs only.
        t.GetWorld().Time().fixedDeltaTime = 100.0f;
    }
    // Runs before the members are destroyed, so call-backs from the world's own teardown find a
    // null journal and record nothing.
    void TearDown() override { gJournal = nullptr; }
    // On an active object the journal already holds Awake and OnEnable when this returns; under an
    // inactive parent it holds neither.
    Probe* MakeProbe(const std::string& name, Transform* parent = nullptr) {
        return t.GetWorld().CreateObject(name, parent)->AddComponent<Probe>();
    }
    // Declared before the world so that it outlives it: members are destroyed in reverse order.
    std::vector<std::string> journal;
    TestWorld t;
};

TEST_F(LifecycleTest, CallbacksRunInContractOrderAcrossTheFirstFrames) {
    // Replaces the fixture's 100 s step. A default frame is also 1/60 s, so the single frame below
    // owes exactly one FixedUpdate.
    t.GetWorld().Time().fixedDeltaTime = 1.0f / 60.0f;
    MakeProbe("A");
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    journal.clear();
    t.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsHandleUntilFrameEndThenEmpties) {
    Probe* p = MakeProbe("A");
    Handle<SceneObject> obj(p->Owner());
    Handle<Probe> comp(p);
    // Uses up the first frame, so that Start does not appear in the journal checked below.
    t.Step(1);
    journal.clear();
    Destroy(p->Owner());
    // The deferred request only marks the object, so its handle still resolves until the frame has
    // run.
    EXPECT_TRUE(obj);
    t.Step(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    // Destroy requested before the frame: the object still gets its frame, then ends.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ImmediateDestroyBeforeFirstFrameSkipsStart) {
    Probe* p = MakeProbe("A");
    DestroyImmediate(p->Owner());
    // Nothing may be left queued for the dead object: a pending Start would show up in one of
    // these frames.
    t.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, ChildrenEndBeforeParentsAndWithThem) {
    Probe* parent = MakeProbe("P");
    Probe* child = MakeProbe("C", parent->GetTransform());
    Handle<Probe> childHandle(child);
    journal.clear();
    DestroyImmediate(parent->Owner());
    EXPECT_FALSE(childHandle);
    // Disabling walks down from the parent through the whole subtree before anything ends;
    // destruction then runs bottom up, so the child is gone by the time the parent gets OnDestroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
}

// A plain component (not a behaviour) on a borrowed child is asked first, and what it takes out
// of the hierarchy lives on with its behaviours untouched.
TEST_F(LifecycleTest, APlainComponentTakesItsObjectOutBeforeItsParentEnds) {
    struct GoesHome : Component {
        Transform* home = nullptr;
        // Called on the child although it is the parent that is being destroyed. Moving to the
        // other parent here takes the object out of the subtree before the disabling walk reaches
        // it.
        void ReleaseBorrowedChildren() override { GetTransform()->SetParent(home, true); }
    };
    SceneObject* home = t.GetWorld().CreateObject("Home");
    Probe* wall = MakeProbe("W");
    Probe* mark = MakeProbe("M", wall->GetTransform());
    mark->Owner()->AddComponent<GoesHome>()->home = home->GetTransform();
    Handle<Probe> kept(mark);
    journal.clear();
    DestroyImmediate(wall->Owner());
    // Asserted rather than expected, since the lines below dereference the raw pointer, which
    // would dangle if the object had ended.
    ASSERT_TRUE(kept);
    EXPECT_EQ(mark->GetTransform()->Parent(), home->GetTransform());
    EXPECT_TRUE(mark->Owner()->ActiveInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"W.OnDisable", "W.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsForFirstActivationAndDeactivationDisables) {
    SceneObject* parent = t.GetWorld().CreateObject("P");
    // The child's own active flag stays on; the inactive parent alone is enough to hold back its
    // Awake.
    parent->SetActive(false);
    MakeProbe("C", parent->GetTransform());
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    // Both calls run inside SetActive, without waiting for a frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    journal.clear();
    parent->SetActive(false);
    // The child has never started, and this frame shows that being inactive keeps Start back along
    // with the updates.
    t.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"C.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameCallsAndStartWaitsForEnable) {
    Probe* p = MakeProbe("A");
    p->SetEnabled(false);
    journal.clear();
    t.Step(2);
    EXPECT_TRUE(journal.empty());
    p->SetEnabled(true);
    t.Step(1);
    // OnEnable comes at once from SetEnabled and the rest from the frame. Awake is absent because
    // it already ran when the component was added.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
    Probe* a = MakeProbe("A");
    MakeProbe("B");
    a->throwInUpdate = true;
    t.Step(1);
    journal.clear();
    t.Step(1);
    // The throw costs A nothing but the rest of that one call: it was thrown in the frame before
    // too, yet A is still updated here and still gets its LateUpdate. Each phase finishes for both
    // objects before the next begins.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
    EXPECT_TRUE(t.Logs().Contains("Update of 'A' threw: boom"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        void Update() override {
            // The pointer doubles as a guard, so later frames create no second object.
            if (!spawned) spawned = GetWorld()->CreateObject("New")->AddComponent<Probe>();
        }
        Probe* spawned = nullptr;
    };
    t.GetWorld().CreateObject("S")->AddComponent<Spawner>();
    t.Step(1);
    // The newcomer wakes inside the spawner's Update, but the rest of that frame, LateUpdate
    // included, passes it by.
    EXPECT_EQ(journal, (std::vector<std::string>{"New.Awake", "New.OnEnable"}));
    journal.clear();
    t.Step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"New.Start", "New.Update", "New.LateUpdate"}));
}

// The frame length is in unscaled seconds, and the expected steps are the total over ten frames.
struct PhysicsCase {
    float frame;
    float timeScale;
    int expectedSteps;
};
class PhysicsStepTest : public ::testing::TestWithParam<PhysicsCase> {};

TEST_P(PhysicsStepTest, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    TestWorld t;
    auto* c = t.GetWorld().CreateObject("C")->AddComponent<Counter>();
    t.GetWorld().Time().timeScale = GetParam().timeScale;
    // The total is 10 x frame x scale / 0.02 s. With 0.01 s frames that is 0.1 / 0.02 = 5, which
    // needs the unused half step to carry over from one frame to the next.
    t.Step(10, GetParam().frame);
    EXPECT_EQ(c->steps, GetParam().expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(PhysicsCase{0.02f, 1, 10}, PhysicsCase{0.01f, 1, 5},
                                           PhysicsCase{0.05f, 1, 25}, PhysicsCase{0.02f, 0, 0},
                                           PhysicsCase{0.02f, 0.5f, 5},
                                           // frames longer than 1/3 s are capped: 10 x 0.3333 s / 0.02 s
                                           PhysicsCase{1.0f, 1, 166}));

TEST(TimeTest, ScaledClockStopsAtZeroScaleWhileRealClockGoesOn) {
    TestWorld t;
    t.Step(60);
    Time::SetTimeScale(0);
    t.Step(60);
    // The first 60 frames of 1/60 s give 1 s; the next 60 add to the real clocks alone. The
    // tolerance absorbs rounding from summing many small steps.
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-4);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0, 1e-4);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-4);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 120);
}

struct DelayCase {
    float delay;
    float timeScale;
    int frames;  // of 0.1 s
    bool alive;
};
class DelayedDestroyTest : public ::testing::TestWithParam<DelayCase> {};

// A delay counts scaled seconds; the object ends at the end of the first frame that reaches it.
TEST_P(DelayedDestroyTest, EndsOnceTheDelayHasPassedInScaledTime) {
    TestWorld t;
    SceneObject* o = t.GetWorld().CreateObject("O");
    Handle<SceneObject> object(o);
    Handle<Probe> component(o->AddComponent<Probe>());
    Destroy(o, GetParam().delay);
    // A zero or negative delay marks the object at once; a positive one leaves it unmarked until
    // the time is due.
    EXPECT_EQ(o->IsDestroyRequested(), GetParam().delay <= 0);
    // Changed after the request, so the delay has to be counted frame by frame and not fixed as a
    // real time when Destroy is called.
    Time::SetTimeScale(GetParam().timeScale);
    t.Step(GetParam().frames, 0.1f);
    EXPECT_EQ(bool(object), GetParam().alive);
    EXPECT_EQ(bool(component), GetParam().alive);
}

// At half scale a 0.1 s frame counts 0.05 s: nine frames make 0.45 s and the object lives, ten
// reach 0.5 s and it ends. At zero scale the delay does not advance, and a negative delay ends the
// object with the first frame.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedDestroyTest,
                         ::testing::Values(DelayCase{0.5f, 1, 4, true}, DelayCase{0.5f, 1, 5, false},
                                           DelayCase{0.5f, 0.5f, 9, true}, DelayCase{0.5f, 0.5f, 10, false},
                                           DelayCase{0.5f, 0, 100, true}, DelayCase{-1, 1, 1, false}));

TEST(HandleTest, ReusedSlotDoesNotRevive) {
    TestWorld t;
    SceneObject* a = t.GetWorld().CreateObject("A");
    Handle<SceneObject> old(a);
    DestroyImmediate(a);
    // Create many objects so slots get reused; the old handle must stay empty.
    std::vector<SceneObject*> made;
    for (int i = 0; i < 3000; ++i) made.push_back(t.GetWorld().CreateObject("N"));
    // A handle that remembered nothing but its slot would now resolve to one of the new objects.
    EXPECT_FALSE(old);
    for (auto* m : made) DestroyImmediate(m);
}

TEST(HandleTest, DestroyingAComponentLeavesItsObject) {
    TestWorld t;
    SceneObject* a = t.GetWorld().CreateObject("A");
    auto* p = a->AddComponent<Probe>();
    Handle<Probe> h(p);
    Destroy(p);
    t.Step(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    // Refused with a log entry, unlike the component above.
    Destroy(a->GetTransform());
    EXPECT_TRUE(t.Logs().Contains("a transform cannot be destroyed"));
}

// Switching an object off and on reaches the behaviours it has now, in their order, past plain
// components and behaviours without OnEnable/OnDisable, and never one that was removed.
TEST_F(LifecycleTest, SwitchingAnObjectReachesTheBehavioursItHasNow) {
    // Its own labels tell it apart from the first Probe, as both record under the same object
    // name.
    struct Second : Probe {
        void OnEnable() override { Note("Second.OnEnable"); }
        void OnDisable() override { Note("Second.OnDisable"); }
    };
    struct Quiet : Behaviour {};
    struct Plain : Component {};
    Probe* first = MakeProbe("A");
    SceneObject* a = first->Owner();
    a->AddComponent<Plain>();
    Quiet* quiet = a->AddComponent<Quiet>();
    a->AddComponent<Second>();
    t.Step(1);
    journal.clear();
    a->SetActive(false);
    // Quiet records nothing, so this flag is the evidence that the walk reached it.
    EXPECT_FALSE(quiet->IsActiveAndEnabled());
    a->SetActive(true);
    EXPECT_TRUE(quiet->IsActiveAndEnabled());
    // Disabling follows the order of addition just as enabling does; it is not reversed.
    EXPECT_EQ(journal, (std::vector<std::string>{"A.OnDisable", "A.Second.OnDisable", "A.OnEnable",
                                                 "A.Second.OnEnable"}));
    Destroy(first);
    // Destroy is deferred, so the component leaves the object's list only at the end of this
    // frame.
    t.Step(1);
    journal.clear();
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Second.OnDisable", "A.Second.OnEnable"}));
}

TEST(FindTest, ByNamePathTagAndType) {
    TestWorld t;
    World& w = t.GetWorld();
    SceneObject* root = w.CreateObject("WeponScene");
    SceneObject* cam = w.CreateObject("Main Camera", root->GetTransform());
    SceneObject* point = w.CreateObject("WeponPoint", cam->GetTransform());
    point->SetTag("Respawn");
    point->AddComponent<Probe>();
    EXPECT_EQ(w.Find("WeponScene/Main Camera/WeponPoint"), point);
    // A bare name matches at any depth, while the path above starts from the root object.
    EXPECT_EQ(w.Find("WeponPoint"), point);
    EXPECT_EQ(w.FindWithTag("Respawn"), point);
    EXPECT_EQ(w.FindObjectOfType<Probe>()->Owner(), point);
    EXPECT_EQ(root->GetComponentInChildren<Probe>()->Owner(), point);
    // The search upwards begins with the object itself, which here carries the component.
    EXPECT_EQ(point->GetComponentInParent<Probe>()->Owner(), point);
    // Switching off the parent hides the point from world searches, although its own flag is
    // untouched.
    cam->SetActive(false);
    EXPECT_EQ(w.Find("WeponPoint"), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(w.FindObjectOfType<Probe>(true), nullptr);
    // Unlike the world search, this one goes through the inactive camera. Its path is relative to
    // the root, whose own name is left out.
    EXPECT_EQ(root->GetTransform()->Find("Main Camera/WeponPoint")->Owner(), point);
    EXPECT_EQ(root->GetTransform()->Find("Main Camera/Nope"), nullptr);
}

TEST(MainThreadTest, PostedWorkRunsOnTheNextFrame) {
    TestWorld t;
    int runs = 0;
    std::thread other([&] {
        for (int i = 0; i < 100; ++i) t.GetWorld().PostToMainThread([&] { ++runs; });
    });
    // Joining first makes sure that all 100 items are queued, so the zero below shows that posting
    // alone runs nothing.
    other.join();
    EXPECT_EQ(runs, 0);
    t.Step(1);
    EXPECT_EQ(runs, 100);
}

// Posting while the main thread steps (the thread sanitizer build checks this one).
TEST(MainThreadTest, WorkPostedDuringFramesRunsInOrderOnTheMainThread) {
    TestWorld t;
    const std::thread::id main = std::this_thread::get_id();
    // Neither this nor the flag below needs a lock as long as posted work runs on the main thread,
    // which is what the test checks.
    std::vector<int> seen;
    bool offMain = false;
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i)
            t.GetWorld().PostToMainThread([&, i] {
                offMain = offMain || std::this_thread::get_id() != main;
                seen.push_back(i);
            });
        done = true;
    });
    while (!done) t.Step(1);
    other.join();
    // The last items may arrive after the final frame of the loop has taken its work but before
    // the loop sees the flag; this frame runs them.
    t.Step(1);
    ASSERT_EQ(seen.size(), 2000u);
    // One thread posts rising numbers, so a sorted list of the full size means that nothing was
    // lost or overtaken.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FALSE(offMain);
}
}  // namespace
