// A level's hot paths, headless on a fresh profile in a temporary folder: one frame of the
// busiest level (eight soldiers hunting and shooting, the player firing an automatic rifle, loot
// on the ground) on the Factory scene, and loading that scene with its navigation bake and the
// first spawns.
#include <benchmark/benchmark.h>

#include "bench/support/busy_level.h"
#include "bench/support/headless_session.h"
#include "foundation/res_manager.h"
#include "missions/level/equipment.h"
#include "platform/content/instantiate.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelFrameBusy(benchmark::State& state) {
    HeadlessSession s;
    const int factory = s.Open() ? SceneIndex(s.GetWorld(), "Factory") : -1;
    if (factory < 0) {
        state.SkipWithError("no Factory scene");
        return;
    }
    World& world = s.GetWorld();
    SelectBusiestLevel();
    world.LoadScene(factory);
    world.Step(kFrame, kFrame);
    world.Step(kFrame, kFrame);
    BusyLevel level;
    if (!level.Start()) {
        state.SkipWithError("the level did not start");
        return;
    }
    for (int i = 0; i < 4; ++i)
        if (auto tpl = ResManager::Equipment().at(i % 2 ? "Coin" : "Ammo"))
            if (SceneObject* o = Instantiate(*tpl, Vector3{-3.0f + 2 * i, 0.3f, 0}, Quaternion::Identity())) o->SetName("Loot");
    auto keepGoing = [&] {
        level.KeepGoing();
        for (Equipment* e : world.FindObjectsOfType<Equipment>()) e->timeInex = 10;
    };
    for (int i = 0; i < 600; ++i) {
        keepGoing();
        world.Step(kFrame, kFrame);
    }
    for (auto _ : state) {
        keepGoing();
        world.Step(kFrame, kFrame);
    }
    state.counters["soldiers"] = static_cast<double>(level.gc->enemyList.size());
    state.counters["attacking"] = level.Attacking();
    state.SetLabel("limit 0.5 ms a frame");
}
BENCHMARK(BM_LevelFrameBusy)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state) {
    HeadlessSession s;
    const int factory = s.Open() ? SceneIndex(s.GetWorld(), "Factory") : -1;
    if (factory < 0) {
        state.SkipWithError("no Factory scene");
        return;
    }
    World& world = s.GetWorld();
    SelectBusiestLevel();
    // The switch happens at the end of a frame; the controller places the player and the first
    // soldiers on the next one.
    for (auto _ : state) {
        world.LoadScene(factory);
        world.Step(kFrame, kFrame);
        world.Step(kFrame, kFrame);
    }
    state.SetLabel("limit 200 ms");
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
