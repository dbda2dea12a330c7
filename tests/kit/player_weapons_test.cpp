// PlayerWeapons: slot numbering by table row, added and picked-up weapons, out-of-range slots,
// and the grenade throw from the key press to the blast.
#include "foundation/configure.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/weapons/grenade_object.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "tests/kit/kit_fixture.h"

namespace {

TEST_F(KitTest, TheLevelStartsWithTheChosenRow) {
    // The row is chosen before the level loads, since the load is what reads it. Row 3 ends up in
    // slot 4 because slot 0 belongs to the grenade, while weaponID keeps the row number itself.
    Configure::SetCurWeapon(3);
    LoadTestLevel();
    EXPECT_EQ(Weapons()->currentWeapon, 4);
    EXPECT_EQ(Held()->weaponID, 3);
}

TEST_F(KitTest, ChangeWeaponSelectsTheSlotAfterTheRow) {
    LoadTestLevel(3.0f);
    const struct {
        float row;
        int slot, cur;
        const char* name;
    } cases[] = {{5, 6, 5, "AWM"}, {0, 1, 0, "CZ83"}, {17, 18, 17, "RPG"}};
    // The event carries the row as a float. currentWeapon is the slot, one above the row, and
    // curWeapon is the row: 5 gives slot 6, and 17 gives slot 18, the last one.
    for (const auto& c : cases) {
        EventManagement::PlayEvent(EventName::CHANGE_WEAPON, c.row);
        world.StepSeconds(0.5f);
        EXPECT_EQ(Weapons()->currentWeapon, c.slot);
        EXPECT_EQ(Weapons()->curWeapon, c.cur);
        EXPECT_EQ(Held()->Owner()->Name(), c.name);
    }
    // A row outside the set is ignored.
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON, 40.0f);
    EventManagement::PlayEvent(EventName::CHANGE_WEAPON, -3.0f);
    world.StepSeconds(0.5f);
    // Still the slot of the last valid case, so neither 40 nor -3 was clamped or wrapped to
    // another weapon.
    EXPECT_EQ(Weapons()->currentWeapon, 18);
}

TEST_F(KitTest, AnAddedWeaponLandsAfterTheCountedOnesBeforeAPickedUpOne) {
    LoadTestLevel(3.0f);
    EventManagement::PlayEvent(EventName::PICKUP_WEAPON);
    world.StepSeconds(0.5f);
    // Slots 1 to 18 hold the counted weapons, so the picked-up one goes to 19 and leaves
    // weaponCount alone.
    EXPECT_EQ(Weapons()->currentWeapon, 19);
    EXPECT_EQ(Weapons()->weaponCount, 18);
    EXPECT_EQ(Weapons()->curWeapon, 1);  // the AKMS is not counted: the chosen row stays
    EXPECT_EQ(Held()->weaponID, 10);

    EventManagement::PlayEvent(EventName::ADD_WEAPON, 17.0f);
    world.StepSeconds(0.5f);
    EXPECT_EQ(Weapons()->weaponCount, 19);
    EXPECT_EQ(Weapons()->currentWeapon, 19);
    // curWeapon follows the slot here (19 - 1), not the row 17 that was asked for, because this
    // RPG is a second copy beside the one in slot 18.
    EXPECT_EQ(Weapons()->curWeapon, 18);
    EXPECT_EQ(Held()->Owner()->Name(), "RPG");
    EXPECT_EQ(Weapons()->WeaponInSlot(20)->Owner()->Name(), "AKMS");
    // Inserting at 19 pushes the AKMS to 20, so weaponNumber has to be renewed. The 21 slots are
    // the grenade, 19 counted weapons and the picked-up one.
    for (int slot = 0; slot < 21; ++slot) EXPECT_EQ(Weapons()->WeaponInSlot(slot)->weaponNumber, slot);
}

TEST_F(KitTest, OneGrenadeFromThePoolExplodesAfterItsFuse) {
    LoadTestLevel(3.0f);
    Configure::SetGrenadeNum(2);
    QuvObjectPool* pool = QuvObjectPool::instance;
    ASSERT_NE(pool, nullptr);
    const auto& grenades = pool->objRegistry[2].pooledObjs;
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    world.StepSeconds(0.5f);
    EventManagement::PlayEvent(EventName::GRENADE_THROW);  // still throwing: ignored
    // Two events but one grenade spent: 2 - 1 = 1.
    EXPECT_EQ(Configure::GrenadeNum(), 1);
    EXPECT_EQ(Held(), Weapons()->WeaponInSlot(0));

    GrenadeObject* thrown = nullptr;
    for (int frame = 0; frame < 120 && !thrown; ++frame) {
        world.Step();
        for (auto& h : grenades)
            if (h->ActiveSelf()) thrown = h->GetComponent<GrenadeObject>();
    }
    ASSERT_NE(thrown, nullptr) << "no grenade left the hand";
    int active = 0;
    for (auto& h : grenades) active += h->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    // fuse = 2.0 x (1 - hold) + 0.2, with the hold the share of 3 s the pull lasted.
    WeaponBehavior* g = Weapons()->WeaponInSlot(0);
    // A share of 0.25 gives a fuse of 2.0 x 0.75 + 0.2 = 1.7 s; a full pull leaves 0.2 s.
    const float pullShare = (g->pullTime + 0.1f) / g->maxHoldTime;
    EXPECT_NEAR(thrown->fuseTimeAmt, 2.0f * (1 - pullShare) + 0.2f, 0.1f);
    ExplosiveObject* explosive = thrown->GetComponent<ExplosiveObject>();
    // The longest fuse is 2.2 s, so the 4 s limit only ends the wait when no blast comes.
    const double launched = Time::TimeSinceStart();
    while (explosive->detonations == 0 && Time::TimeSinceStart() < launched + 4) world.Step();
    EXPECT_EQ(explosive->detonations, 1);
    EXPECT_NEAR(Time::TimeSinceStart() - launched, thrown->fuseTimeAmt, 0.1);
    // Back in the hand: the weapon held before the throw.
    world.StepSeconds(1.0f);
    EXPECT_EQ(Weapons()->currentWeapon, 2);
    EXPECT_EQ(Held(), Weapons()->WeaponInSlot(2));
    // And the grenade goes back to its pool once its blast is over.
    world.StepSeconds(5.0f);
    EXPECT_FALSE(thrown->Owner()->ActiveSelf());
    // The pool reuses its objects, so a returned grenade must be able to explode again.
    EXPECT_FALSE(explosive->detonated);
    EXPECT_EQ(explosive->hitPoints, 1.0f);
}

TEST_F(KitTest, NoGrenadeIsThrownWithoutGrenadesOrByTheDead) {
    LoadTestLevel(3.0f);
    Configure::SetGrenadeNum(0);
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    EXPECT_EQ(Configure::GrenadeNum(), 0);
    EXPECT_FALSE(Weapons()->selectGrenade);
    Configure::SetGrenadeNum(3);
    // With three grenades in stock, only the missing hit points can refuse the throw.
    Player()->hitPoints = 0;
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    EXPECT_EQ(Configure::GrenadeNum(), 3);
}

TEST_F(KitTest, AStoppedThrowFreesTheGrenadeKey) {
    LoadTestLevel(3.0f);
    EventManagement::PlayEvent(EventName::GRENADE_THROW);
    // The flag is set inside the event call, before any frame runs.
    ASSERT_TRUE(Weapons()->selectGrenade);
    Weapons()->StopRoutine("SelectGrenade");
    world.Step(2);
    // Left set, the flag would make later throws be ignored as still in progress.
    EXPECT_FALSE(Weapons()->selectGrenade);
}

}  // namespace
