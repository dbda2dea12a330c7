// The world props on the test level: mines, falling objects, damage and death volumes, moving
// platforms with their crush volume, rustles and the world recentring. Volumes are handed the
// player's collider directly: the player removes any trigger it enters, so none of our scenes
// puts one in its way.
#include "kit/effects/apple_fall.h"
#include "kit/effects/damage_zone.h"
#include "kit/effects/foliage_rustle.h"
#include "kit/effects/mine_explosion.h"
#include "kit/effects/moving_platform.h"
#include "kit/effects/world_recenter.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Sets up each prop close to a player resting near (0, 1, -20), then checks what it does to hit
// points, positions and its own state. The fixture loads the level, moves the player and lets half
// a second pass before a test begins, so the player has time to settle. Make places a bare object
// to which a test adds components. Props that react to contact get their trigger handlers called
// by hand with the player's collider, while those that move or wait are driven by stepping the
// world at 60 frames a second.
class PropsTest : public KitTest {
protected:
    void SetUp() override {
        LoadTestLevel();
        Teleport({0, 1, -20});
        world.StepSeconds(0.5f);
    }
    Collider* PlayerBody() const { return Motor()->capsule.Get(); }
    SceneObject* Make(const char* name, const Vector3& at) {
        SceneObject* o = world.GetWorld().CreateObject(name);
        o->GetTransform()->SetPosition(at);
        return o;
    }
};

TEST_F(PropsTest, AMineSettlesOnTheGroundAndItsBlastFallsOffWithDistance) {
    SceneObject* o = Make("Mine", {3, 0.4f, -20});
    auto* trigger = o->AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    auto* mine = o->AddComponent<MineExplosion>();
    mine->explosionDamage = 200;
    mine->radius = 6;
    mine->damageDelay = 0.5f;
    EnemyStandIn* near = SpawnEnemy({3, 1, -17});
    world.Step();
    EXPECT_TRUE(mine->inPosition);
    EXPECT_NEAR(o->GetTransform()->Position().y, 0.0f, 0.01f);
    // The handle turns false once its object is destroyed, so the last check can ask about the
    // mine without using a dead pointer.
    Handle<SceneObject> h = o;
    // Anything entering sets it off; the blast comes damageDelay later, once.
    mine->OnTriggerEnter(near->GetComponent<Collider>());
    // A second cause arrives while the first is still counting down; the single recorded blast
    // below shows that it adds no explosion of its own.
    mine->ApplyDamage(10);
    // 0.4 s stays short of the 0.5 s delay and the later 0.2 s crosses it, so the two waits
    // bracket the blast.
    world.StepSeconds(0.4f);
    EXPECT_EQ(mine->detonations, 0);
    EXPECT_EQ(Player()->hitPoints, 200);
    world.StepSeconds(0.2f);
    // It went off once (the mine itself may be gone already: its sound is short).
    ASSERT_EQ(near->blasts.size(), 1u);
    EXPECT_GT(near->blasts[0].z, 0.5f);
    // The player's capsule is about 3 m away (its near side a little less): 200 x (1 - d / 6).
    EXPECT_LT(Player()->hitPoints, 200 - 80);
    // At exactly 3 m the formula takes 200 x (1 - 3 / 6) = 100. The bounds of 80 and 140
    // correspond to distances of 3.6 m and 1.8 m, which leaves room for the capsule's width.
    EXPECT_GT(Player()->hitPoints, 200 - 140);
    world.StepSeconds(6.0f);
    EXPECT_FALSE(h);
}

TEST_F(PropsTest, AShotAppleFallsAndHurtsThePlayerItLandsOn) {
    SceneObject* o = Make("Apple", PlayerPosition() + Vector3{0, 3, 0});
    o->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* rb = o->AddComponent<Rigidbody>();
    // A kinematic body ignores gravity, so the apple hangs for the first second and falls only
    // once it has been shot.
    rb->SetIsKinematic(true);
    auto* apple = o->AddComponent<AppleFall>();
    apple->damage = 25;
    world.StepSeconds(1.0f);
    EXPECT_EQ(Player()->hitPoints, 200);
    apple->ApplyDamage(1);
    world.StepSeconds(1.5f);
    EXPECT_TRUE(apple->struck);
    EXPECT_EQ(Player()->hitPoints, 175);
}

TEST_F(PropsTest, ADamageZoneHurtsEveryDelayAndADeathVolumeKillsEvenTheInvulnerable) {
    auto* zone = Make("Zone", {0, 1, -20})->AddComponent<DamageZone>();
    zone->damage = 10;
    // 1.75 s apart, the first on entry: 0, 1.75 and 3.5 within 4 s.
    for (int i = 0; i < 240; ++i) {
        // One call a frame for 240 frames makes 4 s of contact. Three hits of 10 land in it and
        // take 200 down to 170.
        zone->OnTriggerStay(PlayerBody());
        world.Step();
    }
    EXPECT_EQ(Player()->hitPoints, 170);
    // Something else than the player is left alone.
    zone->OnTriggerStay(world.GetWorld().Find("Barrel")->GetComponent<Collider>());
    EXPECT_EQ(Player()->hitPoints, 170);

    auto* death = Make("Death", {0, 1, -20})->AddComponent<InstantDeathCollider>();
    Player()->invulnerable = true;
    // The same volume is tried both ways: with this off, invulnerability protects the player; with
    // it on, the player dies.
    death->killInvulnerable = false;
    death->OnTriggerEnter(PlayerBody());
    EXPECT_EQ(Player()->hitPoints, 170);
    death->killInvulnerable = true;
    death->OnTriggerEnter(PlayerBody());
    EXPECT_LT(Player()->hitPoints, 1);
    // The kill has to get past the flag without clearing it.
    EXPECT_TRUE(Player()->invulnerable);
}

TEST_F(PropsTest, APlatformTravelsItsWaypointsAndCarriesThePlayerStandingOnIt) {
    SceneObject* o = Make("Platform", {0, 0.25f, -10});
    o->AddComponent<BoxCollider>()->SetSize(Vector3{3, 0.5f, 3});
    o->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* platform = o->AddComponent<MovingPlatform>();
    platform->speed = 1;
    platform->waypoints = {Vector3{0, 0.25f, -10}, Vector3{4, 0.25f, -10}};
    // The platform already stands on waypoint 0, so it is sent to waypoint 1 and moves along +x
    // from the start.
    platform->currentWaypoint = 1;
    Teleport({0, 1.5f, -10});
    world.StepSeconds(0.5f);
    const Vector3 start = PlayerPosition();
    const float platformStart = o->GetTransform()->Position().x;
    world.StepSeconds(2.0f);
    EXPECT_TRUE(Motor()->playerParented);
    const float moved = o->GetTransform()->Position().x - platformStart;
    EXPECT_NEAR(moved, 2.0f, 0.1f);
    // The player gives no walking input, so matching the platform's 2 m (2 s at speed 1) can only
    // come from being carried.
    EXPECT_NEAR(PlayerPosition().x - start.x, moved, 0.15f);
    // At the far end it turns back.
    world.StepSeconds(2.5f);
    // The 4 m leg takes about 4 s at speed 1 and 5 s have passed, so the platform is on its way
    // back.
    EXPECT_EQ(platform->direction, -1);
    EXPECT_LT(platform->velocity.x, 0);
}

TEST_F(PropsTest, AnElevatorComingDownCrushesThePlayerCaughtUnderIt) {
    SceneObject* lift = Make("Elevator", {0, 3, -20});
    lift->AddComponent<BoxCollider>()->SetSize(Vector3{3, 0.3f, 3});
    lift->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* elevator = lift->AddComponent<MovingElevator>();
    EXPECT_FLOAT_EQ(elevator->waitTime, 2.0f);
    elevator->speed = 0.5f;
    // Waypoint 0 is the upper end and waypoint 1 the lower, so the lift, placed at height 3, first
    // has to climb.
    elevator->waypoints = {Vector3{0, 6, -20}, Vector3{0, 3, -20}};
    auto* crush = Make("Crush", {0, 1, -20})->AddComponent<ElevatorCrushCollider>();
    crush->elevator = elevator;
    // Going up: nothing.
    for (int i = 0; i < 60; ++i) {
        crush->OnTriggerStay(PlayerBody());
        world.Step();
    }
    EXPECT_EQ(Player()->hitPoints, 200);
    // Coming down, caught for crushTime: crushed.
    elevator->currentWaypoint = 1;
    elevator->direction = 1;
    // Here the world steps before the volume is asked, which gives the elevator a frame to act on
    // its new target before contact is reported.
    for (int i = 0; i < 30; ++i) {
        world.Step();
        crush->OnTriggerStay(PlayerBody());
    }
    EXPECT_LT(Player()->hitPoints, 1);
    EXPECT_TRUE(crush->fxPlayed);
}

TEST_F(PropsTest, FoliageRustlesOncePerIntervalWhileThePlayerMovesThrough) {
    auto* bush = Make("Bush", {0, 1, -20})->AddComponent<FoliageRustle>();
    bush->rustleFx = Motor()->landfx;
    ASSERT_TRUE(bush->rustleFx);
    bush->OnTriggerStay(PlayerBody());
    // A negative time means that the bush has not rustled yet.
    EXPECT_LT(bush->lastRustleTime, 0);  // standing still
    Walk({0, 1, 0}, 5);
    bush->OnTriggerStay(PlayerBody());
    const double first = bush->lastRustleTime;
    EXPECT_NEAR(first, Time::TimeSinceStart(), 1e-9);
    Walk({0, 1, 0}, 20);
    bush->OnTriggerStay(PlayerBody());
    // A walk of 20 is still inside the interval, so the stored time must not change; 30 more takes
    // it past the end.
    EXPECT_EQ(bush->lastRustleTime, first);
    Walk({0, 1, 0}, 30);
    bush->OnTriggerStay(PlayerBody());
    EXPECT_GT(bush->lastRustleTime, first);
}

TEST_F(PropsTest, FarFromTheOriginTheWorldIsShiftedBackUnderThePlayer) {
    auto* recenter = Make("Recenter", {0, 0, 0})->AddComponent<WorldRecenter>();
    EXPECT_FLOAT_EQ(recenter->threshold, 700.0f);
    SceneObject* barrel = world.GetWorld().Find("Barrel");
    const Vector3 barrelAt = barrel->GetTransform()->Position();
    Teleport({650, 1, -20});
    world.Step();
    EXPECT_LT(recenter->worldRecenterTime, 0);
    Teleport({720, 1, -20});
    world.Step();
    EXPECT_GT(recenter->worldRecenterTime, 0);
    // Height is left out because the shift is horizontal only: the player keeps y = 1 and the
    // barrel keeps its own y.
    EXPECT_LT(Vector3(PlayerPosition().x, 0, PlayerPosition().z).Magnitude(), 0.5f);
    EXPECT_NEAR(PlayerPosition().y, 1.0f, 0.1f);
    const Vector3 shifted = barrel->GetTransform()->Position();
    // Everything moves by minus the player's horizontal position. From (720, -20) that is -720 in
    // x and +20 in z.
    EXPECT_NEAR(shifted.x, barrelAt.x - 720, 0.5f);
    EXPECT_NEAR(shifted.z, barrelAt.z + 20, 0.5f);
    EXPECT_NEAR(shifted.y, barrelAt.y, 0.01f);
}

}  // namespace
