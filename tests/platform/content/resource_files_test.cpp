// Templates that start from other templates, read from a resources folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "tests/support/test_world.h"

namespace {
namespace fs = std::filesystem;

class Hinge : public Behaviour {
public:
    int angle = 0;
    Handle<SceneObject> frame;
};

class NestedTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<Hinge>("TestHinge")
            .Field("angle", &Hinge::angle)
            .Field("frame", &Hinge::frame);
        dir = fs::temp_directory_path() / "sortie-nested-templates";
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        t.Device().assetsPath = dir.string();
        Resources::ClearCache();
        Write("Loop",
              R"({"name": "Loop", "template": "Loop", "components": [{"type": "TestHinge", "angle": 1}]})");
        Write("PingA", R"({"name": "A", "children": [{"template": "PingB"}]})");
        Write("PingB", R"({"name": "B", "children": [{"template": "PingA"}]})");
        Write("Door", R"({"name": "Door", "tag": "Prop", "layer": 4,
                          "components": [{"type": "TestHinge", "angle": 90, "frame": {"ref": "Door/Frame"}}],
                          "children": [{"name": "Frame"}]})");
    }
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(dir / "Resources" / (name + ".json")) << json;
    }
    SceneObject* Load(const std::string& name) {
        auto tpl = Resources::Load<ObjectTemplate>(name);
        return tpl ? Instantiate(*tpl) : nullptr;
    }
    TestWorld t;
    fs::path dir;
};

TEST_F(NestedTemplateTest, TemplateThatIncludesItselfIsLoggedAndLeftOut) {
    SceneObject* loop = Load("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetComponents<Hinge>().size(), 1u);
    EXPECT_EQ(loop->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(t.Logs().Count("template 'Loop' includes itself"), 1);
    // Through another template: A holds B, whose nested A is left out.
    SceneObject* a = Load("PingA");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->GetTransform()->Find("B/Object"), nullptr);
    EXPECT_EQ(a->GetTransform()->Find("B/Object")->ChildCount(), 0);
    EXPECT_TRUE(t.Logs().Contains("PingB.json: $.children[0].template: template 'PingA' includes itself"));
}

TEST_F(NestedTemplateTest, NestedObjectKeepsTheTemplatesNameTagAndLayerUnlessItSetsItsOwn) {
    SceneObject* house = t.Spawn(R"({"name": "House", "children": [{"template": "Door"},
        {"template": "Door", "name": "BackDoor", "layer": 5, "components": [{"type": "TestHinge", "frame": {"ref": "House/Door"}}]}]})");
    ASSERT_NE(house, nullptr);
    Transform* door = house->GetTransform()->Find("Door");
    Transform* back = house->GetTransform()->Find("BackDoor");
    ASSERT_NE(door, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(door->Owner()->Tag(), "Prop");
    EXPECT_EQ(door->Owner()->Layer(), 4);
    EXPECT_EQ(back->Owner()->Tag(), "Prop");
    EXPECT_EQ(back->Owner()->Layer(), 5);
    // The template's own reference resolves inside the template; the outer one in the outer file.
    auto hinges = back->Owner()->GetComponents<Hinge>();
    ASSERT_EQ(hinges.size(), 2u);
    EXPECT_EQ(hinges[0]->angle, 90);
    EXPECT_EQ(hinges[0]->frame.Get(), back->Find("Frame")->Owner());
    EXPECT_EQ(hinges[1]->frame.Get(), door->Owner());
}

TEST_F(NestedTemplateTest, MissingNestedTemplateIsLoggedWithItsPlace) {
    SceneObject* x = t.Spawn(R"({"name": "X", "children": [{"name": "Slot", "template": "Nowhere"}]})");
    ASSERT_NE(x, nullptr);
    EXPECT_NE(x->GetTransform()->Find("Slot"), nullptr);
    EXPECT_TRUE(
        t.Logs().Contains("test-template: $.children[0].template: no template 'Nowhere'; built without it"));
}
}  // namespace
