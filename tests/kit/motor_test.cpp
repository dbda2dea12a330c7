// FPSRigidBodyWalker on the test level: walking, sprint and stamina, crouching under the low
// ceiling, jumping, the anti-bunny-hop wait, steps, slopes and falling damage.
#include "platform/physics/rigidbody.h"
#include "platform/core/time.h"
#include "tests/kit/kit_fixture.h"

namespace {

float HorizontalSpeed(FPSRigidBodyWalker* m) {
    Vector3 v = m->body->Velocity();
    v.y = 0;
    return v.Magnitude();
}

TEST_F(KitTest, WalkingReachesTheWalkSpeed) {
    LoadTestLevel();
    Teleport({0, 1, -20});
    Walk({0, 1, 0}, 60);
    EXPECT_NEAR(HorizontalSpeed(Motor()), 4.0f, 0.2f);
    EXPECT_FALSE(Motor()->sprintActive);
}

TEST_F(KitTest, SprintRunsOnStaminaAndRestsBeforeItRegenerates) {
    LoadTestLevel();
    Teleport({-25, 1, -25});
    Motor()->sprintSpeed = 9;
    // Two seconds of stick set sprintHold (the 121st frame of 1/60 s passes 2.0 in floats);
    // the sprint starts 0.4 s later.
    Walk({0, 1, 0}, 121);
    EXPECT_TRUE(Input()->sprintHold);
    Walk({0, 1, 0}, 18);
    EXPECT_FALSE(Motor()->sprintActive);
    Walk({0, 1, 0}, 12);
    EXPECT_TRUE(Motor()->sprintActive);
    Walk({0, 1, 0}, 50);
    EXPECT_NEAR(HorizontalSpeed(Motor()), 9.0f, 0.5f);
    // Five seconds of stamina in all.
    Walk({0, 1, 0}, 270);
    EXPECT_FALSE(Motor()->sprintActive);
    EXPECT_TRUE(Motor()->staminaDepleted);
    Teleport({-25, 1, -25});
    Walk({0, 1, 0}, 60);
    EXPECT_FALSE(Motor()->sprintActive);
    // Three seconds after the sprint stopped the stamina is back.
    Walk({0, 0, 0}, 150);
    EXPECT_FALSE(Motor()->staminaDepleted);
    EXPECT_FLOAT_EQ(Motor()->staminaForSprintAmt, 5.0f);
}

TEST_F(KitTest, CrouchingUnderTheLowCeilingRefusesToStand) {
    LoadTestLevel();
    Record(EventName::SETCROUCH);
    Input()->crouchHold = true;
    world.Step();
    Input()->crouchHold = false;
    world.Step();
    // A second pulse within 0.57 s is ignored.
    Input()->crouchHold = true;
    world.Step();
    Input()->crouchHold = false;
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Motor()->crouched);
    EXPECT_EQ(events, std::vector<std::string>{"SETCROUCH true"});
    // Under the ceiling (1.6 m of room) standing up fails.
    Teleport({-10, 1, 0});
    world.StepSeconds(0.5f);
    Input()->crouchHold = true;
    world.Step();
    Input()->crouchHold = false;
    world.StepSeconds(0.5f);
    EXPECT_TRUE(Motor()->crouched);
    EXPECT_EQ(events, std::vector<std::string>{"SETCROUCH true"});
    // In the open it works.
    Teleport({0, 1, -20});
    world.StepSeconds(0.5f);
    Input()->crouchHold = true;
    world.Step();
    Input()->crouchHold = false;
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Motor()->crouched);
    EXPECT_EQ(events.back(), "SETCROUCH false");
}

TEST_F(KitTest, AJumpRisesToItsHeightAndTheNextWaitsForTheAntiBunnyHopTime) {
    LoadTestLevel();
    Teleport({0, 1, -20});
    world.StepSeconds(0.5f);
    const float start = PlayerPosition().y;
    Input()->jumpPress = true;
    world.Step();
    Input()->jumpPress = false;
    float peak = start;
    for (int i = 0; i < 90; ++i) {
        world.Step();
        peak = std::max(peak, PlayerPosition().y);
    }
    // v^2 = 2 x jumpSpeed x g against twice the world's gravity: the peak is jumpSpeed / 2,
    // with the template's 1.4 scaled by 1 / (1 - (2 - 2.24) / 2) for the capsule.
    EXPECT_NEAR(peak - start, 1.4f / 1.12f / 2.0f, 0.08f);
    EXPECT_TRUE(Motor()->grounded);
    EXPECT_FALSE(Motor()->jumping);
    // Landed: a press right away is refused; after 0.35 s it is taken.
    world.StepSeconds(0.5f);
    Motor()->landStartTime = Time::TimeSinceStart();
    Input()->jumpPress = true;
    world.Step();
    Input()->jumpPress = false;
    EXPECT_FALSE(Motor()->jumping);
    world.StepSeconds(0.4f);
    Input()->jumpPress = true;
    world.Step();
    Input()->jumpPress = false;
    EXPECT_TRUE(Motor()->jumping);
}

TEST_F(KitTest, TheLowStepIsClimbedAndTheHighOneIsNot) {
    LoadTestLevel();
    // The low step (0.3 m) stands at x 10, z -6; the high one (1.0 m) at x 16.
    Teleport({10, 1, -10});
    Walk({0, 1, 0}, 90);
    EXPECT_GT(PlayerPosition().y, 1.2f);
    Teleport({16, 1, -10});
    Walk({0, 1, 0}, 90);
    EXPECT_LT(PlayerPosition().y, 1.1f);
    EXPECT_LT(PlayerPosition().z, -7.0f);
}

TEST_F(KitTest, TheFortyDegreeSlopeIsWalkedAndTheFiftyDegreeOneRefused) {
    LoadTestLevel();
    // Both ramps rise toward +z from z 4: 40 degrees at x 10, 50 degrees at x 16.
    Teleport({10, 1, 2});
    Walk({0, 1, 0}, 120);
    const float up40 = PlayerPosition().y;
    Teleport({16, 1, 2});
    Walk({0, 1, 0}, 120);
    const float up50 = PlayerPosition().y;
    EXPECT_GT(up40, 2.5f);
    EXPECT_LT(up50, 1.8f);
}

TEST_F(KitTest, AFallBeyondTheThresholdCostsTwiceItsWholeHeight) {
    LoadTestLevel();
    // The tower's top is 7 m up: the body stands at 8.
    Teleport({-18, 8, 12});
    world.StepSeconds(0.5f);
    ASSERT_NEAR(PlayerPosition().y, 8.0f, 0.1f);
    Walk({0, 1, 0}, 40);
    Walk({0, 0, 0}, 120);
    ASSERT_NEAR(PlayerPosition().y, 1.0f, 0.1f);
    EXPECT_NEAR(Player()->hitPoints, 200 - 7 * 2, 0.6f);
    // A 5 m drop costs nothing.
    Player()->hitPoints = 200;
    Teleport({0, 6, -20});
    world.StepSeconds(2.0f);
    EXPECT_EQ(Player()->hitPoints, 200);
}

TEST_F(KitTest, StickInputWithinTheDeadZoneIsNotMoving) {
    LoadTestLevel();
    Record(EventName::STARACCURACY);
    Walk({0.15f, 0.1f, 0}, 10);
    EXPECT_FALSE(Motor()->moving);
    EXPECT_EQ(CountOf("STARACCURACY"), 0);
    Walk({0, 0.8f, 0}, 10);
    EXPECT_TRUE(Motor()->moving);
    EXPECT_GT(CountOf("STARACCURACY"), 0);
}

}  // namespace
