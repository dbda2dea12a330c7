// Particle simulation (headless, scaled time) and line fading.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/render/effect_batch.h"
#include "platform/render/frame_plan.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/platform/render/render_test_world.h"

namespace {

// Drives particle systems without a window and checks their counts, motion and the values derived
// from a particle's age. The fixture seeds the shared random generator before each test, so drawn
// speeds, sizes and directions repeat from run to run. Time moves in two ways: stepping the world
// goes through the frame loop and the time scale, while Simulate advances one system by an exact
// amount. The texture sheet test also turns a particle into vertices, and the last test applies
// the same stepping to a fading line.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(7); }
    // Spawns the emitter at (0, 1, 0) from scene JSON and returns null if that fails. Tests rely
    // on these numbers: lifetime 0.5 s, speed 2 and 40 particles a second.
    ParticleSystem* MakeSystem(bool playOnAwake = false) {
        SceneObject* o = t.Spawn(std::string(R"({"name": "Sparks", "position": [0, 1, 0], "components": [
            {"type": "ParticleSystem", "startLifetime": 0.5, "startSpeed": 2, "emissionRate": 40, "playOnAwake": )") +
                                 (playOnAwake ? "true" : "false") + "}]}");
        return o ? o->GetComponent<ParticleSystem>() : nullptr;
    }
    RenderTestWorld t;
};

TEST_F(ParticleTest, EmittedParticlesExistAtOnceAndDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    ps->Emit(25);
    EXPECT_EQ(ps->ParticleCount(), 25);
    EXPECT_FALSE(ps->IsPlaying());  // Emit does not start timed emission
    // Just short of the 0.5 s lifetime; the further 0.1 s below passes it.
    t.StepSeconds(0.45f, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 25);
    t.StepSeconds(0.1f, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesMoveAtStartSpeedInsideTheConeAndFall) {
    ParticleSystem* ps = MakeSystem();
    ps->GetTransform()->SetEulerAngles({-90, 0, 0});  // forward turned to +Y
    // With no radius each particle starts exactly at the emitter, which the position check needs.
    ps->shapeRadius = 0;
    ps->shapeAngle = 10;
    ps->Emit(50);
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
        EXPECT_LE(Vector3::Angle(p.velocity, Vector3::Up()), 10.01f);
        EXPECT_EQ(p.position, (Vector3{0, 1, 0}));
    }
    ps->gravityModifier = 1;
    const float before = ps->Particles()[0].velocity.y;
    ps->Simulate(0.1f);
    // Gravity takes 9.81 * 1 * 0.1 = 0.981 off the upward speed.
    EXPECT_NEAR(ps->Particles()[0].velocity.y, before - 0.981f, 1e-4f);
}

TEST_F(ParticleTest, PlayEmitsAtTheRateForItsDurationThenStops) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.25f;
    // Outlasts the second of stepping, so the count below is the total emitted.
    ps->startLifetime = 10;
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    t.StepSeconds(1, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 10);  // 40 per second for 0.25 s
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());  // until its last particle dies
    ps->Stop(true);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, LoopingPlayOnAwakeKeepsEmittingAndRespectsTheCap) {
    ParticleSystem* ps = MakeSystem(true);
    ps->maxParticles = 15;
    t.Step();
    EXPECT_TRUE(ps->IsPlaying());
    t.StepSeconds(0.3f, 0.05f);
    const int alive = ps->ParticleCount();
    // About 0.3 * 40 = 12, with one either way for how the steps fall.
    EXPECT_GE(alive, 11);
    EXPECT_LE(alive, 13);
    // Without the cap, 40 a second living 0.5 s would level off near 20, so 15 shows the cap at
    // work.
    t.StepSeconds(2, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    ps->Emit(100);
    EXPECT_EQ(ps->ParticleCount(), 15);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem* ps = MakeSystem();
    ps->Emit(3);
    const Vector3 start = ps->Particles()[0].position;
    Time::SetTimeScale(0);
    t.StepSeconds(2, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_EQ(ps->Particles()[0].position, start);
    // The time scale is global and would stay at zero for later tests in the same process.
    Time::SetTimeScale(1);
}

TEST_F(ParticleTest, SizeAndColourBlendOverLife) {
    ParticleSystem* ps = MakeSystem();
    ps->startSize = 2;
    ps->sizeOverLifeEnd = 0;
    ps->startColor = Color::Red();
    ps->colorOverLifeEnd = Color::White().WithAlpha(0);
    Particle p;
    p.lifetime = 1;
    p.startSize = 2;
    p.startColor = Color::Red();
    p.age = 0.5f;
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 1);
    // The colour over life tints the start colour: halfway from white to transparent white is (1,
    // 1, 1, 0.5), and times red that gives this. A blend straight from red to the end colour would
    // leave 0.5 in green and blue.
    EXPECT_EQ(ps->ColorOf(p), Color(1, 0, 0, 0.5f));
}

TEST_F(ParticleTest, StartValuesAreDrawnFromTheirRangesAndAMaximumBelowTheValueMeansNone) {
    SceneObject* o = t.Spawn(R"({"name": "Smoke", "components": [{"type": "ParticleSystem", "playOnAwake": false,
        "startLifetime": 1, "startLifetimeMax": 2, "startSpeed": 3, "startSpeedMax": 4, "startSize": 0.5,
        "startSizeMax": 1.5, "startRotation": -90, "startRotationMax": 90, "rotationSpeed": 10,
        "rotationSpeedMax": 5}]})");
    ParticleSystem* ps = o->GetComponent<ParticleSystem>();
    ps->Emit(300);
    struct Range {
        const char* name;
        float Particle::*value;
        float lo, hi;
    };
    for (const Range& r : {Range{"lifetime", &Particle::lifetime, 1, 2}, Range{"size", &Particle::startSize, 0.5f, 1.5f},
                           Range{"rotation", &Particle::rotation, -90, 90}}) {
        float lo = 1e9f, hi = -1e9f;
        for (const Particle& p : ps->Particles()) {
            lo = std::min(lo, p.*r.value);
            hi = std::max(hi, p.*r.value);
        }
        EXPECT_GE(lo, r.lo) << r.name;
        EXPECT_LE(hi, r.hi) << r.name;
        // For lifetimes from 1 to 2, the smallest draw must be under 1.1 and the largest over 1.9.
        // With 300 even draws, the chance of missing an outer tenth is 0.9^300, next to nothing.
        EXPECT_LT(lo, r.lo + (r.hi - r.lo) * 0.1f) << r.name << " spreads over its range";
        EXPECT_GT(hi, r.hi - (r.hi - r.lo) * 0.1f) << r.name;
    }
    for (const Particle& p : ps->Particles()) {
        EXPECT_GE(p.velocity.Magnitude(), 3 - 1e-4f);
        EXPECT_LE(p.velocity.Magnitude(), 4 + 1e-4f);
        EXPECT_EQ(p.angularSpeed, 10);  // its maximum (5) is below it
    }
    // Turning over life.
    const float before = ps->Particles()[0].rotation;
    // Shorter than the smallest lifetime, so particle 0 is still the same one; it turns 10 * 0.5 =
    // 5 degrees.
    ps->Simulate(0.5f);
    EXPECT_NEAR(ps->Particles()[0].rotation, before + 5, 1e-4f);
}

TEST_F(ParticleTest, BurstsEmitAtTheirTimesInEachCycle) {
    SceneObject* o = t.Spawn(R"({"name": "Blast", "components": [{"type": "ParticleSystem", "playOnAwake": false,
        "looping": false, "duration": 2, "emissionRate": 0, "startLifetime": 10,
        "bursts": [{"time": 0, "count": 5}, {"time": 0.5, "count": 3, "cycles": 2, "interval": 0.25}]}]})");
    ParticleSystem* ps = o->GetComponent<ParticleSystem>();
    ps->Play();
    // The first burst gives 5 at 0 s; the second gives 3 at 0.5 s and 3 again at 0.75 s, which
    // makes 11. The system does not loop, so nothing is added later, and a lifetime of 10 s keeps
    // them all alive.
    const std::pair<float, int> steps[] = {{0.1f, 5}, {0.6f, 8}, {0.8f, 11}, {3.0f, 11}};
    float at = 0;
    for (const auto& [until, count] : steps) {
        ps->Simulate(until - at);
        at = until;
        EXPECT_EQ(ps->ParticleCount(), count) << "at " << until << " s";
    }
    // A looping system bursts again every cycle.
    ps->Stop(true);
    ps->looping = true;
    ps->duration = 1;
    ps->bursts = {ParticleBurst{0.5f, 2, 1, 0}};
    ps->Play();
    // Runs for 2.2 s, which takes in bursts of 2 at 0.5 s and 1.5 s; the next would come at 2.5 s.
    for (int i = 0; i < 22; ++i) ps->Simulate(0.1f);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST_F(ParticleTest, TextureSheetTilesRunOverLifeFromTheTopLeft) {
    ParticleSystem* ps = MakeSystem();
    ps->sheetTilesX = 2;
    ps->sheetTilesY = 2;
    Particle p;
    p.lifetime = 1;
    // The tile is the whole part of age * cycles * 4, wrapped at 4. Age 0.6 gives 2.4, tile 2, in
    // one cycle, and 4.8, wrapped to tile 0, in two.
    const std::tuple<float, float, int> cases[] = {{1, 0, 0}, {1, 0.3f, 1}, {1, 0.6f, 2}, {1, 0.99f, 3},
                                                   {2, 0.3f, 2}, {2, 0.6f, 0}};
    for (const auto& [cycles, age, tile] : cases) {
        ps->sheetCycles = cycles;
        p.age = age;
        EXPECT_EQ(ps->SheetTile(p), tile) << cycles << " cycles at age " << age;
    }
    // Tile 1 is the top right quarter of the image (uv origin at the bottom left).
    ps->sheetCycles = 1;
    ps->Emit(1);
    ps->Particles()[0].age = ps->Particles()[0].lifetime * 0.3f;
    EffectBatch batch(nullptr, nullptr);
    CameraPass pass;
    pass.right = Vector3::Right();
    pass.up = Vector3::Up();
    batch.AddParticles(*ps, pass);
    ASSERT_EQ(batch.Vertices().size(), 4u);
    for (const EffectVertex& v : batch.Vertices()) {
        EXPECT_TRUE(v.uv.x == 0.5f || v.uv.x == 1.0f) << v.uv.x;
        EXPECT_TRUE(v.uv.y == 0.5f || v.uv.y == 1.0f) << v.uv.y;
    }
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldParticlesStay) {
    for (const ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        ParticleSystem* ps = MakeSystem();
        ps->simulationSpace = space;
        // No speed and no radius, so only moving the emitter can change the position.
        ps->startSpeed = 0;
        ps->shapeRadius = 0;
        ps->Emit(1);
        EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), (Vector3{0, 1, 0}));
        ps->GetTransform()->SetPosition({5, 1, 0});
        const Vector3 expected = space == ParticleSpace::Local ? Vector3{5, 1, 0} : Vector3{0, 1, 0};
        EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), expected);
    }
}

TEST(LineRendererFade, FadesAfterThePointsAreSetAndComesBackWhenSetAgain) {
    RenderTestWorld t;
    auto* line = t.GetWorld().CreateObject("Tracer")->AddComponent<LineRenderer>();
    line->fadeTime = 0.2f;
    line->SetPositions({{0, 0, 0}, {0, 0, 30}});
    EXPECT_TRUE(line->IsVisible());
    t.StepSeconds(0.1f, 0.05f);
    EXPECT_NEAR(line->Alpha(), 0.5f, 1e-3f);
    t.StepSeconds(0.15f, 0.05f);
    EXPECT_FALSE(line->IsVisible());
    // Changing a single point is enough to restart the fade, while an index past the end is
    // logged.
    line->SetPosition(1, {0, 0, 20});
    EXPECT_TRUE(line->IsVisible());
    line->SetPosition(5, {});
    EXPECT_TRUE(t.Logs().Contains("out of range"));
}

}  // namespace
