// The shooter kit's hot paths: one frame of the player sprinting and firing an automatic rifle on
// the kit's test level (impacts, marks, tracers, shells and its physics steps), and 1,000 pooled
// spawns and recycles. Runs headless on a fresh profile in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "app/game_setup.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "sdk/sdk_process_state.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless session on the kit's test level, the player settled and its weapon ready.
struct Level {
    std::filesystem::path folder;
    std::unique_ptr<GameSession> session;

    bool Open() {
        Log::SetConsoleEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "sortie-kit-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return false;
        folder = pattern;
        ResetSdkProcessState();
        CommandLine options;
        options.headless = true;
        options.dataDir = folder.string();
        session = CreateSession(options);
        World& world = *session->world;
        int index = -1;
        for (int i = 0; i < world.SceneCount(); ++i)
            if (world.GetSceneSource()->SceneName(i) == "PlayerTest") index = i;
        if (index < 0) return false;
        world.LoadScene(index);
        for (int i = 0; i < 200; ++i) world.Step(kFrame, kFrame);
        return InputControl::instance != nullptr;
    }
    ~Level() {
        session.reset();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

void BM_PlayerFrameAutoFire(benchmark::State& state) {
    Level level;
    if (!level.Open()) {
        state.SkipWithError("the kit's test level did not start");
        return;
    }
    World& world = *level.session->world;
    InputControl* input = InputControl::instance;
    FPSPlayer* player = input->GetComponent<FPSPlayer>();
    PlayerWeapons* set = player->PlayerWeaponsComponent.Get();
    WeaponBehavior* rifle = set ? set->CurrentWeaponBehavior() : nullptr;
    if (!rifle) {
        state.SkipWithError("no weapon held");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        // Sprinting on the spot toward the target wall, fire held; the magazine never runs dry.
        input->moveY = 1;
        input->sprintHold = true;
        input->fireHold = true;
        rifle->bulletsLeft = rifle->bulletsPerClip;
        if (++frames % 120 == 0) player->GetTransform()->SetPosition(Vector3{0, 1, -10});
        world.Step(kFrame, kFrame);
    }
    state.counters["shots"] = benchmark::Counter(static_cast<double>(rifle->bulletsJustFired));
}
BENCHMARK(BM_PlayerFrameAutoFire)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawn1000(benchmark::State& state) {
    Level level;
    if (!level.Open() || !QuvObjectPool::instance) {
        state.SkipWithError("the kit's test level did not start");
        return;
    }
    QuvObjectPool* pool = QuvObjectPool::instance;
    constexpr int kMarks = 3;  // the dirt bullet marks
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            SceneObject* o = pool->SpawnPooledObj(kMarks, Vector3{0, 0.1f, 0}, Quaternion::Identity());
            pool->RecyclePooledObj(kMarks, o);
        }
    }
}
BENCHMARK(BM_PoolSpawn1000)->Unit(benchmark::kMicrosecond);

}  // namespace
