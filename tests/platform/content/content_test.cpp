// Content files: compiling templates, bad input reporting, references, deep copies and scenes.
#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/text_layout.h"
#include "tests/support/test_world.h"

namespace {
enum class Mode { Calm, Angry };
}
// Used at global scope, which is why the unnamed namespace is closed before it and opened again
// after. Content may use only the names listed here; a number without a name, such as 7, is
// refused.
SORTIE_ENUM_NAMES(Mode, {"Calm", Mode::Calm}, {"Angry", Mode::Angry})

namespace {
// A plain record, not a component. Reflect gives the keys content may use, and another key, such
// as "itme", is reported as an unknown field.
struct Loot {
    std::string item;
    int count = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("item", &Loot::item);
        f.Field("count", &Loot::count);
    }
};

// Has a field for each kind of value the loader is tested on. The defaults matter: the bad-input
// cases compare against them to see that a refused value left its field alone.
class Guard : public Behaviour {
public:
    int hp = 0;
    float speed = 0;
    bool alert = false;
    std::string callSign;
    Vector3 post;
    Color tint;
    Mode mode = Mode::Calm;
    TextAnchor anchor = TextAnchor::UpperLeft;  // another module's enum: its names come with it
    std::vector<int> route;
    std::vector<Loot> loot;
    // In content both handles are written as {"ref": path}. The field's type decides whether the
    // object itself or its Guard is stored.
    Handle<SceneObject> partner;
    Handle<Guard> leader;
    AssetRef<TextAsset> orders;
    // Records hp as it was when Awake ran. -1 means Awake never ran, and 0 would mean it ran
    // before the fields were set. It is not registered below, so content cannot set it.
    int awakeHp = -1;
    void Awake() override { awakeHp = hp; }
};

// Binds content keys to members. The tests call this many times over, so registering the same
// class again under its name must do no harm.
void RegisterTestTypes() {
    ComponentRegistry::Register<Guard>("Guard")
        .Field("hp", &Guard::hp)
        .Field("speed", &Guard::speed)
        .Field("alert", &Guard::alert)
        .Field("callSign", &Guard::callSign)
        .Field("post", &Guard::post)
        .Field("tint", &Guard::tint)
        .Field("mode", &Guard::mode)
        .Field("anchor", &Guard::anchor)
        .Field("route", &Guard::route)
        .Field("loot", &Guard::loot)
        .Field("partner", &Guard::partner)
        .Field("leader", &Guard::leader)
        .Field("orders", &Guard::orders);
}

class ContentTest : public ::testing::Test {
protected:
    // Runs before each test, so a test that registers "Guard" for another class does not affect
    // the next one.
    void SetUp() override { RegisterTestTypes(); }
    TestWorld t;
};

// A refers to B, which comes later in the document, so references can be resolved only once the
// whole tree exists. Their paths start with the root's own name. "orders" is an asset path, not a
// reference to an object.
const char* kSquad = R"({
  "name": "Squad", "position": [1, 2, 3],
  "children": [
    {"name": "A", "tag": "Enemy", "layer": 9,
     "components": [{"type": "Guard", "hp": 100, "speed": 2.5, "alert": true, "callSign": "Alpha",
                     "post": [1, 0, 2], "tint": "#FF000080", "mode": "Angry", "anchor": "LowerRight", "route": [3, 1, 2],
                     "loot": [{"item": "Coin", "count": 3}],
                     "partner": {"ref": "Squad/B"}, "leader": {"ref": "Squad/B"}, "orders": "Orders/Day"}]},
    {"name": "B", "components": [{"type": "Guard", "hp": 50}]}
  ]})";

TEST_F(ContentTest, FieldsOfEveryKindAreSetBeforeAwakeAndReferencesResolve) {
    SceneObject* squad = t.Spawn(kSquad);
    ASSERT_NE(squad, nullptr);
    auto* a = squad->GetTransform()->Find("A")->Owner();
    auto* b = squad->GetTransform()->Find("B")->Owner();
    auto* g = a->GetComponent<Guard>();
    EXPECT_EQ(a->Tag(), "Enemy");
    EXPECT_EQ(a->Layer(), 9);
    // 100 shows that hp was set before Awake ran.
    EXPECT_EQ(g->awakeHp, 100);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_TRUE(g->alert);
    EXPECT_EQ(g->callSign, "Alpha");
    EXPECT_EQ(g->post, (Vector3{1, 0, 2}));
    // The last two digits of "#FF000080" are the alpha: 0x80 is 128, or about 0.502.
    EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(g->mode, Mode::Angry);
    EXPECT_EQ(g->anchor, TextAnchor::LowerRight);
    EXPECT_EQ(g->route, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(g->loot.size(), 1u);
    EXPECT_EQ(g->loot[0].item, "Coin");
    EXPECT_EQ(g->loot[0].count, 3);
    // Both fields hold the same text, "Squad/B". One yields the object and the other the Guard on
    // it.
    EXPECT_EQ(g->partner.Get(), b);
    EXPECT_EQ(g->leader.Get(), b->GetComponent<Guard>());
    EXPECT_EQ(g->orders.path, "Orders/Day");
    EXPECT_EQ(squad->GetTransform()->Position(), (Vector3{1, 2, 3}));
}

// A document with one fault, and a part of the log line it must cause.
struct BadCase {
    const char* name;
    const char* json;
    const char* logFragment;
};
// Takes the world and registration from ContentTest. WithParamInterface adds only the parameter;
// TestWithParam would bring in a second ::testing::Test base.
class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, IsLoggedWithFileAndPathAndSkipped) {
    SceneObject* obj = t.Spawn(GetParam().json);
    EXPECT_TRUE(t.Logs().Contains(GetParam().logFragment)) << GetParam().name;
    // A document with a syntax error need not give an object at all. Where there is one, the rest
    // of it must have loaded.
    if (obj) {
        // Whatever was fine still loads; the bad value left its field alone.
        EXPECT_EQ(obj->Name(), "X");
        if (auto* g = obj->GetComponent<Guard>()) {
            // Each document spoils the one field it sets, so all the fields checked here must
            // still have their defaults. A value counts whole or not at all: post with x 1 and an
            // unknown "q" stays (0, 0, 0), not (1, 0, 0).
            EXPECT_EQ(g->hp, 0);
            EXPECT_EQ(g->speed, 0);
            EXPECT_EQ(g->mode, Mode::Calm);
            EXPECT_EQ(g->post, Vector3::Zero());
            EXPECT_TRUE(g->loot.empty());
            EXPECT_FALSE(g->partner);
        }
    }
}

// Paths start at "$", the document's root, and faults inside a list or record add their place
// after it, as in "loot: [0]: count". The malformed text is 14 characters long, so its error is at
// column 15, just past the end. 3000000000 is over the int limit of 2147483647, and 1e300 is far
// beyond what a float holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadCase{"malformed", R"({"name": "X", )", "test-template: line 1, column 15: syntax error"},
        BadCase{"unknownType", R"({"name": "X", "components": [{"type": "Nope"}]})",
                "test-template: $.components[0]: unknown component type 'Nope'"},
        BadCase{"unknownField", R"({"name": "X", "components": [{"type": "Guard", "armour": 3}]})",
                "test-template: $.components[0].armour: unknown field of 'Guard'"},
        BadCase{"wrongType", R"({"name": "X", "components": [{"type": "Guard", "hp": "lots"}]})",
                "test-template: $.components[0].hp: expected an integer"},
        BadCase{"wrongListItem", R"({"name": "X", "components": [{"type": "Guard", "route": [1, "two"]}]})",
                "$.components[0].route: [1]: expected an integer"},
        BadCase{"badLayer", R"({"name": "X", "layer": 40})", "$.layer: expected a layer from 0 to 31"},
        BadCase{"missingRef", R"({"name": "X", "components": [{"type": "Guard", "partner": {"ref": "X/Ghost"}}]})",
                "test-template: $.components[0].partner: reference to 'X/Ghost' names no object"},
        BadCase{"badChildren", R"({"name": "X", "children": {"name": "Y"}})", "$.children: expected a list"},
        // Numbers an int or a float cannot hold would be undefined behaviour to convert.
        BadCase{"intTooBig", R"({"name": "X", "components": [{"type": "Guard", "hp": 3000000000}]})",
                "$.components[0].hp: integer out of range"},
        BadCase{"intAsHugeFloat", R"({"name": "X", "components": [{"type": "Guard", "hp": 1e30}]})",
                "$.components[0].hp: integer out of range"},
        BadCase{"intAsFraction", R"({"name": "X", "components": [{"type": "Guard", "hp": 2.5}]})",
                "$.components[0].hp: expected an integer"},
        BadCase{"floatTooBig", R"({"name": "X", "components": [{"type": "Guard", "speed": 1e300}]})",
                "$.components[0].speed: number out of range"},
        BadCase{"vectorItemTooBig", R"({"name": "X", "components": [{"type": "Guard", "post": [0, 1e300, 0]}]})",
                "$.components[0].post: number out of range"},
        BadCase{"vectorUnknownKey", R"({"name": "X", "components": [{"type": "Guard", "post": {"x": 1, "q": 2}}]})",
                "$.components[0].post: unknown component 'q'"},
        BadCase{"enumUnnamedNumber", R"({"name": "X", "components": [{"type": "Guard", "mode": 7}]})",
                "$.components[0].mode: no enum value 7"},
        BadCase{"enumUnknownName", R"({"name": "X", "components": [{"type": "Guard", "mode": "Sleepy"}]})",
                "$.components[0].mode: unknown enum value 'Sleepy'"},
        BadCase{"recordUnknownKey", R"({"name": "X", "components": [{"type": "Guard", "loot": [{"itme": "Coin"}]}]})",
                "$.components[0].loot: [0]: unknown field 'itme'"},
        BadCase{"recordWrongType", R"({"name": "X", "components": [{"type": "Guard", "loot": [{"count": "x"}]}]})",
                "$.components[0].loot: [0]: count: expected an integer"},
        BadCase{"unknownObjectKey", R"({"name": "X", "postion": [1, 2, 3]})",
                "test-template: $.postion: unknown key of an object description"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, DeepCopyRemapsReferencesIntoTheCopy) {
    SceneObject* squad = t.Spawn(kSquad);
    SceneObject* outsider = t.GetWorld().CreateObject("Outsider");
    auto* b = squad->GetTransform()->Find("B")->Owner();
    // B now points out of the hierarchy, while A's two references stay inside it, so one copy
    // tests both cases.
    b->GetComponent<Guard>()->partner = Handle<SceneObject>(outsider);
    SceneObject* copy = Instantiate(squad, Vector3{0, 5, 0}, Quaternion::Identity());
    ASSERT_NE(copy, squad);
    auto* ca = copy->GetTransform()->Find("A")->Owner();
    auto* cb = copy->GetTransform()->Find("B")->Owner();
    auto* g = ca->GetComponent<Guard>();
    // The references must lead to the copy's own B. Had they been copied as they were, they would
    // still point into the original squad.
    EXPECT_EQ(g->partner.Get(), cb);
    EXPECT_EQ(g->leader.Get(), cb->GetComponent<Guard>());
    EXPECT_EQ(cb->GetComponent<Guard>()->partner.Get(), outsider);  // outside the copy: kept
    EXPECT_EQ(g->route, (std::vector<int>{3, 1, 2}));
    // awakeHp is no registered field, so 100 is expected from the copy's own Awake, run once hp
    // was filled in.
    EXPECT_EQ(g->awakeHp, 100);
    // The position passed in replaces the original's (1, 2, 3).
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{0, 5, 0}));
}

TEST_F(ContentTest, CopyUnderTheOriginalCopiesTheHierarchyAsItWas) {
    SceneObject* squad = t.Spawn(kSquad);
    // The copy becomes a child of the object being copied. If the children were read after it was
    // attached, the copy would contain itself.
    SceneObject* copy = Instantiate(squad, squad->GetTransform());
    ASSERT_NE(copy, nullptr);
    // A, B and the copy. The copy has only A and B, as the squad did before the call.
    EXPECT_EQ(squad->GetTransform()->ChildCount(), 3);
    EXPECT_EQ(copy->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(copy->GetTransform()->Parent(), squad->GetTransform());
}

TEST_F(ContentTest, CopyWithoutAParentStartsAtTheOriginalsWorldPose) {
    SceneObject* squad = t.Spawn(kSquad);
    squad->GetTransform()->SetEulerAngles({0, 90, 0});
    Transform* a = squad->GetTransform()->Find("A");
    a->SetLocalPosition({0, 0, 1});  // yawed right: one metre along +X from (1, 2, 3)
    // With no parent to supply the squad's offset and turn, the copy must take A's world pose as
    // its own: (1, 2, 3) plus one along +X is (2, 2, 3). Keeping the local values would put it at
    // (0, 0, 1).
    SceneObject* copy = Instantiate(a->Owner());
    EXPECT_EQ(copy->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{2, 2, 3}));
    EXPECT_NEAR(Quaternion::Angle(copy->GetTransform()->Rotation(), a->Rotation()), 0, 1e-3f);
    // Under a parent the local values are kept.
    SceneObject* under = Instantiate(a->Owner(), t.GetWorld().CreateObject("Holder")->GetTransform());
    EXPECT_EQ(under->GetTransform()->LocalPosition(), (Vector3{0, 0, 1}));
}

// A layout rectangle stands for every derived transform.
class Frame : public Transform {
public:
    float width = 0;
};

TEST_F(ContentTest, CopyRecreatesDerivedTransformsWithTheirFields) {
    // Frame derives from Transform, so adding it as a component makes it the object's transform
    // and not a second part beside it.
    ComponentRegistry::Register<Frame>("TestFrame").Field("width", &Frame::width);
    // Label's position is given on the object, not on its TestFrame, so it has to end up in the
    // derived transform. Its Guard refers back up to the root.
    SceneObject* panel = t.Spawn(R"({"name": "Panel", "components": [{"type": "TestFrame", "width": 3}],
        "children": [{"name": "Label", "position": [1, 0, 0], "components": [{"type": "TestFrame", "width": 1},
                      {"type": "Guard", "partner": {"ref": "Panel"}}]}]})");
    SceneObject* copy = Instantiate(panel);
    // The cast gives null if the copy was made with a plain Transform, which would lose the width.
    auto* frame = dynamic_cast<Frame*>(copy->GetTransform());
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->width, 3);
    ASSERT_EQ(frame->ChildCount(), 1);
    auto* label = dynamic_cast<Frame*>(frame->GetChild(0));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->width, 1);
    EXPECT_EQ(label->LocalPosition(), (Vector3{1, 0, 0}));
    // A reference to the root of the copied hierarchy must lead to the root of the copy.
    EXPECT_EQ(label->Owner()->GetComponent<Guard>()->partner.Get(), copy);
}

// Keeps its field private, so content can reach it only through the getter and setter registered
// as a property.
class Follower : public Behaviour {
public:
    Handle<SceneObject> Target() const { return target_; }
    void SetTarget(Handle<SceneObject> target) { target_ = target; }

private:
    Handle<SceneObject> target_;
};

TEST_F(ContentTest, ReferenceThroughAPropertyReachesTheSetter) {
    ComponentRegistry::Register<Follower>("TestFollower").Property("target", &Follower::Target, &Follower::SetTarget);
    // The path has to be resolved to the object Y first, as the setter takes a handle and not
    // text.
    SceneObject* x = t.Spawn(R"({"name": "X", "children": [{"name": "Y"}],
                                  "components": [{"type": "TestFollower", "target": {"ref": "X/Y"}}]})");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetComponent<Follower>()->Target().Get(), x->GetTransform()->Find("Y")->Owner());
}

TEST_F(ContentTest, RegisteringAgainKeepsCompiledTemplatesValid) {
    // Compiled before the registrations below change the type, and made into an object only after
    // them.
    auto tpl =
        ObjectTemplate::Parse(R"({"name": "X", "components": [{"type": "Guard", "hp": 5, "callSign": "Echo"}]})", "t");
    // More fields than before, as a second registration function might add.
    auto again = ComponentRegistry::Register<Guard>("Guard");
    // Thirteen more names for hp, enough that a growing field list may move in memory. The
    // template must still reach hp and callSign, so it cannot depend on where the entries were at
    // first.
    for (const char* alias : {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12"})
        again.Field(alias, &Guard::hp);
    RegisterTestTypes();
    SceneObject* x = Instantiate(*tpl);
    EXPECT_EQ(x->GetComponent<Guard>()->hp, 5);
    EXPECT_EQ(x->GetComponent<Guard>()->callSign, "Echo");
    // The name taken by another class no longer maps the first class to it.
    ComponentRegistry::Register<Follower>("Guard");
    EXPECT_TRUE(t.Logs().Contains("'Guard' is registered again for another class"));
    // The name now belongs to Follower. The Guard on x is still alive but has no registered type,
    // and reporting it as the other class would apply the wrong fields to it.
    EXPECT_EQ(ComponentRegistry::TypeOf(x->GetComponent<Guard>()), nullptr);
    // Registering Guard again takes the name back, and the object made earlier is recognised once
    // more.
    RegisterTestTypes();
    EXPECT_EQ(ComponentRegistry::TypeOf(x->GetComponent<Guard>())->name, "Guard");
}

TEST_F(ContentTest, ScenesLoadByIndexSyncAndAsyncWithPersistentObjects) {
    // The order of the list gives the build indices: Boot is 0 and Menu is 1.
    t.UseScenes(
        {{"Boot", R"({"objects": [{"name": "BootThing"}]})"},
         {"Menu",
          R"({"settings": {"fog": true}, "objects": [{"name": "MenuThing", "components": [{"type": "Guard", "hp": 7}]}]})"}});
    t.LoadScene(0);
    EXPECT_NE(t.GetWorld().Find("BootThing"), nullptr);
    SceneObject* keep = t.GetWorld().CreateObject("Keeper");
    // Marks the object to survive scene changes. BootThing has no such mark and must be gone after
    // the switch.
    DontDestroyOnLoad(keep);

    auto op = SceneManager::LoadSceneAsync(1);
    // Holds the switch back. However many frames pass, progress waits at 0.9, the operation is not
    // done and the old scene stays active.
    op->SetAllowSceneActivation(false);
    t.Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    op->SetAllowSceneActivation(true);
    // One frame after permission is given, the switch is complete.
    t.Step(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(t.GetWorld().Find("BootThing"), nullptr);
    EXPECT_NE(t.GetWorld().Find("MenuThing"), nullptr);
    EXPECT_NE(t.GetWorld().Find("Keeper"), nullptr);
    // The fallback is false, so this passes only if the setting came from the Menu document.
    EXPECT_TRUE(t.GetWorld().ActiveScene().Settings().value("fog", false));

    // An index outside the list is logged and changes nothing: the current scene keeps running.
    SceneManager::LoadScene(7);
    t.Step(1);
    EXPECT_TRUE(t.Logs().Contains("no scene with build index 7"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(ContentTest, SyncLoadReplacesTheSceneByTheNextFrame) {
    // Asks for a scene from within its own Update, while it belongs to the scene being replaced.
    // `asked` limits this to one request, and it is written after LoadScene returns, so the Loader
    // has to outlive the call.
    struct Loader : Behaviour {
        void Update() override {
            if (!asked) SceneManager::LoadScene(1);
            asked = true;
        }
        bool asked = false;
    };
    t.UseScenes({{"A", R"({"objects": [{"name": "InA"}]})"}, {"B", R"({"objects": [{"name": "InB"}]})"}});
    t.LoadScene(0);
    t.GetWorld().CreateObject("L")->AddComponent<Loader>();
    // A single Step covers both the request and the replacement.
    t.Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_NE(t.GetWorld().Find("InB"), nullptr);
}

TEST_F(ContentTest, ResourcesResolveWithoutExtensionAndRefuseEscapes) {
    // A path that climbs out of the Resources folder gives null.
    auto lang = Resources::Load<TextAsset>("../Scenes/scenes");
    EXPECT_EQ(lang, nullptr);
    EXPECT_EQ(Resources::Load<Image>("No/Such/Image"), nullptr);
    EXPECT_EQ(t.Logs().Count("cannot load 'No/Such/Image'"), 1);
    EXPECT_EQ(Resources::Load<Image>("No/Such/Image"), nullptr);
    // The count is still 1 after the second try: a failed load is remembered, so code asking each
    // frame does not flood the log.
    EXPECT_EQ(t.Logs().Count("cannot load 'No/Such/Image'"), 1);  // logged once
}

TEST_F(ContentTest, ImageDecodeRejectsGarbage) {
    // Five bytes that begin like no image format. Decoding must give null and log the name it was
    // given.
    std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_EQ(Image::Decode("junk", junk), nullptr);
    EXPECT_TRUE(t.Logs().Contains("cannot decode 'junk'"));
}
}  // namespace
