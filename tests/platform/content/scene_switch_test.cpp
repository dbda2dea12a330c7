// Scene switching from files: unreadable or misshapen scene files, loads that supersede each
// other, objects made while a scene unloads, and hierarchies kept across loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/scene_files.h"
#include "platform/core/scene_manager.h"
#include "tests/support/test_world.h"

namespace {
namespace fs = std::filesystem;

// Three small scenes held in memory, each with one object named after it, and scene A active when
// a test starts. Tests ask for loads by index, A being 0, B 1 and C 2, then step frames and look
// at which scene is active.
class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        t.UseScenes({{"A", R"({"objects": [{"name": "InA"}]})"},
                     {"B", R"({"objects": [{"name": "InB"}]})"},
                     {"C", R"({"objects": [{"name": "InC"}]})"}});
        t.LoadScene(0);
    }
    std::string Active() { return SceneManager::GetActiveScene().name; }
    TestWorld t;
    // Bound to the world inside t, so it has to be declared after t: members are initialised in
    // the order of their declaration.
    World& w = t.GetWorld();
};

// One row of the table below: the contents of Next.json and what loading it should lead to. The
// name also becomes part of the folder and of the test's name, so it must be unique and consist of
// letters and digits.
struct FileCase {
    const char* name;
    const char* text;  // nullptr: the file is missing
    const char* logFragment;
    bool switches;  // whether the scene still loads (with what was usable)
};
// Separate from SceneSwitchTest because these cases read real files through SceneFiles and not
// scenes held in memory.
class SceneFileErrorTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(SceneFileErrorTest, IsLoggedWithTheFileAndNeverCrashes) {
    // Each case has its own folder, so cases that run at the same time do not overwrite each
    // other's Next.json.
    fs::path dir = fs::temp_directory_path() / ("sortie-scenes-" + std::string(GetParam().name));
    fs::create_directories(dir);
    // The order in this list gives the indices used below: Start is 0 and Next is 1.
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Start", "Next"]})";
    std::ofstream(dir / "Start.json") << R"({"objects": [{"name": "StartThing"}]})";
    // The folder may be left from an earlier run, and the Missing case needs this file to be
    // absent.
    fs::remove(dir / "Next.json");
    if (GetParam().text) std::ofstream(dir / "Next.json") << GetParam().text;
    TestWorld t;
    t.GetWorld().SetSceneSource(std::make_unique<SceneFiles>(dir.string()));
    t.LoadScene(0);
    t.LoadScene(1);
    EXPECT_TRUE(t.Logs().Contains(GetParam().logFragment)) << t.Logs().Texts().back();
    EXPECT_EQ(SceneManager::GetActiveScene().name, GetParam().switches ? "Next" : "Start");
    // The old scene's object must be there exactly when the switch did not happen. A failed load
    // thus leaves the running scene whole and does not unload it first.
    EXPECT_EQ(t.GetWorld().Find("StartThing") != nullptr, !GetParam().switches);
    fs::remove_all(dir);
}

// Text that cannot be read as a JSON object stops the switch, while a wrong or unknown key inside
// an object is logged and the scene loads without it. In the Malformed case the text is 13
// characters long, so the error is reported at column 14, just past its end.
INSTANTIATE_TEST_SUITE_P(
    Files, SceneFileErrorTest,
    ::testing::Values(FileCase{"Missing", nullptr, "cannot read", false},
                      FileCase{"Malformed", R"({"objects": [)", "Next.json: line 1, column 14: syntax error", false},
                      FileCase{"NotAnObject", R"([{"name": "X"}])", "Next.json: $: expected {", false},
                      FileCase{"ObjectsNotAList", R"({"objects": {"name": "X"}})",
                               "Next.json: $.objects: expected a list of objects", true},
                      FileCase{"UnknownKey", R"({"objcts": []})", "Next.json: $.objcts: unknown key", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneSwitchTest, SyncLoadSupersedesAPendingAsyncLoad) {
    auto op = SceneManager::LoadSceneAsync(1);
    // Without this the load could finish within the two frames below, and nothing would be pending
    // when LoadScene is called.
    op->SetAllowSceneActivation(false);
    t.Step(2);
    SceneManager::LoadScene(2);
    // LoadScene only requests the switch, which takes place during a frame, so one has to pass
    // before the active scene is checked.
    t.Step(1);
    EXPECT_EQ(Active(), "C");
    // Whoever waits for the superseded load is not left waiting, and it never activates.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(t.Logs().Contains("LoadSceneAsync(1) was superseded by LoadScene(2)"));
    // The permission comes too late: the load has already been ended, and three more frames must
    // not bring B in.
    op->SetAllowSceneActivation(true);
    t.Step(3);
    EXPECT_EQ(Active(), "C");
}

TEST_F(SceneSwitchTest, FailedSyncLoadLeavesAPendingAsyncLoadGoing) {
    // This replaces the scenes from SetUp, so index 2 is now Broken, whose text is an unfinished
    // object, and no longer C.
    t.UseScenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": []})"}, {"Broken", "{"}});
    auto op = SceneManager::LoadSceneAsync(1);
    SceneManager::LoadScene(2);
    // A load that cannot be read must not supersede anything, so the earlier request for B still
    // completes within these frames.
    t.Step(3);
    EXPECT_EQ(Active(), "B");
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1);
}

TEST_F(SceneSwitchTest, RemovingTheSceneSourceEndsPendingLoads) {
    auto op = SceneManager::LoadSceneAsync(1);
    SceneManager::LoadScene(2);
    // Both requests are pending here and neither has had a frame to run. Taking the source away
    // drops them, so A stays active, and the operation still reports done so that code waiting for
    // it can go on.
    w.SetSceneSource(nullptr);
    t.Step(2);
    EXPECT_EQ(Active(), "A");
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneSwitchTest, NewerAsyncLoadSupersedesTheOlder) {
    auto first = SceneManager::LoadSceneAsync(1);
    // Holding the first load back keeps it pending, so the second request really has something to
    // supersede.
    first->SetAllowSceneActivation(false);
    t.Step(1);
    auto second = SceneManager::LoadSceneAsync(2);
    // Checked before another frame is stepped: the older load ends at the moment of the newer
    // request.
    EXPECT_TRUE(first->IsDone());
    t.Step(2);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Active(), "C");
}

// Spawns a replacement of itself from OnDestroy, for ever.
class Hydra : public Behaviour {
public:
    // Destroying one Hydra always leaves a new one with the same behaviour, so an unload that
    // repeated until nothing was left would not end.
    void OnDestroy() override { GetWorld()->CreateObject("Hydra")->AddComponent<Hydra>(); }
};
// Does nothing, but is counted as a behaviour, so the count at the end shows whether the orphan
// was really removed.
class Quiet : public Behaviour {};
// Leaves one object behind from OnDestroy, and rescues another into the persistent scene.
class Leaver : public Behaviour {
public:
    // A handle, tested before use, because the other object may already be gone when OnDestroy
    // runs.
    Handle<SceneObject> rescue;
    void OnDestroy() override {
        GetWorld()->CreateObject("Orphan")->AddComponent<Quiet>();
        if (rescue) DontDestroyOnLoad(rescue.Get());
    }
};

TEST_F(SceneSwitchTest, ObjectsMadeWhileASceneUnloadsEndWithIt) {
    auto* leaver = w.CreateObject("Leaver")->AddComponent<Leaver>();
    SceneObject* rescued = w.CreateObject("Rescued");  // after the leaver, so still there when it ends
    leaver->rescue = rescued;
    w.CreateObject("Hydra")->AddComponent<Hydra>();
    t.LoadScene(1);
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(w.Find("Orphan"), nullptr);
    EXPECT_EQ(w.Find("Hydra"), nullptr);
    // Comparing pointers shows that the object itself was moved to the persistent scene during the
    // unload, and not replaced by one of the same name.
    EXPECT_EQ(w.Find("Rescued"), rescued);
    // Leaver, Quiet and the last Hydra are all gone; Rescued never had a behaviour, so zero is the
    // right count although it survives.
    EXPECT_EQ(w.BehaviourCount(), 0u);
    EXPECT_TRUE(t.Logs().Contains("objects were created while scene 'A' was unloading"));
    EXPECT_TRUE(t.Logs().Contains("scene 'A': OnDestroy call-backs kept creating objects; the rest are discarded"));
}

TEST_F(SceneSwitchTest, KeptHierarchiesSurviveLoadsWhateverIsReparented) {
    SceneObject* keep = w.CreateObject("Keep");
    SceneObject* child = w.CreateObject("Child", keep->GetTransform());
    SceneObject* grand = w.CreateObject("Grand", child->GetTransform());
    SceneObject* joiner = w.CreateObject("Joiner");
    // Starts inside the hierarchy that is about to be kept, unlike Joiner, so that the two can
    // change sides below.
    SceneObject* leaver = w.CreateObject("Leaver", keep->GetTransform());
    DontDestroyOnLoad(grand);  // a child: its whole hierarchy is kept
    EXPECT_TRUE(t.Logs().Contains("'Grand' is not a root; keeping its root"));
    // A child taken out of a kept hierarchy stays kept; one moved into it becomes kept; one moved
    // under an object of the scene goes with the scene.
    child->GetTransform()->SetParent(nullptr);
    joiner->GetTransform()->SetParent(keep->GetTransform());
    // InA belongs to scene A, so Leaver loses its protection and is destroyed with that scene at
    // the next load.
    leaver->GetTransform()->SetParent(w.Find("InA")->GetTransform());
    EXPECT_TRUE(child->GetScene()->IsPersistent());
    t.LoadScene(1);
    EXPECT_EQ(w.Find("Keep"), keep);
    EXPECT_EQ(w.Find("Child"), child);
    // Grand was not moved itself; it followed Child out of Keep, and both survive as a hierarchy
    // of their own.
    EXPECT_EQ(w.Find("Child/Grand"), grand);
    EXPECT_EQ(w.Find("Keep/Joiner"), joiner);
    EXPECT_EQ(w.Find("Leaver"), nullptr);
}
}  // namespace

namespace {
TEST(SceneIndexTest, ListedScenesKeepTheirIndexAndUnlistedFilesGetTheNext) {
    // The process id keeps test runs that happen at the same time in separate folders.
    fs::path dir = fs::temp_directory_path() / ("sortie-scene-index-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Start", "Next"]})";
    std::ofstream(dir / "Start.json") << R"({"objects": []})";
    std::ofstream(dir / "Next.json") << R"({"objects": []})";
    // Not in the list on purpose: it can be found only by looking for the file.
    std::ofstream(dir / "TestLevel.json") << R"({"objects": [{"name": "Floor"}]})";
    SceneFiles files(dir.string());
    struct Case {
        const char* name;
        int index;
    };
    // The order of the cases matters. TestLevel gets 2, the first index after the listed 0 and 1,
    // and a second lookup must return 2 again and not 3. The name scenes gives -1 although
    // scenes.json exists, since that file is the list and not a scene.
    for (const Case& c : {Case{"Next", 1}, Case{"TestLevel", 2}, Case{"TestLevel", 2}, Case{"Start", 0},
                          Case{"Missing", -1}, Case{"scenes", -1}, Case{"../scenes", -1}, Case{"", -1}})
        EXPECT_EQ(files.IndexOf(c.name), c.index) << c.name;
    // Two listed scenes and TestLevel; the failed lookups have added nothing.
    EXPECT_EQ(files.SceneCount(), 3);
    EXPECT_EQ(files.SceneName(2), "TestLevel");
    // An index handed out by a lookup can be loaded just like a listed one.
    EXPECT_NE(files.Prepare(2), nullptr);
    fs::remove_all(dir);
}
}  // namespace
