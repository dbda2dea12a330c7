// Physics: 200 rays against a level of 500 static boxes and 20 bodies, and one physics step of
// that level with the 20 bodies moving and a capsule character walking.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {
// A 100 m square floor, 500 boxes of 1 to 4 m across and 1 to 3 m high turned at random about
// the vertical, and 20 bodies (balls and crates) dropped among them. The same level every run.
class Level {
public:
    Level() {
        Log::SetConsoleEnabled(false);
        World::SetCurrent(&world);
        world.AddService(std::make_unique<PhysicsWorld>());
        SceneObject* floor = world.CreateObject("Floor");
        // The floor is 1 m thick, so a centre at -0.5 puts its top at height 0.
        floor->GetTransform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> place(-48, 48), side(1, 4), high(1, 3), turn(0, 360);
        for (int i = 0; i < 500; ++i) {
            SceneObject* o = world.CreateObject("Block");
            // Drawn once because it sets both the size and the centre: a box 2 m high is centred
            // at 1 and stands on the floor.
            const float h = high(rng);
            o->GetTransform()->SetPositionAndRotation({place(rng), h * 0.5f, place(rng)},
                                                      Quaternion::Euler(0, turn(rng), 0));
            o->AddComponent<BoxCollider>()->SetSize({side(rng), h, side(rng)});
        }
        for (int i = 0; i < 20; ++i) {
            SceneObject* o = world.CreateObject("Body");
            // Within 14.4 m of the middle and 4 to 7 m up, so that even the lowest starts clear of
            // the tallest 3 m box.
            o->GetTransform()->SetPosition({place(rng) * 0.3f, 4.0f + static_cast<float>(i % 4), place(rng) * 0.3f});
            if (i % 2) o->AddComponent<SphereCollider>()->SetRadius(0.4f);
            else o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            bodies.push_back(o->AddComponent<Rigidbody>());
        }
        SceneObject* player = world.CreateObject("Player");
        player->GetTransform()->SetPosition({0, 1.2f, 0});
        auto* capsule = player->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);
        character = player->AddComponent<Rigidbody>();
        // Keeps the capsule upright; otherwise contacts could tip it over as it is driven about.
        character->SetFreezeRotation(true);
        character->SetMass(70);
    }
    // Runs before the members are destroyed, so the world stops being current while it still
    // exists.
    ~Level() { World::SetCurrent(nullptr); }

    World world;
    // The 20 dropped bodies only. The character is kept apart, so it is neither kicked nor counted
    // as awake.
    std::vector<Rigidbody*> bodies;
    Rigidbody* character = nullptr;
};

void BM_Raycast200(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 50; ++i) level.world.Step(0.02f, 0.02);  // let the bodies settle
    std::mt19937 rng(11);
    // Mostly downward slopes from 1.5 m up: at -0.2 a ray meets the floor about 7.5 m out, while
    // one near level can run its full 50 m without reaching it.
    std::uniform_real_distribution<float> place(-45, 45), angle(0, 6.2831853f), pitch(-0.2f, 0.05f);
    struct Ray {
        Vector3 origin, direction;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 200; ++i) {
        const float a = angle(rng);
        // Rays are made before timing starts, so the random draws and normalising are not measured
        // and each pass casts the same set.
        rays.push_back({{place(rng), 1.5f, place(rng)}, Vector3{std::cos(a), pitch(rng), std::sin(a)}.Normalized()});
    }
    int hits = 0;
    for (auto _ : state) {
        // Reset each pass, so the counter reports one pass's hits, from 0 to 200, whatever the
        // number of iterations.
        hits = 0;
        for (const Ray& r : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(r.origin, r.direction, hit, 50) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast200)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 50; ++i) level.world.Step(0.02f, 0.02);
    std::mt19937 rng(13);
    std::uniform_real_distribution<float> kick(-4, 4);
    float clock = 0;
    for (auto _ : state) {
        // The upkeep is left out of the timing; only the world step is measured.
        state.PauseTiming();
        // Keep every body moving and inside the level, and walk the character in a circle.
        for (Rigidbody* b : level.bodies) {
            const Vector3 p = b->Position();
            // A body that has strayed is put back above the middle with its velocity untouched.
            // One slower than 1 m/s is then thrown upwards and sideways, since bodies left to rest
            // could fall asleep and make the step cheaper.
            if (std::fabs(p.x) > 40 || std::fabs(p.z) > 40 || p.y < -1) b->GetTransform()->SetPosition({0, 4, 0});
            if (b->Velocity().SqrMagnitude() < 1) b->SetVelocity({kick(rng), 3, kick(rng)});
        }
        clock += 0.02f;
        // The vertical speed is carried over so that gravity still acts on the character. At 4
        // m/s, turning 1 radian a second, the commanded path is a circle of 4 m radius, closed in
        // about 314 steps.
        const Vector3 v = level.character->Velocity();
        level.character->SetVelocity({4 * std::cos(clock), v.y, 4 * std::sin(clock)});
        state.ResumeTiming();
        level.world.Step(0.02f, 0.02);
    }
    int awake = 0;
    // Sampled once after the last step; near 20 means the kicks kept the bodies active.
    for (Rigidbody* b : level.bodies) awake += b->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);
}  // namespace
