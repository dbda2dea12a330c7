// Content files: compiling templates, bad input reporting, references, deep copies and scenes.
#include <gtest/gtest.h>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/core/scene_manager.h"
#include "tests/support/test_world.h"

namespace {
enum class Mode { Calm, Angry };
}
template <>
struct EnumNames<Mode> {
    static const std::vector<std::pair<const char*, Mode>>& Get() {
        static const std::vector<std::pair<const char*, Mode>> names{{"Calm", Mode::Calm}, {"Angry", Mode::Angry}};
        return names;
    }
};

namespace {
struct Loot {
    std::string item;
    int count = 0;
    template <class F>
    static void Reflect(F& f) {
        f.Field("item", &Loot::item);
        f.Field("count", &Loot::count);
    }
};

class Guard : public Behaviour {
public:
    int hp = 0;
    float speed = 0;
    bool alert = false;
    std::string callSign;
    Vector3 post;
    Color tint;
    Mode mode = Mode::Calm;
    std::vector<int> route;
    std::vector<Loot> loot;
    Handle<SceneObject> partner;
    Handle<Guard> leader;
    AssetRef<TextAsset> orders;
    int awakeHp = -1;
    void Awake() override { awakeHp = hp; }
};

void RegisterTestTypes() {
    ComponentRegistry::Register<Guard>("Guard")
        .Field("hp", &Guard::hp)
        .Field("speed", &Guard::speed)
        .Field("alert", &Guard::alert)
        .Field("callSign", &Guard::callSign)
        .Field("post", &Guard::post)
        .Field("tint", &Guard::tint)
        .Field("mode", &Guard::mode)
        .Field("route", &Guard::route)
        .Field("loot", &Guard::loot)
        .Field("partner", &Guard::partner)
        .Field("leader", &Guard::leader)
        .Field("orders", &Guard::orders);
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
    TestWorld t;
};

const char* kSquad = R"({
  "name": "Squad", "position": [1, 2, 3],
  "children": [
    {"name": "A", "tag": "Enemy", "layer": 9,
     "components": [{"type": "Guard", "hp": 100, "speed": 2.5, "alert": true, "callSign": "Alpha",
                     "post": [1, 0, 2], "tint": "#FF000080", "mode": "Angry", "route": [3, 1, 2],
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
    EXPECT_EQ(g->awakeHp, 100);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_TRUE(g->alert);
    EXPECT_EQ(g->callSign, "Alpha");
    EXPECT_EQ(g->post, (Vector3{1, 0, 2}));
    EXPECT_NEAR(g->tint.a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(g->mode, Mode::Angry);
    EXPECT_EQ(g->route, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(g->loot.size(), 1u);
    EXPECT_EQ(g->loot[0].item, "Coin");
    EXPECT_EQ(g->loot[0].count, 3);
    EXPECT_EQ(g->partner.Get(), b);
    EXPECT_EQ(g->leader.Get(), b->GetComponent<Guard>());
    EXPECT_EQ(g->orders.path, "Orders/Day");
    EXPECT_EQ(squad->GetTransform()->Position(), (Vector3{1, 2, 3}));
}

struct BadCase {
    const char* name;
    const char* json;
    const char* logFragment;
};
class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContentTest, IsLoggedWithFileAndPathAndSkipped) {
    SceneObject* obj = t.Spawn(GetParam().json);
    EXPECT_TRUE(t.Logs().Contains(GetParam().logFragment)) << GetParam().name;
    if (obj) {
        // Whatever was fine still loads.
        EXPECT_EQ(obj->Name(), "X");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(
        BadCase{"malformed", R"({"name": "X", )", "test-template: malformed JSON"},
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
                "reference to 'X/Ghost' names no object"},
        BadCase{"badChildren", R"({"name": "X", "children": {"name": "Y"}})", "$.children: expected a list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, DeepCopyRemapsReferencesIntoTheCopy) {
    SceneObject* squad = t.Spawn(kSquad);
    SceneObject* outsider = t.GetWorld().CreateObject("Outsider");
    auto* b = squad->GetTransform()->Find("B")->Owner();
    b->GetComponent<Guard>()->partner = Handle<SceneObject>(outsider);
    SceneObject* copy = Instantiate(squad, Vector3{0, 5, 0}, Quaternion::Identity());
    ASSERT_NE(copy, squad);
    auto* ca = copy->GetTransform()->Find("A")->Owner();
    auto* cb = copy->GetTransform()->Find("B")->Owner();
    auto* g = ca->GetComponent<Guard>();
    EXPECT_EQ(g->partner.Get(), cb);
    EXPECT_EQ(g->leader.Get(), cb->GetComponent<Guard>());
    EXPECT_EQ(cb->GetComponent<Guard>()->partner.Get(), outsider);  // outside the copy: kept
    EXPECT_EQ(g->route, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(g->awakeHp, 100);
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{0, 5, 0}));
}

TEST_F(ContentTest, ScenesLoadByIndexSyncAndAsyncWithPersistentObjects) {
    t.UseScenes({{"Boot", R"({"objects": [{"name": "BootThing"}]})"},
                 {"Menu", R"({"settings": {"fog": true}, "objects": [{"name": "MenuThing", "components": [{"type": "Guard", "hp": 7}]}]})"}});
    t.LoadScene(0);
    EXPECT_NE(t.GetWorld().Find("BootThing"), nullptr);
    SceneObject* keep = t.GetWorld().CreateObject("Keeper");
    DontDestroyOnLoad(keep);

    auto op = SceneManager::LoadSceneAsync(1);
    op->SetAllowSceneActivation(false);
    t.Step(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Boot");
    op->SetAllowSceneActivation(true);
    t.Step(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(t.GetWorld().Find("BootThing"), nullptr);
    EXPECT_NE(t.GetWorld().Find("MenuThing"), nullptr);
    EXPECT_NE(t.GetWorld().Find("Keeper"), nullptr);
    EXPECT_TRUE(t.GetWorld().ActiveScene().Settings().value("fog", false));

    SceneManager::LoadScene(7);
    t.Step(1);
    EXPECT_TRUE(t.Logs().Contains("no scene with build index 7"));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

TEST_F(ContentTest, SyncLoadReplacesTheSceneByTheNextFrame) {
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
    t.Step(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "B");
    EXPECT_NE(t.GetWorld().Find("InB"), nullptr);
}

TEST_F(ContentTest, ResourcesResolveWithoutExtensionAndRefuseEscapes) {
    auto lang = Resources::Load<TextAsset>("../Scenes/scenes");
    EXPECT_EQ(lang, nullptr);
    EXPECT_EQ(Resources::Load<Image>("No/Such/Image"), nullptr);
    EXPECT_EQ(t.Logs().Count("cannot load 'No/Such/Image'"), 1);
    EXPECT_EQ(Resources::Load<Image>("No/Such/Image"), nullptr);
    EXPECT_EQ(t.Logs().Count("cannot load 'No/Such/Image'"), 1);  // logged once
}

TEST_F(ContentTest, ImageDecodeRejectsGarbage) {
    std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_EQ(Image::Decode("junk", junk), nullptr);
    EXPECT_TRUE(t.Logs().Contains("cannot decode 'junk'"));
}
}  // namespace
