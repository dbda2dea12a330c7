// The shooter kit's hot paths: one frame of the player sprinting and firing an automatic rifle on
// the kit's test level (impacts, marks, tracers, shells and its physics steps), and 1,000 pooled
// spawns and recycles. Runs headless on a fresh profile in a temporary folder.
#include <benchmark/benchmark.h>

#include "bench/support/headless_session.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A headless session on the kit's test level, the player settled and its weapon ready.
struct Level : HeadlessSession {
    bool Open() {
        if (!HeadlessSession::Open()) return false;
        const int index = SceneIndex(GetWorld(), "PlayerTest");
        if (index < 0) return false;
        GetWorld().LoadScene(index);
        for (int i = 0; i < 200; ++i) GetWorld().Step(kFrame, kFrame);
        return InputControl::instance != nullptr;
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
