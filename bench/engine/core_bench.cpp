// Benchmarks of the engine core: the per-frame walk, routine resumption and instantiation.
#include <benchmark/benchmark.h>

#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Three costs are measured apart: walking 10,000 behaviours that do nothing, resuming 10,000
// routines of a single behaviour, and building a 50-object tree from a compiled template. Each
// benchmark makes its own world current and unsets it before that world, a local, is destroyed.
class EmptyUpdate : public Behaviour {
public:
    void Update() override { benchmark::DoNotOptimize(this); }
};

class Waiter : public Behaviour {
public:
    // Never finishes: each resumption runs one turn of the loop and suspends again, so the number
    // of live routines stays constant while timing.
    Routine EveryFrame() {
        while (true) co_await NextFrame();
    }
};

class Payload : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    Vector3 offset;
};

void BM_FrameEmpty10k(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    // At 1/60 s a frame, 100 s of fixed step takes about 6,000 frames to build up.
    world.Time().fixedDeltaTime = 100.0f;  // measure the frame walk, not physics steps
    for (int i = 0; i < 10000; ++i) world.CreateObject("B")->AddComponent<EmptyUpdate>();
    // One untimed step keeps first-frame work out of the figure.
    world.Step(1.0f / 60.0f, 1.0 / 60.0);
    for (auto _ : state) world.Step(1.0f / 60.0f, 1.0 / 60.0);
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_FrameEmpty10k)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    world.Time().fixedDeltaTime = 100.0f;
    auto* w = world.CreateObject("R")->AddComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) w->StartRoutine(w->EveryFrame());
    for (auto _ : state) world.Step(1.0f / 60.0f, 1.0 / 60.0);
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_RoutineResume)->Unit(benchmark::kMicrosecond);

void BM_Instantiate50(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    // The name registered here must match the "type" written into the JSON below.
    ComponentRegistry::Register<Payload>("BenchPayload")
        .Field("count", &Payload::count)
        .Field("speed", &Payload::speed)
        .Field("offset", &Payload::offset);
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    for (int i = 0; i < 50; ++i) {
        Json comps = Json::array();
        for (int c = 0; c < 3; ++c)
            comps.push_back({{"type", "BenchPayload"}, {"count", c}, {"speed", 1.5}, {"offset", {1, 2, 3}}});
        root["children"].push_back({{"name", "N" + std::to_string(i)}, {"position", {i, 0, 0}}, {"components", comps}});
    }
    // 50 objects in all: the root and 49 of the children, each with three components.
    root["children"].erase(root["children"].size() - 1);
    // The root borrows the first child's three components, which makes 50 x 3 = 150 in all.
    root["components"] = root["children"][0]["components"];
    // Compiled once outside the loop, so only instantiation is timed.
    auto tpl = ObjectTemplate::Compile(root, "bench");
    World world;
    World::SetCurrent(&world);
    for (auto _ : state) {
        SceneObject* obj = Instantiate(*tpl);
        // The tree is destroyed off the clock, and each time round, so the world does not grow.
        state.PauseTiming();
        world.DestroyImmediate(obj);
        state.ResumeTiming();
    }
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_Instantiate50)->Unit(benchmark::kMicrosecond);
}  // namespace
