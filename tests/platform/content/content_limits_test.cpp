// Content that would crash or run away: documents nested too deep, templates that fan out
// without end, and images that claim vast sizes. Each is generated here, refused or cut short
// with one warning that names the file, and never crashes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/content/resources.h"
#include "platform/content/scene_files.h"
#include "platform/core/scene_manager.h"
#include "tests/support/test_world.h"

namespace {
namespace fs = std::filesystem;

// An object holding `levels` objects nested inside it through "children".
std::string NestedObjects(int levels) {
    // The innermost object is an unnamed "{}", so the result is levels + 1 objects deep:
    // NestedObjects(299) gives 300, named L0 to L298 from the outside in. Loops build the text, so
    // depth costs no stack here.
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text;
}

// NestedArrays(2) is "[[]]".
std::string NestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// How many objects deep the hierarchy under `root` goes, `root` counting as one.
int DepthBelow(SceneObject* root) {
    // Follows only the first child at each level, which is enough for the single chains built
    // here. A null root gives 0.
    int depth = 0;
    for (Transform* t = root ? root->GetTransform() : nullptr; t;
         t = t->Children().empty() ? nullptr : t->Children()[0])
        ++depth;
    return depth;
}

// How many objects the hierarchy under `root` holds, `root` included.
size_t CountBelow(SceneObject* root) {
    size_t count = 0;
    // An explicit stack replaces recursion, so a deep hierarchy cannot exhaust the call stack of
    // the test itself. A null root gives 0.
    std::vector<Transform*> open;
    if (root) open.push_back(root->GetTransform());
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        ++count;
        for (Transform* child : t->Children()) open.push_back(child);
    }
    return count;
}

// A folder of assets with Resources/, made and removed by the test.
struct AssetFolder {
    // Set before the constructor body runs, which then creates the folder. The process id keeps
    // test programs running side by side apart.
    fs::path root = fs::temp_directory_path() / ("sortie-limits-" + std::to_string(::getpid()));
    AssetFolder() { fs::create_directories(root / "Resources"); }
    ~AssetFolder() {
        Resources::ClearCache();
        // With an error code, remove_all reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before a test loads it. The name includes the extension.
        std::ofstream(root / "Resources" / name, std::ios::binary) << text;
    }
};

// One kind of oversized content. `name` becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct Limit {
    const char* name;
    // Loads the damaged content in the world and checks what was made of it.
    std::function<void(TestWorld&, const AssetFolder&)> load;
    const char* warning;  // the one warning
    const char* file;     // the file it names
};

class ContentPastALimit : public ::testing::TestWithParam<Limit> {};

// The checks on what was loaded are in each case's `load`. This body checks only the log: exactly
// one line holds the warning text, and that line names the file.
TEST_P(ContentPastALimit, IsRefusedOrCutShortWithOneWarning) {
    TestWorld t;
    // Declared after the world, so it is destroyed first: the cache is emptied and the folder
    // removed while the world still exists.
    AssetFolder assets;
    t.Device().assetsPath = assets.root.string();
    GetParam().load(t, assets);
    int matching = 0;
    for (const std::string& line : t.Logs().Texts()) {
        // Other log lines are allowed and skipped. Only lines with the expected warning are
        // counted.
        if (line.find(GetParam().warning) == std::string::npos) continue;
        ++matching;
        EXPECT_NE(line.find(GetParam().file), std::string::npos) << line;
        // A message must not carry the oversized content along, which can run to many thousands of
        // characters.
        EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    }
    EXPECT_EQ(matching, 1) << (t.Logs().Texts().empty() ? "no log" : t.Logs().Texts().back().substr(0, 400));
}

// Two depth limits are at work. Each object level adds two levels of JSON, its own and its
// "children" list, so 300 objects make 599, under 1024, and are cut at 256 objects. 4000 objects
// make 8001 levels, and the whole document is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ContentPastALimit,
    ::testing::Values(
        Limit{"TemplateChildren4000Deep",
              [](TestWorld& t, const AssetFolder&) { EXPECT_EQ(t.Spawn(NestedObjects(4000)), nullptr); },
              "nested deeper than 1024 levels", "test-template"},
        Limit{"TemplateChildren300Deep",
              [](TestWorld& t, const AssetFolder&) { EXPECT_EQ(DepthBelow(t.Spawn(NestedObjects(299))), 256); },
              "objects nest deeper than 256 levels", "test-template"},
        Limit{"SceneObjects300Deep",
              [](TestWorld& t, const AssetFolder&) {
                  t.UseScenes({{"Deep", R"({"objects": [)" + NestedObjects(299) + "]}"}});
                  t.LoadScene(0);
                  // The scene is cut short, not refused: the outer 256 of 300 levels are there.
                  EXPECT_EQ(DepthBelow(t.GetWorld().Find("L0")), 256);
              },
              "objects nest deeper than 256 levels", "Deep.json"},
        Limit{"SceneSettings10000ArraysDeep",
              [](TestWorld& t, const AssetFolder&) {
                  // A working scene is loaded first so that there is something to fall back on.
                  // The second document cannot be parsed, and the first must stay active.
                  t.UseScenes({{"Start", R"({"objects": [{"name": "StartThing"}]})"},
                               {"Deep", R"({"settings": {"fog": )" + NestedArrays(10000) + "}}"}});
                  t.LoadScene(0);
                  t.LoadScene(1);
                  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
              },
              "nested deeper than 1024 levels", "Deep.json"},
        Limit{"NestedTemplatesThroughOthers300Deep",
              [](TestWorld& t, const AssetFolder& a) {
                  // Three files, each 100 objects deep, the innermost of each starting from the next.
                  for (int f = 0; f < 3; ++f) {
                      // Deep0 leads to Deep1 and Deep1 to Deep2, which ends in a plain object. No
                      // file passes 256 levels alone, so the depth has to be carried through the
                      // templates. It is exceeded in the third file, which the warning names.
                      std::string inner = f < 2 ? R"({"template": "Deep)" + std::to_string(f + 1) + R"("})" : "{}";
                      std::string text = NestedObjects(99);
                      // Only the innermost object is written as "{}", so the search can match
                      // nothing else.
                      text.replace(text.find("{}"), 2, inner);
                      a.Write("Deep" + std::to_string(f) + ".json", text);
                  }
                  EXPECT_EQ(DepthBelow(t.SpawnResource("Deep0")), 256);
              },
              "levels, counting nested templates", "Deep2.json"},
        Limit{"TemplateFannedOut4ChildrenOver12Levels",
              [](TestWorld& t, const AssetFolder& a) {
                  // Four children at each of 12 levels would make 4^12 = 16777216 leaves from 13
                  // small files. The depth is only 13, so the depth limits never apply and the
                  // count of objects has to stop it.
                  for (int level = 0; level < 12; ++level) {
                      const std::string child = R"({"template": "Fan)" + std::to_string(level + 1) + R"("})";
                      a.Write(
                          "Fan" + std::to_string(level) + ".json",
                          R"({"name": "Fan", "children": [)" + child + "," + child + "," + child + "," + child + "]}");
                  }
                  a.Write("Fan12.json", R"({"name": "Leaf"})");
                  // The load stops at exactly the limit and still returns what it made.
                  EXPECT_EQ(CountBelow(t.SpawnResource("Fan0")), 100000u);
              },
              "one load makes at most 100000 objects", ".json"},
        Limit{"PngOf12000By12000",
              [](TestWorld&, const AssetFolder& a) {
                  // The shipped background with its header claiming 12000 x 12000 pixels.
                  std::ifstream in(fs::path(SORTIE_SOURCE_ASSETS) / "Resources" / "UI" / "boot" / "background.png",
                                   std::ios::binary);
                  std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
                  // The size sits in bytes 16 to 23 of a PNG: an 8-byte signature, the first
                  // chunk's length and type, then width and height, 4 bytes each.
                  ASSERT_GT(png.size(), 24u);
                  // 12000 is 0x2EE0, written high byte first as PNG stores it. The length 8 is
                  // passed on below because the zero bytes would end a C string at once.
                  const char size[8] = {0, 0, 0x2E, (char)0xE0, 0, 0, 0x2E, (char)0xE0};
                  png.replace(16, 8, size, 8);
                  a.Write("Huge.png", png);
                  // 12000 * 12000 is 144000000 pixels, over the limit of 16777216, so the load
                  // gives null.
                  EXPECT_EQ(Resources::Load<Image>("Huge"), nullptr);
              },
              "is 12000 x 12000 pixels, more than the 16777216", "Huge.png"}),
    [](const auto& info) { return std::string(info.param.name); });

// The scene list's faults name the file and the place in it.
struct SceneListFault {
    const char* name;
    const char* list;
    const char* line;
    int scenes;  // build indices the list still has
};

class SceneListWithAFault : public ::testing::TestWithParam<SceneListFault> {};

TEST_P(SceneListWithAFault, IsReportedWithTheFileAndWhere) {
    // Made before the list is read, because the log lines checked below are collected through it.
    TestWorld t;
    const fs::path folder = fs::temp_directory_path() / ("sortie-scene-list-" + std::string(GetParam().name));
    fs::create_directories(folder);
    // The temporary stream closes here, so the file is complete when SceneFiles opens it.
    std::ofstream(folder / "scenes.json") << GetParam().list;
    SceneFiles files(folder.string());
    EXPECT_EQ(files.SceneCount(), GetParam().scenes);
    EXPECT_EQ(t.Logs().Count(GetParam().line), 1) << (t.Logs().Texts().empty() ? "" : t.Logs().Texts()[0]);
    // One fault gives one line in total, with no follow-up messages.
    EXPECT_EQ(t.Logs().Lines().size(), 1u);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Lists, SceneListWithAFault,
                         ::testing::Values(SceneListFault{"MisspeltKey", R"({"scenes": ["Boot"], "scene": ["Menu"]})",
                                                          "scenes.json: $.scene: unknown key", 1},
                                           SceneListFault{"NameNotAString", R"({"scenes": ["Boot", 7, "Menu"]})",
                                                          "scenes.json: $.scenes[1]: scene names must be strings", 3},
                                           SceneListFault{"SyntaxError", "{\"scenes\": [\n  \"Boot\"\n  \"Menu\"]}",
                                                          "scenes.json: line 3, column 8", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
