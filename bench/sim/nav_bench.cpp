// Navigation: baking a 100 m x 100 m level with 200 obstacles, and one frame of 16 agents
// chasing a target that moves every frame (each re-asks for its destination every frame, the
// worst case: the game's hunters re-path every 0.3 s).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_service.h"

namespace {
// A flat 100 m square floor with 200 boxes of 1 to 4 m across and 1 to 3 m high, turned at
// random about the vertical (the same level every run).
NavGeometry Level() {
    NavGeometry g;
    g.AddBox(Matrix4x4::Identity(), {0, 0, 0}, {100, 0, 100});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-48, 48), side(1, 4), high(1, 3), turn(0, 360);
    for (int i = 0; i < 200; ++i) {
        const float h = high(rng);
        const Matrix4x4 at =
            Matrix4x4::TRS({place(rng), h * 0.5f, place(rng)}, Quaternion::Euler(0, turn(rng), 0), Vector3::One());
        g.AddBox(at, {0, 0, 0}, {side(rng), h, side(rng)});
    }
    return g;
}

void BM_NavBake(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    const NavGeometry level = Level();
    NavigationService nav;
    for (auto _ : state) {
        bool ok = nav.Bake(level, NavBakeSettings{});
        benchmark::DoNotOptimize(ok);
    }
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);

void BM_Agents16(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    World::SetCurrent(&world);
    auto* nav = static_cast<NavigationService*>(world.AddService(std::make_unique<NavigationService>()));
    nav->Bake(Level(), NavBakeSettings{});
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 16; ++i) {
        SceneObject* o = world.CreateObject("Hunter");
        const float a = static_cast<float>(i) * 0.3927f;
        o->GetTransform()->SetPosition({30 * std::cos(a), 0, 30 * std::sin(a)});
        agents.push_back(o->AddComponent<NavMeshAgent>());
    }
    const float dt = 1.0f / 60.0f;
    float clock = 0;
    int onMesh = 0;
    for (NavMeshAgent* a : agents) onMesh += a->IsOnNavMesh();
    for (auto _ : state) {
        clock += dt;
        const Vector3 target{15 * std::cos(clock * 0.3f), 0, 15 * std::sin(clock * 0.3f)};
        for (NavMeshAgent* a : agents) a->SetDestination(target);
        nav->Simulate(dt);
    }
    state.counters["onMesh"] = onMesh;
    World::SetCurrent(nullptr);
}
BENCHMARK(BM_Agents16)->Unit(benchmark::kMicrosecond);
}  // namespace
