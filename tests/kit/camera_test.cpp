// The camera rig: the aim ray's enemy, defuse and rescue reports, the look's pitch limit, the
// weapon camera on aiming, the field of view while aiming and sprinting, and the gun's sway,
// lead, free aim and lowering.
#include "kit/camera/gun_sway.h"
#include "kit/camera/weapon_pivot.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "tests/kit/kit_fixture.h"

namespace {

TEST_F(KitTest, TheAimRayReportsAnEnemyEveryFrameAndOpenSkyNotAtAll) {
    LoadTestLevel();
    Record(EventName::FIND_ENEMY);
    Record(EventName::NOT_FIND_ENEMY);
    SpawnEnemy(Cam()->GetTransform()->Position() + Vector3{0, 0, 6});
    world.Step(3);
    EXPECT_EQ(CountOf("FIND_ENEMY"), 3);
    EXPECT_EQ(CountOf("NOT_FIND_ENEMY"), 0);
    events.clear();
    // Straight up: nothing within 50 m.
    Look()->rotationY = 85;
    world.Step(20);
    EXPECT_EQ(CountOf("FIND_ENEMY") + CountOf("NOT_FIND_ENEMY"), 0);
}

TEST_F(KitTest, ALongUpwardDragStopsAtTheLookLimit) {
    LoadTestLevel();
    EventManagement::PlayEvent(EventName::ROTATE, std::string(), Vector3{0, 3, 0});
    world.Step(120);
    EXPECT_FLOAT_EQ(Look()->rotationY, 85.0f);
    const float pitch = Look()->GetTransform()->EulerAngles().x;
    EXPECT_NEAR(pitch, 360.0f - 85.0f, 0.5f);
}

TEST_F(KitTest, DefusingNeedsTheBombWithinReachForTheWholeInteractionTime) {
    LoadTestLevel();
    level.mode = 1;
    Record(EventName::READING);
    Record(EventName::BOMB_REMOVAL);
    SceneObject* bomb = world.GetWorld().CreateObject("Bomb");
    bomb->SetTag("Bomb");
    auto* box = bomb->AddComponent<BoxCollider>();
    box->SetSize(Vector3{0.6f, 3, 0.6f});
    level.bomb = bomb->GetTransform();
    // 1.6 m away: "READING"(0) every frame, never done.
    bomb->GetTransform()->SetPosition(PlayerPosition() + Vector3{0, 0, 1.6f});
    world.StepSeconds(6.0f);
    EXPECT_EQ(CountOf("BOMB_REMOVAL"), 0);
    for (float v : values) EXPECT_EQ(v, 0.0f);
    // 1.2 m away: done after 5 s, once, with "READING"(0) on that frame.
    events.clear();
    values.clear();
    bomb->GetTransform()->SetPosition(PlayerPosition() + Vector3{0, 0, 1.2f});
    world.StepSeconds(5.2f);
    EXPECT_EQ(CountOf("BOMB_REMOVAL"), 1);
    auto done = std::find(events.begin(), events.end(), "BOMB_REMOVAL");
    ASSERT_NE(done, events.end());
    ASSERT_NE(done + 1, events.end());
    EXPECT_EQ(*(done + 1), "READING");
}

TEST_F(KitTest, AimingNarrowsBothCamerasAndHidesTheWeaponCamera) {
    LoadTestLevel(3.0f);
    Camera* main = Cam()->GetComponent<Camera>();
    Camera* weaponCam = Cam()->WeaponCamera.Get();
    ASSERT_NE(weaponCam, nullptr);
    EXPECT_NEAR(main->fieldOfView, 75.0f, 0.01f);
    Held()->zoomFOV = 55;
    Held()->hasScope = true;
    Input()->zoomHold = true;
    world.StepSeconds(1.5f);
    EXPECT_NEAR(main->fieldOfView, 55.0f, 0.2f);
    EXPECT_NEAR(weaponCam->fieldOfView, 35.0f, 0.2f);
    EXPECT_FALSE(weaponCam->Enabled());
    Input()->zoomHold = false;
    world.StepSeconds(1.5f);
    EXPECT_NEAR(main->fieldOfView, 75.0f, 0.2f);
    EXPECT_TRUE(weaponCam->Enabled());
    // An 18-degree sniper scope leaves the weapon camera one degree, never a view of nothing.
    Held()->zoomFOV = 18;
    Input()->zoomHold = true;
    world.StepSeconds(1.5f);
    EXPECT_NEAR(main->fieldOfView, 18.0f, 0.2f);
    EXPECT_NEAR(weaponCam->fieldOfView, 1.0f, 0.01f);
}

TEST_F(KitTest, SprintingForwardWidensTheView) {
    LoadTestLevel(3.0f);
    Teleport({-25, 1, -25});
    Camera* main = Cam()->GetComponent<Camera>();
    Walk({0, 1, 0}, 200);
    ASSERT_TRUE(Motor()->sprintActive);
    EXPECT_NEAR(main->fieldOfView, 85.0f, 0.5f);
}

TEST_F(KitTest, TurningTrailsTheWeaponByTheTurnRate) {
    LoadTestLevel(3.0f);
    GunSway* sway = Weapons()->GetComponent<GunSway>();
    ASSERT_NE(sway, nullptr);
    // 100 degrees per second of yaw: 100 x 0.00015 = 0.015 to the side (unaimed, sway 1).
    const float perFrame = 100.0f / 60.0f;
    Look()->smoothSpeed = 100;  // the rotation follows the look at once
    for (int i = 0; i < 30; ++i) {
        Look()->rotationX += perFrame;
        world.Step();
    }
    EXPECT_NEAR(sway->localSide, -0.015f, 0.003f);
}

TEST_F(KitTest, FreeAimTurnsTheGunInsideTheDeadZoneAndTheViewBeyondIt) {
    LoadTestLevel(3.0f);
    auto* pivot = world.GetWorld().FindObjectOfType<WeaponPivot>();
    ASSERT_NE(pivot, nullptr);
    WeaponBehavior* w = Held();
    w->horizontalDZ = 10;
    Look()->smoothSpeed = 100;
    const float yaw0 = Look()->rotationX;
    auto look = [&](float x, float y, int frames) {
        for (int i = 0; i < frames; ++i) {
            Input()->lookX = x;
            Input()->lookY = y;
            world.Step();
        }
        Input()->lookX = Input()->lookY = 0;
    };
    // Off by construction: the view turns, the pivot stays neutral.
    look(2, 0, 3);
    EXPECT_GT(Look()->rotationX, yaw0 + 1);
    EXPECT_NEAR(pivot->sumX, 0.0f, 0.5f);
    // On: 2 degrees a frame turn the gun, not the view, up to horizontalDZ (10).
    pivot->deadzoneLooking = true;
    world.Step();
    const float yaw1 = Look()->rotationX;
    look(2, 0, 3);
    EXPECT_TRUE(pivot->dzAiming);
    EXPECT_TRUE(Look()->dzAiming);
    EXPECT_FLOAT_EQ(Look()->rotationX, yaw1);
    EXPECT_NEAR(pivot->sumX, 6.0f, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, pivot->GetTransform()->LocalEulerAngles().y), 6.0f, 0.05f);
    look(2, 0, 5);
    EXPECT_FLOAT_EQ(pivot->sumX, 10.0f);
    EXPECT_GT(Look()->rotationX, yaw1 + 1);
    // Aiming suspends it: the pivot goes back to neutral.
    Player()->zoomed = true;
    world.Step(60);
    EXPECT_FALSE(pivot->dzAiming);
    EXPECT_NEAR(pivot->sumX, 0.0f, 0.1f);
}

TEST_F(KitTest, SwayLeadingTurnsTheGunAheadOfTheLookInsideTheDeadZone) {
    LoadTestLevel(3.0f);
    auto* pivot = world.GetWorld().FindObjectOfType<WeaponPivot>();
    GunSway* sway = Weapons()->GetComponent<GunSway>();
    ASSERT_NE(pivot, nullptr);
    ASSERT_NE(sway, nullptr);
    Held()->horizontalDZ = 10;
    auto yaw = [&] { return Mathf::DeltaAngle(0.0f, pivot->GetTransform()->LocalEulerAngles().y); };
    auto look = [&](float x, int frames) {
        for (int i = 0; i < frames; ++i) {
            Input()->lookX = x;
            world.Step();
        }
    };
    pivot->ToggleSwayLeadingMode();
    ASSERT_TRUE(pivot->swayLeadingMode);
    // Turning right leads the gun to the right (the trailing sway is off), the crosshair follows it.
    look(1, 60);
    EXPECT_GT(yaw(), 2.0f);
    EXPECT_LE(yaw(), 10.0f);
    EXPECT_FLOAT_EQ(sway->swayAmount, 0.0f);
    EXPECT_TRUE(Player()->raycastCrosshair);
    // A fast turn leads it only to the edge of the dead zone; aiming gives the sway back.
    look(12, 60);
    EXPECT_NEAR(yaw(), 10.0f, 0.01f);
    Player()->zoomed = true;
    look(0, 60);
    EXPECT_FLOAT_EQ(sway->swayAmount, 1.0f);
    EXPECT_NEAR(yaw(), 0.0f, 0.3f);
    Player()->zoomed = false;
    // Off again: no lead, the usual sway.
    pivot->ToggleSwayLeadingMode();
    look(1, 60);
    EXPECT_NEAR(yaw(), 0.0f, 0.3f);
    EXPECT_FLOAT_EQ(sway->swayAmount, 1.0f);
    EXPECT_FALSE(Player()->raycastCrosshair);
}

TEST_F(KitTest, ClimbingOrSwimmingLowersTheGunWhereTheMotorAsksForIt) {
    LoadTestLevel(3.0f);
    auto* sights = Player()->GetComponent<Ironsights>();
    ASSERT_NE(sights, nullptr);
    const float shown = Held()->GetTransform()->LocalPosition().y;
    struct Case {
        const char* what;
        bool climb, swim, lowerForClimb, lowerForSwim;
        float move;
    };
    const Case cases[] = {
        {"climbing", true, false, true, true, -0.4f},
        {"swimming", false, true, true, true, -0.4f},
        {"climbing, gun kept up", true, false, false, true, 0.0f},
        {"swimming, gun kept up", false, true, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Motor()->lowerGunForClimb = c.lowerForClimb;
        Motor()->lowerGunForSwim = c.lowerForSwim;
        Motor()->climbing = c.climb;
        Motor()->inWater = Motor()->belowWater = c.swim;
        world.StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(sights->climbMove, c.move);
        EXPECT_NEAR(Held()->GetTransform()->LocalPosition().y - shown, c.move, 0.03f);
        // Shown again once the player is off the ladder or out of the water.
        Motor()->climbing = false;
        Motor()->inWater = Motor()->belowWater = false;
        world.StepSeconds(1.0f);
        EXPECT_FLOAT_EQ(sights->climbMove, 0.0f);
        EXPECT_NEAR(Held()->GetTransform()->LocalPosition().y, shown, 0.03f);
    }
}

TEST_F(KitTest, ThePivotAnimationPitchesTheGunsParent) {
    LoadTestLevel(3.0f);
    auto* pivot = world.GetWorld().FindObjectOfType<WeaponPivot>();
    ASSERT_NE(pivot, nullptr);
    Transform* gunParent = Held()->GetTransform()->Parent();
    // An animation offset of 1 pitches the gun's parent by 6 degrees (with the bob at rest).
    pivot->animOffsetTarg = 1;
    world.Step(60);
    const float pitch = Mathf::DeltaAngle(0.0f, gunParent->LocalEulerAngles().x);
    EXPECT_NEAR(pitch, 6.0f, 0.6f);
    pivot->animOffsetTarg = 0;
    world.Step(60);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, gunParent->LocalEulerAngles().x), 0.0f, 0.6f);
}

}  // namespace
