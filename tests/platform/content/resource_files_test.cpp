// Resources read from a folder of their own: text, images and templates by path without their
// file ending, cached; and templates that start from other templates, and variants of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "tests/support/test_world.h"

namespace {
namespace fs = std::filesystem;

// Test component with one plain number and one object reference, so a test can tell a changed
// value from a reference that resolved to another object. The JSON reaches it as TestHinge, the
// name given at registration, and not by its class name.
class Hinge : public Behaviour {
public:
    int angle = 0;
    Handle<SceneObject> frame;
};

// SetUp runs before each test, so each starts with its own TestWorld, an emptied folder and the
// four shared templates Loop, PingA, PingB and Door. Tests that need more files add them with
// Write before the first load of that name, because a loaded resource is cached.
class ResourceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The strings are the keys that the templates below use. Registration has to come before a
        // template with a TestHinge is built, or the type would be unknown.
        ComponentRegistry::Register<Hinge>("TestHinge").Field("angle", &Hinge::angle).Field("frame", &Hinge::frame);
        dir = fs::temp_directory_path() / "sortie-resource-files";
        // Clears what a run that stopped before TearDown may have left, so that a test can rely on
        // a file being absent.
        fs::remove_all(dir);
        fs::create_directories(dir / "Resources");
        // The assets path is the parent folder; the files themselves go into Resources below it.
        t.Device().assetsPath = dir.string();
        // The cache is reached through static calls and not through this test's world, so it is
        // emptied here and again in TearDown. Otherwise a test could receive an object loaded from
        // a file of the same name in an earlier test.
        Resources::ClearCache();
        // The shortest cycle: the template starts from itself. Its single component shows how
        // often the template was applied.
        Write("Loop", R"({"name": "Loop", "template": "Loop", "components": [{"type": "TestHinge", "angle": 1}]})");
        // A cycle of two files: neither names itself, so it shows up only when the chain of
        // templates being built is followed.
        Write("PingA", R"({"name": "A", "children": [{"template": "PingB"}]})");
        Write("PingB", R"({"name": "B", "children": [{"template": "PingA"}]})");
        // A reference path begins with the name of the template's own root, so Door/Frame means
        // the child Frame of this Door.
        Write("Door", R"({"name": "Door", "tag": "Prop", "layer": 4,
                          "components": [{"type": "TestHinge", "angle": 90, "frame": {"ref": "Door/Frame"}}],
                          "children": [{"name": "Frame"}]})");
    }
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(dir);
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be loaded straight afterwards. The Resources folder must exist already, since a stream
    // creates files but no folders.
    void Write(const std::string& name, const std::string& json) {
        std::ofstream(dir / "Resources" / (name + ".json")) << json;
    }
    TestWorld t;
    fs::path dir;
};

TEST_F(ResourceFilesTest, TextImagesAndTemplatesLoadByPathAndAreCached) {
    // Two pixels, opaque red and half-transparent blue.
    const uint8_t png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                           0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                           0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                           0xcf, 0xc0, 0x00, 0x42, 0x0d, 0x00, 0x0f, 0x7a, 0x03, 0x7e, 0x77, 0xe9, 0x7f, 0x97, 0x00,
                           0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    fs::create_directories(dir / "Resources" / "UI");
    // Binary mode matters: on Windows, text mode would write each 0x0a byte as two bytes and so
    // damage the image.
    std::ofstream(dir / "Resources" / "UI" / "Dot.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
    std::ofstream(dir / "Resources" / "Notes.txt") << "first line\nsecond";
    auto image = Resources::Load<Image>("UI/Dot");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    // Four bytes per pixel in the order red, green, blue, alpha. The second pixel is 0, 0, 255,
    // 128: blue stays at 255 although alpha is about half, so colour is not multiplied by alpha.
    EXPECT_EQ(image->rgba, (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128}));
    auto notes = Resources::Load<TextAsset>("Notes");
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->text, "first line\nsecond");
    // Cached: the same object again, even once the file has gone.
    fs::remove(dir / "Resources" / "Notes.txt");
    EXPECT_EQ(Resources::Load<TextAsset>("Notes"), notes);
    // A template file is both a template and, as JSON, a text asset.
    EXPECT_NE(Resources::Load<ObjectTemplate>("Door"), nullptr);
    // Door has just been loaded as a template. Asking for the same path as text must still
    // succeed, so the path alone cannot decide which cached object is returned.
    EXPECT_NE(Resources::Load<TextAsset>("Door"), nullptr);
    EXPECT_EQ(t.SpawnResource("Door")->Name(), "Door");
    // A missing template gives null and a log entry, so callers have to check the result.
    EXPECT_EQ(t.SpawnResource("NoSuchDoor"), nullptr);
    EXPECT_TRUE(t.Logs().Contains("Resources: cannot load 'NoSuchDoor'"));
}

TEST_F(ResourceFilesTest, TemplateThatIncludesItselfIsLoggedAndLeftOut) {
    SceneObject* loop = t.SpawnResource("Loop");
    ASSERT_NE(loop, nullptr);
    // One hinge means the inner Loop added nothing. Had it been applied once before the cycle was
    // noticed, there would be two, because a template's components are kept beside those of the
    // object that uses it.
    EXPECT_EQ(loop->GetComponents<Hinge>().size(), 1u);
    EXPECT_EQ(loop->GetTransform()->ChildCount(), 0);
    EXPECT_EQ(t.Logs().Count("template 'Loop' includes itself"), 1);
    // Through another template: A holds B, whose nested A is left out.
    SceneObject* a = t.SpawnResource("PingA");
    ASSERT_NE(a, nullptr);
    // The nested entry in PingA sets no name, so it takes the name B from PingB. The entry inside
    // PingB has no name either and its template is left out, so it gets the default name Object.
    ASSERT_NE(a->GetTransform()->Find("B/Object"), nullptr);
    // Only the repeated template is dropped; the object that asked for it remains, here without
    // children.
    EXPECT_EQ(a->GetTransform()->Find("B/Object")->ChildCount(), 0);
    // The message points to the file and entry that close the cycle, PingB.json, and not to PingA,
    // which was asked for.
    EXPECT_TRUE(t.Logs().Contains("PingB.json: $.children[0].template: template 'PingA' includes itself"));
}

TEST_F(ResourceFilesTest, NestedObjectKeepsTheTemplatesNameTagAndLayerUnlessItSetsItsOwn) {
    // The first child sets nothing beside its template, so it shows what is inherited. The second
    // sets name and layer but no tag, and adds a hinge of its own.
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
    // Components of the same type are added and not merged. The template's come first, so index 0
    // is Door's hinge and index 1 the one written in House.
    ASSERT_EQ(hinges.size(), 2u);
    EXPECT_EQ(hinges[0]->angle, 90);
    // The template wrote Door/Frame, yet this copy is named BackDoor and has a sibling that really
    // is called Door. The reference must still reach the Frame under BackDoor.
    EXPECT_EQ(hinges[0]->frame.Get(), back->Find("Frame")->Owner());
    EXPECT_EQ(hinges[1]->frame.Get(), door->Owner());
}

// A base soldier, a variant of it and a variant of the variant: each changes fields and children
// inside what it starts from and refers to objects there.
TEST_F(ResourceFilesTest, VariantChangesFieldsAndChildrenInsideItsTemplateAndRefersToThem) {
    // The angles 10 on the root and 1 on the weapon differ, so a change that lands on the wrong
    // hinge shows in the checks.
    Write("SoldierBase", R"({"name": "SoldierBase", "components": [{"type": "TestHinge", "angle": 10,
                                 "frame": {"ref": "SoldierBase/Hips/Weapon"}}],
                             "children": [{"name": "Hips", "children": [
                                 {"name": "Weapon", "components": [{"type": "TestHinge", "angle": 1}]}]}]})");
    // Here set alters a component that the template already has, while components adds a new one.
    // Paths in changes start below the root, as in Hips/Weapon, but references include the root's
    // new name. Hips/Knife and NoSuchType do not exist, to show that such entries are logged and
    // the rest still applies.
    Write("Soldier2", R"({"template": "SoldierBase", "name": "Soldier2",
        "components": [{"type": "TestHinge", "frame": {"ref": "Soldier2/Hips/Weapon/Scope"}}],
        "changes": [{"path": "Hips/Weapon", "layer": 3,
                     "set": {"TestHinge": {"angle": 7, "frame": {"ref": "Soldier2/Hips"}}},
                     "children": [{"name": "Scope"}]},
                    {"path": "Hips/Knife", "active": false}],
        "set": {"TestHinge": {"angle": 45}, "NoSuchType": {}}})");
    // Scope exists only because Soldier2 added it, so this change can work only on the finished
    // result of Soldier2.
    Write("Soldier3", R"({"template": "Soldier2", "name": "Soldier3",
        "changes": [{"path": "Hips/Weapon/Scope", "active": false}], "set": {"TestHinge": {"angle": 60}}})");

    SceneObject* two = t.SpawnResource("Soldier2");
    ASSERT_NE(two, nullptr);
    Transform* weapon = two->GetTransform()->Find("Hips/Weapon");
    ASSERT_NE(weapon, nullptr);
    Transform* scope = weapon->Find("Scope");
    ASSERT_NE(scope, nullptr);
    auto hinges = two->GetComponents<Hinge>();
    ASSERT_EQ(hinges.size(), 2u);
    EXPECT_EQ(hinges[0]->angle, 45) << "the template's component, changed";
    // The base wrote SoldierBase/Hips/Weapon, and the root is now called Soldier2. The path is
    // therefore read within the template and not by the names of the finished object.
    EXPECT_EQ(hinges[0]->frame.Get(), weapon->Owner()) << "its own reference still resolves inside it";
    // The new hinge refers to Scope, which the same file adds through changes, so references have
    // to be resolved after those children are made.
    EXPECT_EQ(hinges[1]->frame.Get(), scope->Owner()) << "a reference into the template and a child added there";
    auto* weaponHinge = weapon->Owner()->GetComponent<Hinge>();
    EXPECT_EQ(weaponHinge->angle, 7);
    EXPECT_EQ(weaponHinge->frame.Get(), two->GetTransform()->Find("Hips")->Owner());
    EXPECT_EQ(weapon->Owner()->Layer(), 3);
    // The index in the message counts from zero: entry 1 is the one for Hips/Knife. Entry 0 took
    // effect all the same, as the weapon checks above show.
    EXPECT_TRUE(t.Logs().Contains("Soldier2.json: $.changes[1]: 'Soldier2' has no object 'Hips/Knife' to change"));
    EXPECT_TRUE(t.Logs().Contains("Soldier2.json: $.set.NoSuchType: unknown component type 'NoSuchType'"));

    SceneObject* three = t.SpawnResource("Soldier3");
    ASSERT_NE(three, nullptr);
    // The outermost variant wins: the base gives 10, Soldier2 makes it 45 and Soldier3 makes it
    // 60.
    EXPECT_EQ(three->GetComponents<Hinge>()[0]->angle, 60);
    // Soldier3 does not touch the weapon, so the 7 from Soldier2 comes through and not the 1 of
    // the base.
    EXPECT_EQ(three->GetTransform()->Find("Hips/Weapon")->Owner()->GetComponent<Hinge>()->angle, 7);
    // Find also returns inactive objects, which this line depends on.
    EXPECT_FALSE(three->GetTransform()->Find("Hips/Weapon/Scope")->Owner()->ActiveSelf());
    // The base itself is untouched.
    SceneObject* base = t.SpawnResource("SoldierBase");
    EXPECT_EQ(base->GetComponent<Hinge>()->angle, 10);
    EXPECT_EQ(base->GetTransform()->Find("Hips/Weapon")->Owner()->GetComponent<Hinge>()->angle, 1);
    EXPECT_EQ(base->GetTransform()->Find("Hips/Weapon/Scope"), nullptr);
}

TEST_F(ResourceFilesTest, MissingNestedTemplateIsLoggedWithItsPlace) {
    SceneObject* x = t.Spawn(R"({"name": "X", "children": [{"name": "Slot", "template": "Nowhere"}]})");
    ASSERT_NE(x, nullptr);
    // Unlike a missing template at the top, a missing nested one does not cost the object: Slot is
    // still made, and so is its parent.
    EXPECT_NE(x->GetTransform()->Find("Slot"), nullptr);
    EXPECT_TRUE(t.Logs().Contains("test-template: $.children[0].template: no template 'Nowhere'; built without it"));
}
}  // namespace
