// The weapon table: every row's values, the owned flags the first build writes, both layouts,
// and that the table is built once per process.
#include "foundation/configure.h"
#include "foundation/weapon_table.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

using T = WeaponType;

// Compares the weapon table with a literal copy of its expected values, row by row, and checks the
// preferences that building it writes. The first call to Configure::Weapons builds the table from
// the stored layout number, so a test that wants the second layout stores it before that call.
// Later calls return the same table and leave the preferences alone. Ownership is kept in the
// preferences under the weapon ID, apart from the row number and the ID field.
struct Row {
    const char* name;
    int id, weaponId;
    WeaponType type;
    float recoil;
    int damage, fireRate, clipSize, ammo;
    float reload;
    int coin;
};

// The first layout, as the game is balanced.
const Row kFirstLayout[kWeaponCount] = {
    {"CZ83", 0, 0, T::Pistol, 19, 50, 2, 10, 90, 1, 0},
    {"M4A1", 1, 1, T::AutomaticRifle, 27.3f, 40, 4, 20, 160, 1.5f, 0},
    {"DesertEagle", 2, 3, T::Pistol, 18, 100, 2, 10, 60, 1, 68000},
    {"MP5", 3, 10, T::SubmachineGun, 18, 50, 4, 20, 180, 1.5f, 45000},
    {"SCAR", 4, 4, T::AutomaticRifle, 21, 80, 4, 25, 200, 1.5f, 158000},
    {"AWM", 5, 6, T::SniperRifle, 28, 300, 1, 6, 30, 1, 45000},
    {"MK14", 6, 2, T::AutomaticRifle, 25, 60, 4, 12, 190, 1.5f, 45000},
    {"M4 PRO", 7, 15, T::AutomaticRifle, 19, 65, 4, 20, 200, 1.5f, 0},
    {"AUG", 8, 5, T::SubmachineGun, 19, 50, 6, 30, 344, 2, 105000},
    {"M40A5", 9, 7, T::SniperRifle, 21, 350, 1, 8, 39, 1, 158000},
    {"AKMS", 10, 8, T::AutomaticRifle, 27.3f, 100, 4, 28, 175, 1.5f, 105000},
    {"AKMS PRO", 11, 16, T::AutomaticRifle, 25, 110, 4, 35, 175, 1.5f, 0},
    {"RPD", 12, 9, T::SubmachineGun, 25.5f, 40, 6, 60, 320, 2, 250000},
    {"QBU88", 13, 11, T::SniperRifle, 24, 400, 1, 10, 45, 1, 250000},
    {"HK121", 14, 12, T::SubmachineGun, 26.6f, 80, 6, 90, 448, 2, 305000},
    {"M134", 15, 13, T::SubmachineGun, 28.5f, 100, 6, 130, 544, 2, 460000},
    {"M134 GOLD", 16, 17, T::SubmachineGun, 27.8f, 110, 6, 150, 590, 2, 460000},
    {"RPG", 17, 14, T::SniperRifle, 30, 2000, 1, 1, 30, 1, 500000},
};

void ExpectRow(const Weapon& w, const Row& r) {
    // The trace adds the row's name to each failure below, since the same checks run for all the
    // weapons.
    SCOPED_TRACE(r.name);
    EXPECT_EQ(w.name, r.name);
    EXPECT_EQ(w.ID, r.id);
    EXPECT_EQ(w.weaponID, r.weaponId);
    EXPECT_EQ(w.weaponType, r.type);
    EXPECT_FLOAT_EQ(w.recoil, r.recoil);
    EXPECT_EQ(w.damage, r.damage);
    EXPECT_EQ(w.fireRate, r.fireRate);
    EXPECT_EQ(w.clipSize, r.clipSize);
    EXPECT_EQ(w.ammo, r.ammo);
    EXPECT_FLOAT_EQ(w.reload, r.reload);
    EXPECT_EQ(w.coin, r.coin);
}

// Collects the stored ownership keys as "key=value" texts, so one comparison catches a missing
// flag, a wrong value and an extra flag. The result follows the order of Keys(), and the expected
// lists are written in that order.
std::vector<std::string> OwnedFlags(MemoryPreferences& prefs) {
    std::vector<std::string> owned;
    for (const auto& key : prefs.Keys())
        if (key.starts_with("WeaponUnLock")) owned.push_back(key + "=" + std::to_string(prefs.GetInt(key, -1)));
    return owned;
}

class WeaponTableTest : public FoundationTest {};

TEST_F(WeaponTableTest, FirstLayoutRowByRow) {
    const auto& weapons = Configure::Weapons();
    ASSERT_EQ(weapons.size(), static_cast<size_t>(kWeaponCount));
    for (int i = 0; i < kWeaponCount; ++i) ExpectRow(weapons[static_cast<size_t>(i)], kFirstLayout[i]);
}

TEST_F(WeaponTableTest, FreshBuildOwnsRowsZeroAndOneAndFixesTheLayout) {
    // Called for its side effect: the first call builds the table and stores the layout and the
    // two owned flags.
    Configure::Weapons();
    EXPECT_EQ(StoredInt("playerTypeWeapon"), 0);
    EXPECT_EQ(OwnedFlags(world.Preferences()), (std::vector<std::string>{"WeaponUnLock0=1", "WeaponUnLock1=1"}));
    EXPECT_TRUE(Configure::Weapons()[0].UnLock());
    EXPECT_TRUE(Configure::Weapons()[1].UnLock());
    EXPECT_FALSE(Configure::Weapons()[2].UnLock());
}

TEST_F(WeaponTableTest, BuiltOncePerProcess) {
    const Weapon* first = &Configure::Weapons()[0];
    // Both changes would show after a rebuild: the deleted flag would be written again and row 1
    // would become the MP5. The unchanged address shows that the same rows are still in use.
    world.Preferences().DeleteKey("WeaponUnLock0");
    world.Preferences().SetInt("playerTypeWeapon", 1);
    EXPECT_EQ(&Configure::Weapons()[0], first);
    EXPECT_FALSE(world.Preferences().HasKey("WeaponUnLock0"));
    EXPECT_EQ(Configure::Weapons()[1].name, "M4A1");
}

TEST_F(WeaponTableTest, SecondLayoutSwapsRowsOneAndThreeAndOwnsTheMp5) {
    world.Preferences().SetInt("playerTypeWeapon", 1);
    const auto& weapons = Configure::Weapons();
    for (int i = 0; i < kWeaponCount; ++i) {
        if (i == 1 || i == 3) continue;
        ExpectRow(weapons[static_cast<size_t>(i)], kFirstLayout[i]);
    }
    // The MP5 moves to row 1 with its ID 3 and weapon ID 10 unchanged, but its recoil is 17
    // instead of 18 and it costs nothing. The M4A1 takes over the price of 45000 in row 3.
    ExpectRow(weapons[1], {"MP5", 3, 10, T::SubmachineGun, 17, 50, 4, 20, 180, 1.5f, 0});
    ExpectRow(weapons[3], {"M4A1", 1, 1, T::AutomaticRifle, 27.3f, 40, 4, 20, 160, 1.5f, 45000});
    // Rows 0 and 1 are owned, so the flags are those of CZ83 and MP5.
    EXPECT_EQ(OwnedFlags(world.Preferences()), (std::vector<std::string>{"WeaponUnLock0=1", "WeaponUnLock10=1"}));
}

TEST_F(WeaponTableTest, OwnedFlagUsesWeaponIdNotRowAndCountsOnlyOne) {
    const Weapon& mp5 = Configure::Weapons()[3];
    // The MP5 is in row 3 but has weapon ID 10, so the key is WeaponUnLock10. The setter works on
    // a const weapon because the flag lives in the preferences.
    mp5.SetUnLock(1);
    EXPECT_EQ(StoredInt("WeaponUnLock10"), 1);
    EXPECT_FALSE(world.Preferences().HasKey("WeaponUnLock3"));
    EXPECT_TRUE(mp5.UnLock());
    // Ownership means exactly 1, so a stored 2 reads as locked.
    mp5.SetUnLock(2);
    EXPECT_FALSE(mp5.UnLock());
}

}  // namespace
