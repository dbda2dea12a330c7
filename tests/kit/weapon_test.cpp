// WeaponBehavior: table values with talents, reloading and its refusals, fire timing, spray and
// kick, empty weapons, hits and their effects, and the rocket's launch.
#include "foundation/configure.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/weapons/missile_link.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/render/decal.h"
#include "tests/kit/kit_fixture.h"

namespace {

// Exercises the weapon component in two ways: by setting its fields and calling a method such as
// Init or WeaponKick directly, or by holding an input flag and stepping the world so that firing
// and reloading run as in play. Apart from the table test, each test loads the level and works on
// the weapon the player holds, overwriting the fields its numbers depend on. Results are read back
// from the weapon's fields, recorded events, the marks in the world and the object pool. Steps are
// 60 to the second, so frame counts translate directly into shots.
TEST_F(KitTest, InitTakesClipAndDamageFromTheTableWithTheTalents) {
    const struct {
        int row, clipTalent, damageTalent, clip, damage;
    } cases[] = {
        {1, 0, 0, 20, 40},   // M4A1 as in the table
        {1, 1, 0, 22, 40},   // 20 x 1.1
        {1, 2, 2, 23, 46},   // 20 x 1.1 x 1.05 = 23.1; 40 x 1.1 x 1.05 = 46.2
        {17, 2, 0, 1, 2000}, // the RPG keeps its clip of 1
    };
    SceneObject* o = world.GetWorld().CreateObject("Weapon");
    auto* w = o->AddComponent<WeaponBehavior>();
    for (const auto& c : cases) {
        Configure::SetClipSize(c.clipTalent);
        Configure::SetDamage(c.damageTalent);
        // The talents have to be set before this call, which works them into the values. One
        // component is initialised again for each row, so Init must start from the table: scaling
        // the previous clip of 22 by 1.155 would give 25 instead of 23.
        w->Init(c.row);
        EXPECT_EQ(w->bulletsPerClip, c.clip) << "row " << c.row << " clip talent " << c.clipTalent;
        EXPECT_EQ(w->bulletsLeft, c.clip);
        EXPECT_EQ(w->damage, c.damage);
        EXPECT_EQ(w->weaponID, c.row);
    }
    // The reserve left here is that of the last row, the RPG.
    EXPECT_EQ(w->ammo, 30);
}

TEST_F(KitTest, AMagazineReloadMovesWhatTheReserveHas) {
    LoadTestLevel(3.0f);
    Record(EventName::SHOW_AMMO);
    // The reserve limits the refill. A clip of 30 holding 5 needs 25: a reserve of 10 gives 15 and
    // 0, a reserve of 100 gives 30 and 75.
    const struct {
        int left, reserve, perClip, leftAfter, reserveAfter;
    } cases[] = {{5, 10, 30, 15, 0}, {5, 100, 30, 30, 75}, {0, 30, 30, 30, 0}};
    WeaponBehavior* w = Held();
    for (const auto& c : cases) {
        events.clear();
        w->bulletsLeft = c.left;
        w->ammo = c.reserve;
        // With both set to the same number, one reload can fill the whole clip.
        w->bulletsPerClip = w->bulletsToReload = c.perClip;
        Input()->reloadPress = true;
        world.Step();
        // The press lasts a single frame; the reload carries on without it.
        Input()->reloadPress = false;
        EXPECT_TRUE(w->reloading);
        world.StepSeconds(w->reloadTime + 0.1f);
        EXPECT_FALSE(w->reloading);
        EXPECT_EQ(w->bulletsLeft, c.leftAfter);
        EXPECT_EQ(w->ammo, c.reserveAfter);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back(), "SHOW_AMMO " + std::to_string(c.leftAfter) + "/" + std::to_string(c.reserveAfter));
    }
}

TEST_F(KitTest, AReloadIsRefusedEarlyInTheLevelAndWithAnEmptyReserve) {
    LoadTestLevel(1.0f);
    Record(EventName::SHOW_AMMO);
    WeaponBehavior* w = Held();
    w->bulletsLeft = 5;
    // Starting the routine directly leaves input out of the test. No step follows before the
    // checks, so the refusal must come as soon as the routine starts, and it still reports the
    // unchanged ammunition.
    w->StartRoutine(w->Reload(), "Reload");
    EXPECT_FALSE(w->reloading);
    EXPECT_EQ(events, std::vector<std::string>{"SHOW_AMMO 5/160"});
    // This takes the level past its early period, so the second refusal can rest only on the empty
    // reserve.
    world.StepSeconds(1.5f);
    events.clear();
    w->ammo = 0;
    w->StartRoutine(w->Reload(), "Reload");
    EXPECT_FALSE(w->reloading);
    EXPECT_EQ(events, std::vector<std::string>{"SHOW_AMMO 5/0"});
}

TEST_F(KitTest, ACancelledMagazineReloadIsCreditedOnce) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->bulletsLeft = 2;
    w->ammo = 100;
    Input()->reloadPress = true;
    world.Step();
    Input()->reloadPress = false;
    // At 60 % of its time the reload is far enough along that cancelling it still fills the clip.
    world.StepSeconds(w->reloadTime * 0.6f);
    Motor()->hideWeapon = true;  // lowering the weapon cancels the reload
    world.Step();
    Motor()->hideWeapon = false;
    EXPECT_FALSE(w->reloading);
    EXPECT_EQ(w->bulletsLeft, w->bulletsPerClip);
    EXPECT_EQ(w->ammo, 100 - (w->bulletsPerClip - 2));
    // Another whole reload time passes so that a cancelled routine that was still running would
    // show itself by taking from the reserve again.
    world.StepSeconds(w->reloadTime);
    EXPECT_EQ(w->ammo, 100 - (w->bulletsPerClip - 2));
}

TEST_F(KitTest, AutomaticFireFollowsTheFireRate) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    ASSERT_FLOAT_EQ(w->fireRate, 0.1f);  // the M4A1's template
    // A clip of 100 outlasts both bursts, so no reload can interrupt the count.
    w->bulletsLeft = w->bulletsPerClip = 100;
    Input()->fireHold = true;
    world.Step(57);  // 0.95 s: shots at 0, 0.1, ..., 0.9
    EXPECT_EQ(100 - w->bulletsLeft, 10);
    // 117 frames are 1.95 s, with shots at 0, 0.1, ..., 1.9: twenty in all.
    world.Step(60);
    EXPECT_EQ(100 - w->bulletsLeft, 20);
    Input()->fireHold = false;
    world.Step(30);
    EXPECT_EQ(100 - w->bulletsLeft, 20);
}

TEST_F(KitTest, AnEmptyWeaponReportsNoMagazineEveryFrameAndSwitchesBackOnce) {
    LoadTestLevel(3.0f);
    Record(EventName::NOMAGAZINE);
    // The picked-up AKMS: no reserve, not the chosen weapon.
    EventManagement::PlayEvent(EventName::PICKUP_WEAPON);
    world.StepSeconds(1.5f);
    WeaponBehavior* akms = Held();
    ASSERT_EQ(akms->Owner()->Name(), "AKMS");
    EXPECT_EQ(akms->ammo, 0);
    akms->bulletsLeft = 0;
    Input()->fireHold = true;
    // Read before the switch, since the weapon to return to is the chosen one and not the one in
    // hand.
    const int chosen = Weapons()->curWeapon;
    world.Step(5);
    // Five frames must give at least four reports, which allows for one frame without any.
    EXPECT_GE(CountOf("NOMAGAZINE"), 4);
    world.StepSeconds(1.5f);
    // currentWeapon runs one higher than curWeapon for the same weapon.
    EXPECT_EQ(Weapons()->currentWeapon, chosen + 1);
    EXPECT_NE(Held(), akms);
}

TEST_F(KitTest, SprayGrowsPastTheShotsBeforeRecoil) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->useRecoilIncrease = true;
    w->shotsBeforeRecoil = 3;
    // This divides the growth's power: 1.2 / 2 = 0.6. The base is the number of shots past the
    // threshold plus one, so 5 shots with a threshold of 3 give 3^0.6 = 1.9332. Up to the
    // threshold the spread stays at 1.2.
    w->aimDirRecoilIncrease = 2.0f;
    const struct {
        int fired;
        float spread;
    } cases[] = {{1, 1.2f}, {3, 1.2f}, {4, 1.5157f /* 2^(1.2/2) */}, {5, 1.9332f /* 3^(1.2/2) */}};
    for (const auto& c : cases) {
        w->bulletsJustFired = c.fired;
        w->SprayDirection();
        EXPECT_NEAR(w->spreadPerShot, c.spread, 1e-3f) << c.fired << " shots";
    }
    w->useRecoilIncrease = false;
    w->SprayDirection();
    EXPECT_EQ(w->spreadPerShot, 1.0f);
}

TEST_F(KitTest, KickRangesAreRandomBetweenTheirEndsTimesTheAmount) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->kickSide = 1.0f;
    w->kickUp = 1.0f;
    // Not aiming, standing: the amounts are 1.75 x the configured ones.
    const struct {
        float unit, side, up;
    } cases[] = {{0.0f, -2.0f * 1.75f, 1.5f * 1.75f}, {1.0f, 2.0f * 1.75f, 2.0f * 1.75f}, {0.5f, 0.0f, 1.75f * 1.75f}};
    for (const auto& c : cases) {
        // A sequence of one value answers every draw with the same unit. The side kick runs from
        // -2 to 2 and the up kick from 1.5 to 2, so a unit of 0.5 gives their middles, 0 and 1.75,
        // before the 1.75 amount is applied.
        world.SetRandomSequence({c.unit});
        w->WeaponKick();
        EXPECT_NEAR(w->lastSideKick, c.side, 1e-4f) << "unit " << c.unit;
        EXPECT_NEAR(w->lastUpKick, c.up, 1e-4f) << "unit " << c.unit;
    }
}

TEST_F(KitTest, ViewClimbGrowsWithTheBurstAndIsSmallProneAndNoneUnderFreeAim) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->kickUp = 1.0f;
    w->kickSide = 0.0f;
    w->viewClimbUp = 1.0f;
    w->viewClimbSide = 0.0f;
    w->viewClimbRight = 0.0f;
    w->shotsBeforeRecoil = 3;
    w->viewKickIncrease = 1.2f;  // the growth's power 1.2 / 1.2 = 1
    // Every random unit 0: the up kick is 1.5 x its amount (1.75 x kickUp standing at the hip,
    // kickUp prone), and the climb is factor / 6 x up kick x 0.125.
    world.SetRandomSequence({0.0f});
    // The factor is 1.2 up to the threshold and then the shots past it plus one, so 6 shots give
    // 4; prone it is 0.5. The first row works out as 1.2 / 6 x 2.625 x 0.125 = 0.0656. Without
    // growth the factor and the division by 6 both drop out.
    const struct {
        const char* what;
        bool recoilIncrease, prone, freeAim;
        int fired;
        float climb;
    } cases[] = {
        {"first shot", true, false, false, 1, 1.2f / 6 * 2.625f * 0.125f},
        {"at the threshold", true, false, false, 3, 1.2f / 6 * 2.625f * 0.125f},
        {"one past it", true, false, false, 4, 2.0f / 6 * 2.625f * 0.125f},
        {"three past it", true, false, false, 6, 4.0f / 6 * 2.625f * 0.125f},
        {"prone, past it", true, true, false, 6, 0.5f / 6 * 1.5f * 0.125f},
        {"without growth", false, false, false, 6, 2.625f * 0.125f},
        {"free aim", true, false, true, 6, 0.0f},
    };
    for (const auto& c : cases) {
        w->useRecoilIncrease = c.recoilIncrease;
        Motor()->prone = c.prone;
        Look()->dzAiming = c.freeAim;
        w->bulletsJustFired = c.fired;
        // Cleared for each case so that the value read below is the climb of one kick.
        Look()->recoilY = 0;
        w->WeaponKick();
        EXPECT_NEAR(Look()->recoilY, c.climb, 1e-4f) << c.what;
    }
    Motor()->prone = false;
    Look()->dzAiming = false;
}

TEST_F(KitTest, AReloadWithFireHeldStartsTheNextMagazinesBurstAfresh) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->bulletsLeft = 3;
    Input()->fireHold = true;
    // Both loops share this counter, so a weapon that never reloads or never fires again fails the
    // test instead of hanging it.
    int frames = 0;
    while (!w->reloading && ++frames < 120) world.Step();
    ASSERT_TRUE(w->reloading) << "no reload after the magazine ran dry";
    // The count is back to 0 as soon as the reload begins, although fire is still held. Had the
    // three shots been kept, the next one would count as the fourth.
    EXPECT_EQ(w->bulletsJustFired, 0);
    while ((w->reloading || w->bulletsJustFired == 0) && ++frames < 400) world.Step();
    EXPECT_EQ(w->bulletsJustFired, 1) << "the first shot of the new magazine";
    Input()->fireHold = false;
}

TEST_F(KitTest, AShotOnAWallLeavesAnImpactSoundAndAMarkButNotOnFleshOrEnemies) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    WeaponEffects* fx = w->WeaponEffectsComponent.Get();
    ASSERT_NE(fx, nullptr);
    // Marks standing on the named wall's front face (the walls are unevenly scaled, so marks
    // stay in the world there).
    auto marksOnWall = [&](const char* name) {
        SceneObject* wall = world.GetWorld().Find(name);
        // A missing wall gives -1, which the check for more than 0 marks catches.
        if (!wall) return -1;
        const Bounds b = wall->GetComponent<Collider>()->GetBounds();
        int n = 0;
        for (Decal* d : world.GetWorld().FindObjectsOfType<Decal>()) {
            const Vector3 p = d->GetTransform()->Position();
            // The player shoots along +z, so the face that is hit lies at the smallest z. A mark
            // counts within 0.1 of that face and between the wall's sides; its height is not
            // looked at.
            n += Mathf::Abs(p.z - b.Min().z) < 0.1f && p.x > b.Min().x && p.x < b.Max().x;
        }
        return n;
    };
    // The target wall stands 12 m ahead of the spawn point.
    Input()->fireHold = true;
    world.Step(10);
    Input()->fireHold = false;
    world.Step();
    EXPECT_GT(marksOnWall("Target Wall"), 0);
    EXPECT_FLOAT_EQ(fx->lastImpactVolume, 0.8f);  // an automatic weapon

    SceneObject* wall = world.GetWorld().Find("Target Wall");
    wall->SetTag("Flesh");
    const int before = marksOnWall("Target Wall");
    Input()->fireHold = true;
    world.Step(10);
    Input()->fireHold = false;
    EXPECT_EQ(marksOnWall("Target Wall"), before);

    // At 5 m the enemy stands between the player and the wall at 12 m, so the burst hits it first.
    EnemyStandIn* enemy = SpawnEnemy(PlayerPosition() + Vector3{0, 0.9f, 5});
    Input()->fireHold = true;
    world.Step(10);
    Input()->fireHold = false;
    EXPECT_GT(enemy->hits, 0);
    EXPECT_EQ(enemy->lastDamage, static_cast<float>(w->damage));
    // A mark left on the enemy would be attached below it, so its children are searched.
    EXPECT_TRUE(enemy->Owner()->GetComponentsInChildren<Decal>().empty());
}

TEST_F(KitTest, AWallWithNoImpactSoundsOrMarksAuthoredIsShotWithoutEither) {
    LoadTestLevel(3.0f);
    WeaponEffects* fx = Held()->WeaponEffectsComponent.Get();
    ASSERT_NE(fx, nullptr);
    // The target wall is tagged "Stone": its sound and mark arrays are emptied.
    fx->stoneImpactSounds.clear();
    fx->stoneMarksID.clear();
    const size_t marksBefore = world.GetWorld().FindObjectsOfType<Decal>().size();
    Input()->fireHold = true;
    world.Step(10);
    Input()->fireHold = false;
    world.Step();
    // Without this, a weapon that never fired would also leave the number of marks unchanged.
    EXPECT_GT(Held()->bulletsPerClip - Held()->bulletsLeft, 0) << "nothing was fired";
    EXPECT_EQ(world.GetWorld().FindObjectsOfType<Decal>().size(), marksBefore);
}

TEST_F(KitTest, SeveralPelletsPlayTheirImpactsQuietly) {
    LoadTestLevel(3.0f);
    WeaponBehavior* w = Held();
    w->projectileCount = 6;
    // Semi-automatic fire gives one shot for the held trigger, so its six pellets alone set the
    // quiet volume of 0.2.
    w->semiAuto = true;
    Input()->fireHold = true;
    world.Step(2);
    Input()->fireHold = false;
    EXPECT_FLOAT_EQ(w->WeaponEffectsComponent->lastImpactVolume, 0.2f);
}

TEST_F(KitTest, ARocketFromPoolEntry18StartsWithIndexZero) {
    LoadTestLevel(3.0f);
    QuvObjectPool* pool = QuvObjectPool::instance;
    ASSERT_NE(pool, nullptr);
    ASSERT_GT(pool->objRegistry.size(), 18u);
    // The links are added before the launch because the launch has to find them in order to set
    // their index.
    for (auto& h : pool->objRegistry[18].pooledObjs) h->AddComponent<MissileLink>();
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON, 17.0f);
    world.StepSeconds(2.0f);
    ASSERT_EQ(Held()->Owner()->Name(), "RPG");
    Input()->fireHold = true;
    world.Step(2);
    Input()->fireHold = false;
    int launched = 0;
    for (auto& h : pool->objRegistry[18].pooledObjs)
        if (h->ActiveSelf()) {
            // Objects waiting in the pool are inactive, so an active one is a rocket in flight.
            ++launched;
            EXPECT_EQ(h->GetComponent<MissileLink>()->index, 0);
        }
    EXPECT_EQ(launched, 1);
    EXPECT_EQ(Held()->bulletsLeft, 0);
}

}  // namespace
