// IconAni: the pulse from full size to 92 % and back once a second, in real time (it goes on at
// time scale 0), the loop wrapped after long frames, and a loop time that is not above 0.
#include "missions/scene_effects/icon_ani.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "tests/support/test_world.h"

namespace {

class IconAniTest : public ::testing::Test {
protected:
    IconAniTest() {
        object = world.GetWorld().CreateObject("Icon");
        object->GetTransform()->SetLocalScale({2, 2, 1});
        ani = object->AddComponent<IconAni>();
    }
    float ScaleX() const { return object->GetTransform()->LocalScale().x; }

    TestWorld world;
    SceneObject* object = nullptr;
    IconAni* ani = nullptr;
};

TEST_F(IconAniTest, PulsesFromItsSizeToNinetyTwoPercentAndBackOnceASecondEvenWhilePaused) {
    EXPECT_EQ(ani->maxSize, 1.0f);
    EXPECT_EQ(ani->minSize, 0.92f);
    EXPECT_EQ(ani->loopTime, 1.0f);
    Time::SetTimeScale(0);
    world.Step(1, 0.25f);  // scale from curTime 0, then the clock moves on
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_EQ(ani->StartSize(), Vector3(2, 2, 1));
    const std::pair<float, float> at[] = {{0.25f, 0.0f}, {0.5f, 0.92f}, {0.75f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& [time, expected] : at) {
        SCOPED_TRACE(time);
        world.Step(1, 0.25f);
        if (expected > 0) EXPECT_NEAR(ScaleX(), 2.0f * expected, 1e-4f);
        else EXPECT_TRUE(ScaleX() < 2.0f && ScaleX() > 1.84f);  // on the way between the keys
    }
    EXPECT_NEAR(ani->Ani().Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR(ani->Ani().Evaluate(0.0f), 0.0f, 1e-6f);
}

TEST_F(IconAniTest, ALongFrameWrapsTheTimeInsideTheLoop) {
    world.Step(1, 0.0f);
    ani->curTime = 0.9f;
    world.Step(1, 0.3f);
    EXPECT_NEAR(ani->curTime, 0.2f, 1e-5f);
    // A frame longer than several loops still lands inside the loop.
    ani->loopTime = 0.1f;
    ani->curTime = 0.05f;
    world.Step(1, 0.3f);
    EXPECT_NEAR(ani->curTime, 0.05f, 1e-5f);
}

TEST_F(IconAniTest, ALoopTimeThatIsNotAboveZeroHoldsTheSizeWithOneWarning) {
    for (float bad : {0.0f, -1.0f}) {
        SCOPED_TRACE(bad);
        world.Logs().Clear();
        auto* other = world.GetWorld().CreateObject("Held")->AddComponent<IconAni>();
        other->loopTime = bad;
        world.Step(3, 0.2f);
        EXPECT_EQ(other->curTime, 0.0f);
        EXPECT_EQ(other->GetTransform()->LocalScale(), Vector3::One());
        EXPECT_EQ(world.Logs().Count("is not above 0; the icon holds its size"), 1);
    }
}

}  // namespace
