// Particle simulation (headless, scaled time) and line fading.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/math/random.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/platform/render/render_test_world.h"

namespace {

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(7); }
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
    t.StepSeconds(0.45f, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 25);
    t.StepSeconds(0.1f, 0.05f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, ParticlesMoveAtStartSpeedInsideTheConeAndFall) {
    ParticleSystem* ps = MakeSystem();
    ps->GetTransform()->SetEulerAngles({-90, 0, 0});  // forward turned to +Y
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
    EXPECT_NEAR(ps->Particles()[0].velocity.y, before - 0.981f, 1e-4f);
}

TEST_F(ParticleTest, PlayEmitsAtTheRateForItsDurationThenStops) {
    ParticleSystem* ps = MakeSystem();
    ps->looping = false;
    ps->duration = 0.25f;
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
    EXPECT_GE(alive, 11);
    EXPECT_LE(alive, 13);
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
    EXPECT_EQ(ps->ColorOf(p), Color(1, 0, 0, 0.5f));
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
    line->SetPosition(1, {0, 0, 20});
    EXPECT_TRUE(line->IsVisible());
    line->SetPosition(5, {});
    EXPECT_TRUE(t.Logs().Contains("out of range"));
}

}  // namespace
