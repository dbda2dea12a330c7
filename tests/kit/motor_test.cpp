// FPSRigidBodyWalker on the test level: walking, sprint and stamina, crouching under the low
// ceiling, jumping, the anti-bunny-hop wait, steps, slopes, the gravity at a landing and falling
// damage.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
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

TEST_F(KitTest, SprintStartsAfterItsDelayRunsOnStaminaAndRestsBeforeItRegenerates) {
    LoadTestLevel();
    Teleport({-25, 1, -25});
    Motor()->sprintSpeed = 9;
    // The stick held forward all along: two seconds of it set sprintHold (InputControl).
    double held = -1, ran = -1, stopped = -1, rested = -1;
    float runSpeed = 0;
    for (int i = 0; i < 12 * 60 && rested < 0; ++i) {
        Walk({0, 1, 0}, 1);
        const double now = Time::TimeSinceStart();
        if (held < 0 && Input()->sprintHold) held = now;
        if (ran < 0 && Motor()->sprintActive) ran = now;
        if (ran >= 0 && runSpeed == 0 && now >= ran + 1.0) runSpeed = HorizontalSpeed(Motor());
        if (ran >= 0 && stopped < 0 && !Motor()->sprintActive) {
            stopped = now;
            EXPECT_TRUE(Motor()->staminaDepleted);
        }
        if (stopped >= 0 && !Motor()->staminaDepleted) rested = now;
        if (stopped >= 0 && rested < 0) {
            EXPECT_FALSE(Motor()->sprintActive);
        }
    }
    ASSERT_GE(held, 0);
    ASSERT_GE(rested, 0) << "the stamina never came back";
    // Running 0.4 s after the hold, at the sprint speed, for 5 s of stamina; walking until 3 s
    // after the sprint stopped, then the stamina is full again. (Physics steps are 1/50 s.)
    EXPECT_NEAR(ran - held, 0.4, 0.04);
    EXPECT_NEAR(runSpeed, 9.0f, 0.5f);
    EXPECT_NEAR(stopped - ran, 5.0, 0.05);
    EXPECT_NEAR(rested - stopped, 3.0, 0.05);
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

void PressJump(InputControl* input, TestWorld& world) {
    input->jumpPress = true;
    world.Step();
    input->jumpPress = false;
}

TEST_F(KitTest, AJumpRisesToItsHeightAndTheNextWaitsForTheAntiBunnyHopTime) {
    LoadTestLevel();
    Teleport({0, 1, -20});
    world.StepSeconds(0.5f);
    const float start = PlayerPosition().y;
    const double jumped = Time::TimeSinceStart();
    PressJump(Input(), world);
    ASSERT_TRUE(Motor()->jumping);
    float peak = start;
    for (int i = 0; i < 120 && Motor()->jumping; ++i) {
        world.Step();
        peak = std::max(peak, PlayerPosition().y);
    }
    // v^2 = 2 x jumpSpeed x g against twice the world's gravity: the peak is jumpSpeed / 2,
    // with the template's 1.4 scaled by 1 / (1 - (2 - 2.24) / 2) for the capsule.
    EXPECT_NEAR(peak - start, 1.4f / 1.12f / 2.0f, 0.08f);
    ASSERT_FALSE(Motor()->jumping) << "never landed";
    EXPECT_TRUE(Motor()->grounded);
    const double landed = Motor()->landStartTime;
    EXPECT_GT(landed, jumped);
    // Presses within 0.35 s of the landing are refused; one after it is taken.
    PressJump(Input(), world);
    EXPECT_FALSE(Motor()->jumping);
    world.StepSeconds(static_cast<float>(landed + 0.3 - Time::TimeSinceStart()));
    PressJump(Input(), world);
    EXPECT_FALSE(Motor()->jumping);
    world.StepSeconds(0.1f);
    PressJump(Input(), world);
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
    EXPECT_GT(PlayerPosition().y, 2.5f);

    // The 50-degree one is refused however it is met: the body never rides up it (its centre
    // stays within 0.3 m of its height on the floor); walking straight at it stops at its foot,
    // walking slantwise slides along its foot past its side (x 17.5).
    struct Approach {
        const char* how;
        Vector3 stick;
        float speed;
    };
    for (const Approach& a : {Approach{"walking", {0, 1, 0}, 4}, Approach{"at a sprint's speed", {0, 1, 0}, 9},
                              Approach{"slanting", {0.5f, 1, 0}, 4}}) {
        Motor()->walkSpeed = a.speed;
        Teleport({16, 1, 0});
        world.StepSeconds(0.3f);
        float peak = 0;
        for (int i = 0; i < 120; ++i) {
            Walk(a.stick, 1);
            peak = std::max(peak, PlayerPosition().y);
        }
        EXPECT_LT(peak, 1.3f) << a.how;
        if (a.stick.x == 0) {
            EXPECT_LT(PlayerPosition().z, 4.0f) << a.how;
            EXPECT_LT(HorizontalSpeed(Motor()), 0.5f) << a.how << ": still pushing into it";
        } else {
            EXPECT_GT(PlayerPosition().x, 17.5f) << a.how << ": not sliding along it";
        }
        Walk({0, 0, 0}, 30);
    }
}

TEST_F(KitTest, TheWorldsGravityIsOffForTheStepOfALanding) {
    LoadTestLevel();
    // Watches every physics step after the motor's: grounded, and the world's gravity on?
    struct Watch : Behaviour {
        FPSRigidBodyWalker* motor = nullptr;
        std::vector<std::pair<bool, bool>> steps;
        void FixedUpdate() override { steps.emplace_back(motor->grounded, motor->body->UseGravity()); }
    };
    auto* watch = Player()->Owner()->AddComponent<Watch>();
    watch->motor = Motor();
    Teleport({0, 3, -20});
    world.StepSeconds(1.0f);
    const auto& steps = watch->steps;
    const auto landing = std::find_if(steps.begin(), steps.end(), [](auto s) { return s.first; });
    ASSERT_NE(landing, steps.end()) << "never landed";
    ASSERT_NE(landing, steps.begin()) << "never fell";
    for (auto it = steps.begin(); it != steps.end(); ++it) {
        const bool expectGravity = it != landing;
        EXPECT_EQ(it->second, expectGravity) << "physics step " << (it - steps.begin());
    }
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
