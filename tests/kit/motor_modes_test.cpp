// FPSRigidBodyWalker's other postures and media on the test level: going prone and getting up,
// climbing while a ladder volume holds the player, swimming and drowning while a water volume
// says the player is in and under water.
#include "kit/motor/ladder.h"
#include "platform/core/time.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/kit/kit_fixture.h"

namespace {

// One frame with the flag set, one without.
void Pulse(TestWorld& world, bool InputControl::*flag) {
    InputControl::instance->*flag = true;
    world.Step();
    InputControl::instance->*flag = false;
    world.Step();
}

TEST_F(KitTest, ProneLowersThePlayerSlowsItAndGetsUpOnlyWithRoom) {
    LoadTestLevel();
    Teleport({0, 1, -20});
    world.StepSeconds(0.5f);
    Record(EventName::SETCROUCH);
    Pulse(world, &InputControl::proneHold);
    EXPECT_TRUE(Motor()->prone);
    EXPECT_EQ(events, std::vector<std::string>{"SETCROUCH false"});
    EXPECT_NEAR(Motor()->capsule->Height(), 1.25f / 1.15f, 1e-4f);
    EXPECT_FLOAT_EQ(Motor()->midPos, -0.2f);
    // A second pulse within 0.8 s is ignored; no jump while prone.
    Pulse(world, &InputControl::proneHold);
    EXPECT_TRUE(Motor()->prone);
    Input()->jumpPress = true;
    world.Step();
    Input()->jumpPress = false;
    EXPECT_FALSE(Motor()->jumping);
    // Crawling: 4 x 0.45.
    Walk({0, 1, 0}, 120);
    EXPECT_TRUE(Motor()->proneMove);
    Vector3 v = Motor()->body->Velocity();
    v.y = 0;
    EXPECT_NEAR(v.Magnitude(), 1.8f, 0.15f);
    Walk({0, 0, 0}, 30);
    // A crouch pulse goes from prone to a crouch.
    Pulse(world, &InputControl::crouchHold);
    EXPECT_FALSE(Motor()->prone);
    EXPECT_TRUE(Motor()->crouched);
    EXPECT_EQ(events.back(), "SETCROUCH true");
    // Prone again, then under the low ceiling (1.6 m of room) a prone pulse cannot stand up.
    world.StepSeconds(1.0f);
    Pulse(world, &InputControl::proneHold);
    ASSERT_TRUE(Motor()->prone);
    Teleport({-10, 1, 0});
    world.StepSeconds(1.0f);
    Pulse(world, &InputControl::proneHold);
    EXPECT_TRUE(Motor()->prone);
    Teleport({0, 1, -20});
    world.StepSeconds(1.0f);
    Pulse(world, &InputControl::proneHold);
    EXPECT_FALSE(Motor()->prone);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(Motor()->capsule->Height(), 2.0f, 1e-3f);
}

TEST_F(KitTest, OnALadderTheStickAndTheJumpFlagsClimbAndLeavingEndsIt) {
    LoadTestLevel();
    Teleport({0, 1, -20});
    world.StepSeconds(0.5f);
    SceneObject* ladderObj = world.GetWorld().CreateObject("Ladder");
    auto* ladder = ladderObj->AddComponent<Ladder>();
    Collider* body = Motor()->capsule.Get();
    auto hold = [&](int frames, bool jump) {
        for (int i = 0; i < frames; ++i) {
            ladder->OnTriggerStay(body);
            Input()->jumpHold = jump;
            world.Step();
        }
        Input()->jumpHold = false;
    };
    // The stick pushed forward climbs at verticalSpeedAmt (4 m/s).
    const float start = PlayerPosition().y;
    Input()->OnMove(Vector3{0, 1, 0});
    hold(30, false);
    EXPECT_TRUE(Motor()->climbing);
    EXPECT_NEAR(Motor()->body->Velocity().y, 4.0f, 0.3f);
    EXPECT_GT(PlayerPosition().y, start + 1.5f);
    // The jump flag: 0.75 x climbSpeed.
    Input()->OnMove(Vector3{0, 0, 0});
    hold(30, true);
    EXPECT_NEAR(Motor()->body->Velocity().y, 3.0f, 0.3f);
    // No fall is counted on the ladder.
    EXPECT_FALSE(Motor()->falling);
    ladder->OnTriggerExit(body);
    EXPECT_FALSE(Motor()->climbing);
    EXPECT_FALSE(Motor()->jumpBtn);
    EXPECT_NEAR(Motor()->landStartTime, Time::TimeSinceStart() + 0.25, 1e-6);
}

TEST_F(KitTest, InWaterThePlayerSwimsAndUnderItDrownsAfterHoldingItsBreath) {
    LoadTestLevel();
    Teleport({0, 6, -20});
    Motor()->inWater = true;
    Motor()->belowWater = true;
    world.StepSeconds(1.0f);
    EXPECT_TRUE(Motor()->swimming);
    EXPECT_FALSE(Motor()->body->UseGravity());
    // Sinking slowly (-0.2 m/s), diving on the crouch flag (-3), surfacing on the jump flag (3).
    EXPECT_NEAR(Motor()->body->Velocity().y, -0.2f, 0.05f);
    Input()->crouchHold = true;
    world.StepSeconds(1.0f);
    Input()->crouchHold = false;
    EXPECT_NEAR(Motor()->body->Velocity().y, -3.0f, 0.1f);
    Input()->jumpHold = true;
    world.StepSeconds(2.0f);
    Input()->jumpHold = false;
    EXPECT_NEAR(Motor()->body->Velocity().y, 3.0f, 0.1f);
    // 15 s of breath, then 7 every 1.75 s.
    Teleport({0, 6, -20});
    Motor()->belowWater = false;
    world.Step();
    Motor()->belowWater = true;
    world.StepSeconds(14.9f);
    EXPECT_EQ(Player()->hitPoints, 200);
    world.StepSeconds(0.2f);
    EXPECT_EQ(Player()->hitPoints, 193);
    world.StepSeconds(1.5f);
    EXPECT_EQ(Player()->hitPoints, 193);
    world.StepSeconds(0.3f);
    EXPECT_EQ(Player()->hitPoints, 186);
    // Out of the water the gravity is back and the fall is a fall again.
    Motor()->inWater = Motor()->belowWater = false;
    world.StepSeconds(0.2f);
    EXPECT_FALSE(Motor()->swimming);
    EXPECT_TRUE(Motor()->body->UseGravity());
}

}  // namespace
