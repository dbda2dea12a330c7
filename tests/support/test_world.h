// TestWorld: the harness every game and engine test stands on. It puts the process-wide state
// back to its start (ProcessState), makes a fresh world current, installs in-memory
// preferences, pins the device (language, screen size) and captures the log; scenes and
// templates come from files or strings, and frames are stepped with a chosen frame time and
// time scale. Everything is undone when it goes out of scope, the process state reset again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/object_template.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/date_time.h"
#include "platform/core/world.h"
#include "platform/math/scripted_random.h"
#include "platform/prefs/memory_preferences.h"

class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& GetWorld() { return *world_; }
    LogCapture& Logs() { return log_; }
    MemoryPreferences& Preferences() { return prefs_; }
    DeviceInfo& Device() { return Application::Device(); }

    void SetLanguage(SystemLanguage language) { Device().language = language; }
    void SetScreenSize(int width, int height);
    // Random draws play back these values (see ScriptedRandom); the real generator returns after.
    void SetRandomSequence(std::vector<float> units, std::vector<int> ints = {});
    // Pins the device's local date and time.
    void SetNow(LocalDateTime now);

    // In-memory scenes by build index: (name, JSON text) each.
    void UseScenes(std::vector<std::pair<std::string, std::string>> scenes);
    // The game's own scene files in assets/Scenes.
    void UseAssetScenes();
    // Loads a build index and steps one frame so that it is active.
    void LoadScene(int buildIndex);

    // Compiles and instantiates a template given as JSON text.
    SceneObject* Spawn(const std::string& templateJson, Transform* parent = nullptr);
    // Instantiates a template file of the resources folder ("Enemy/Bandit00"); nullptr (logged)
    // when it cannot be loaded.
    SceneObject* SpawnResource(const std::string& path, Transform* parent = nullptr);

    // Steps frames with the frame time; real time advances by the same amount unless given.
    void Step(int frames = 1, float frameSeconds = 1.0f / 60.0f);
    void StepWithRealTime(int frames, float frameSeconds, double realSeconds);
    // Steps whole frames until at least `seconds` of unscaled time has passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

private:
    DeviceInfo savedDevice_;
    LogCapture log_;
    MemoryPreferences prefs_;
    std::unique_ptr<World> world_;
    World* previousWorld_ = nullptr;
    std::vector<std::shared_ptr<ObjectTemplate>> spawned_;
    std::unique_ptr<ScriptedRandom> random_;
};
