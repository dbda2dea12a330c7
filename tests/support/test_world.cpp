// TestWorld implementation.
#include "tests/support/test_world.h"

#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/content/scene_files.h"
#include "platform/core/process_state.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"

// Sets up the process-wide state a test runs on, puts it back at the end, and forwards the
// shortcuts for scenes, templates and frames to the World it owns. The device is copied in the
// initialiser list, before the reset, so the destructor can restore it after its own reset. The
// previous current world is likewise noted before the new one takes its place.
TestWorld::TestWorld() : savedDevice_(Application::Device()) {
    ProcessState::Reset();
    previousWorld_ = World::Current();
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    Prefs::SetBackend(&prefs_);
    DeviceInfo& d = Application::Device();
    d.language = SystemLanguage::English;
    d.screenWidth = 1280;
    d.screenHeight = 720;
    d.platform = RuntimePlatform::Headless;
}

TestWorld::~TestWorld() {
    // The world is destroyed first, while it is still the current one and the scripted clock and
    // random source are still installed.
    world_.reset();
    // random_ itself is freed only after this body, so the source is detached while the object
    // still exists.
    if (random_) Random::ResetSource();
    DateTime::SetNowForTests(nullptr);
    World::SetCurrent(previousWorld_);
    ProcessState::Reset();
    Application::Device() = savedDevice_;
}

void TestWorld::SetScreenSize(int width, int height) {
    Device().screenWidth = width;
    Device().screenHeight = height;
}

void TestWorld::SetRandomSequence(std::vector<float> units, std::vector<int> ints) {
    random_ = std::make_unique<ScriptedRandom>(std::move(units), std::move(ints));
    Random::SetSource(random_.get());
}

void TestWorld::SetNow(LocalDateTime now) {
    DateTime::SetNowForTests([now] { return now; });
}

void TestWorld::UseScenes(std::vector<std::pair<std::string, std::string>> scenes) {
    std::vector<std::string> names, texts;
    for (auto& [n, t] : scenes) {
        names.push_back(n);
        texts.push_back(t);
    }
    world_->SetSceneSource(std::make_unique<SceneFiles>(std::move(names), std::move(texts)));
}

void TestWorld::UseAssetScenes() {
    world_->SetSceneSource(std::make_unique<SceneFiles>(Application::AssetsPath() + "/Scenes"));
}

void TestWorld::LoadScene(int buildIndex) {
    world_->LoadScene(buildIndex);
    Step(1);
}

SceneObject* TestWorld::Spawn(const std::string& templateJson, Transform* parent) {
    auto tpl = ObjectTemplate::Parse(templateJson, "test-template");
    if (!tpl) return nullptr;
    // Keeps the template alive as long as this TestWorld, beyond the local pointer.
    spawned_.push_back(tpl);
    return Instantiate(*tpl, parent);
}

SceneObject* TestWorld::SpawnResource(const std::string& path, Transform* parent) {
    auto tpl = Resources::Load<ObjectTemplate>(path);
    return tpl ? Instantiate(*tpl, parent) : nullptr;
}

void TestWorld::Step(int frames, float frameSeconds) { StepWithRealTime(frames, frameSeconds, frameSeconds); }

void TestWorld::StepWithRealTime(int frames, float frameSeconds, double realSeconds) {
    for (int i = 0; i < frames; ++i) world_->Step(frameSeconds, realSeconds);
}

void TestWorld::StepSeconds(float seconds, float frameSeconds) {
    // The small allowance absorbs rounding: 60 frames of 1/60 s may add up to just under 1 s, and
    // without it a 61st frame would run.
    double until = world_->Time().unscaledTime + seconds - 1e-6;
    while (world_->Time().unscaledTime < until) world_->Step(frameSeconds, frameSeconds);
}
