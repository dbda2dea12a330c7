// The player profile's key table: defaults, which getters write their default, the inverted
// switches, flags compared with 1, the mode-unlock side effects and the computed prices.
#include <climits>

#include "foundation/configure.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

// Checks the static getters and setters of Configure against the preference store beneath them,
// mostly by changing one side and reading the other. Tables of key names and function pointers let
// one loop apply the same rule to many keys, with a trace naming the key that failed. In the
// integer table `def` is the value read from a missing key, and `written` says whether that read
// also stores it. Because a getter may write, the order of reads and store checks matters
// throughout. The later tests cover values that are computed, drawn at random or kept outside the
// store.
struct IntKey {
    const char* key;
    int (*get)();
    void (*set)(int);
    int def;
    bool written;
};

// Only the first four rows, Coin to MedkitNum, store their default when read; for the rest a read
// must leave the key missing. A new integer key is covered by adding its row.
const IntKey kIntKeys[] = {
    {"Coin", Configure::Coin, Configure::SetCoin, 1000, true},
    {"CurWeapon", Configure::CurWeapon, Configure::SetCurWeapon, 1, true},
    {"GrenadeNum", Configure::GrenadeNum, Configure::SetGrenadeNum, 5, true},
    {"MedkitNum", Configure::MedkitNum, Configure::SetMedkitNum, 3, true},
    {"Reload", Configure::Reload, Configure::SetReload, 0, false},
    {"GoldUpGrade", Configure::GoldUpGrade, Configure::SetGoldUpGrade, 0, false},
    {"ClipSize", Configure::ClipSize, Configure::SetClipSize, 0, false},
    {"Robust", Configure::Robust, Configure::SetRobust, 0, false},
    {"FireRate", Configure::FireRate, Configure::SetFireRate, 0, false},
    {"Damage", Configure::Damage, Configure::SetDamage, 0, false},
    {"UnlockBombNum", Configure::UnlockBombNum, Configure::SetUnlockBombNum, 2, false},
    {"UnlockHostileNum", Configure::UnlockHostileNum, Configure::SetUnlockHostileNum, 2, false},
    {"LoginDays", Configure::LoginDays, Configure::SetLoginDays, 0, false},
    {"KillNum", Configure::KillNum, Configure::SetKillNum, 0, false},
    {"HeadshootNum", Configure::HeadshootNum, Configure::SetHeadshootNum, 0, false},
    {"rateNum", Configure::RateNum, Configure::SetRateNum, 0, false},
    {"playerType", Configure::PlayerType, Configure::SetPlayerType, 0, false},
    {"playerTypeWeapon", Configure::PlayerTypeWeapon, Configure::SetPlayerTypeWeapon, 0, false},
};

// Needs no default field, as the switches share one rule: a missing key reads as on.
struct Switch {
    const char* key;
    bool (*get)();
    void (*set)(bool);
};
const Switch kSwitches[] = {
    {"MyMusic", Configure::Music, Configure::SetMusic},
    {"MySound", Configure::Sound, Configure::SetSound},
    {"AutoAim", Configure::AutoAim, Configure::SetAutoAim},
};

class ConfigureTest : public FoundationTest {};

TEST_F(ConfigureTest, IntKeysGiveTheirDefaultAndWriteItOnlyWhenMarkedWritten) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        // Has to come before the store check, because this read is what writes the default.
        EXPECT_EQ(k.get(), k.def);
        if (k.written) EXPECT_EQ(StoredInt(k.key), k.def);
        else EXPECT_FALSE(world.Preferences().HasKey(k.key));
    }
}

TEST_F(ConfigureTest, IntKeysReadTheStoreAtEachCallAndSettersWriteExactlyTheValue) {
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        // Writes past the setter, so a getter that kept an earlier value would be caught; 77 is no
        // key's default.
        world.Preferences().SetInt(k.key, 77);
        EXPECT_EQ(k.get(), 77);
        k.set(-3);  // no setter clamps
        EXPECT_EQ(StoredInt(k.key), -3);
    }
}

TEST_F(ConfigureTest, SensitivityWritesItsFloatDefault) {
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 0.25f);
    auto stored = world.Preferences().Peek("Sensitivity");
    // Checks the stored type as well as its presence, since `std::get` would throw on anything but
    // a float.
    ASSERT_TRUE(stored && std::holds_alternative<float>(*stored));
    EXPECT_FLOAT_EQ(std::get<float>(*stored), 0.25f);
    Configure::SetSensitivity(0.8f);
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 0.8f);
}

TEST_F(ConfigureTest, SwitchesAreStoredInvertedAndOnWhenMissing) {
    for (const Switch& s : kSwitches) {
        SCOPED_TRACE(s.key);
        EXPECT_TRUE(s.get());
        EXPECT_FALSE(world.Preferences().HasKey(s.key));
        s.set(false);
        // Off is stored as 1, so that 0 means on, the same as a missing key.
        EXPECT_EQ(StoredInt(s.key), 1);
        EXPECT_FALSE(s.get());
        s.set(true);
        EXPECT_EQ(StoredInt(s.key), 0);
        EXPECT_TRUE(s.get());
        world.Preferences().SetInt(s.key, 2);  // only 0 is on
        EXPECT_FALSE(s.get());
    }
}

TEST_F(ConfigureTest, IsRateIsTrueOnlyForOne) {
    EXPECT_FALSE(Configure::IsRate());
    // A value that is neither 0 nor 1 counts as false here, whereas in the switches above 2 means
    // off because it is not 0.
    world.Preferences().SetInt("isRate", 2);
    EXPECT_FALSE(Configure::IsRate());
    Configure::SetIsRate(true);
    EXPECT_EQ(StoredInt("isRate"), 1);
    EXPECT_TRUE(Configure::IsRate());
}

TEST_F(ConfigureTest, StringKeys) {
    EXPECT_EQ(Configure::LastDay(), "");
    EXPECT_FALSE(world.Preferences().HasKey("LastDay"));
    Configure::SetLastDay("2024315");
    EXPECT_EQ(Configure::LastDay(), "2024315");

    // The drawn 4321 becomes the end of the name, which the first read also stores.
    world.SetRandomSequence({}, {4321});
    const std::string first = Configure::PlayerName();
    EXPECT_EQ(first, "Player4321");
    world.SetRandomSequence({}, {1500});  // a second draw would change the name
    EXPECT_EQ(Configure::PlayerName(), first);
    EXPECT_EQ(world.Preferences().GetString("PlayerName"), first);
    Configure::SetPlayerName("Ghost");
    EXPECT_EQ(Configure::PlayerName(), "Ghost");
}

TEST_F(ConfigureTest, PlayerNameNumberStaysInItsRange) {
    // One draw below the range, one on each of its ends and one above it.
    for (int drawn : {0, 1200, 9998, 20000}) {
        // Without this the getter would return the name stored in the previous round and draw
        // nothing.
        world.Preferences().DeleteKey("PlayerName");
        world.SetRandomSequence({}, {drawn});
        // Skips the six letters of "Player" to leave the digits.
        const int number = std::stoi(Configure::PlayerName().substr(6));
        EXPECT_GE(number, 1200);
        EXPECT_LE(number, 9998);
    }
}

// Ties a mode to the setter of its countdown and to the key that countdown is stored under.
struct ModeUnlock {
    GameMode mode;
    void (*set)(int);
    const char* key;
};

TEST_F(ConfigureTest, CountingAModeDownToZeroOpensItsFirstChapterAndLevel) {
    for (ModeUnlock m : {ModeUnlock{GameMode::BombMode, Configure::SetUnlockBombNum, "UnlockBombNum"},
                         ModeUnlock{GameMode::HostageMode, Configure::SetUnlockHostileNum, "UnlockHostileNum"}}) {
        SCOPED_TRACE(m.key);
        // Fetched once and read again after each set, so the unlocking has to show through the
        // same pointer.
        const ChapterVk* chapter = Configure::FindChapter(m.mode, 0);
        ASSERT_NE(chapter, nullptr);
        m.set(1);
        EXPECT_FALSE(chapter->UnLock());
        // -1 means that the chapter has no level to play yet; once the count reaches 0 this
        // becomes level 0.
        EXPECT_EQ(chapter->NextLevel(), -1);
        m.set(0);
        EXPECT_EQ(StoredInt(m.key), 0);
        EXPECT_TRUE(chapter->UnLock());
        EXPECT_EQ(chapter->NextLevel(), 0);
        // Only the first chapter opens with the mode.
        EXPECT_FALSE(Configure::FindChapter(m.mode, 1)->UnLock());
    }
}

TEST_F(ConfigureTest, TalentSumAndUpgradePrice) {
    EXPECT_EQ(Configure::TalentLv(), 0);
    EXPECT_EQ(Configure::UpGradePrice(), 3000);
    Configure::SetReload(1);
    EXPECT_EQ(Configure::UpGradePrice(), 3300);
    Configure::SetDamage(1);
    Configure::SetRobust(1);
    EXPECT_EQ(Configure::TalentLv(), 3);
    // Each level adds a tenth to the price before it: 3000 × 1.1 × 1.1 × 1.1 = 3993 at level 3.
    EXPECT_EQ(Configure::UpGradePrice(), 3993);
    Configure::SetClipSize(2);
    // Level 5, as the clip size adds 2 to the earlier 3: 3000 × 1.1^5 is 4831.53, and the fraction
    // is dropped, not rounded up.
    EXPECT_EQ(Configure::UpGradePrice(), 4831);
}

TEST_F(ConfigureTest, CorruptTalentLevelsSaturateInsteadOfOverflowing) {
    // Two talents at the limit make a sum that no int can hold; it must stay at INT_MAX, and so
    // must the price.
    Configure::SetDamage(INT_MAX);
    Configure::SetFireRate(INT_MAX);
    EXPECT_EQ(Configure::TalentLv(), INT_MAX);
    EXPECT_EQ(Configure::UpGradePrice(), INT_MAX);
    Configure::SetDamage(INT_MIN);
    Configure::SetFireRate(INT_MIN);
    EXPECT_EQ(Configure::TalentLv(), INT_MIN);
    // A negative level does not lower the price below its starting value.
    EXPECT_EQ(Configure::UpGradePrice(), 3000);
}

TEST_F(ConfigureTest, CurrentWeaponFallsBackToRowOneForAStoredRowOutsideTheTable) {
    Configure::SetCurWeapon(5);
    EXPECT_EQ(Configure::CurrentWeapon().name, "AWM");
    for (int bad : {18, -1, INT_MAX}) {
        Configure::SetCurWeapon(bad);
        // Row 1 is also the default of CurWeapon, so a bad row gives the same weapon as a fresh
        // profile.
        EXPECT_EQ(Configure::CurrentWeapon().name, "M4A1");
        EXPECT_EQ(Configure::CurWeapon(), bad);  // the stored value is not changed
    }
    EXPECT_TRUE(world.Logs().Contains("weapon row 18 is not in the weapon table"));
}

TEST_F(ConfigureTest, SelectionStartsAtTheFirstCommonLevelAndIsNotStored) {
    EXPECT_EQ(Configure::CurGameMode(), GameMode::CommonMode);
    EXPECT_EQ(Configure::CurChapter(), 0);
    EXPECT_EQ(Configure::CurLevel(), 0);
    // Counted after the three reads and before the setters, so any key a setter stored would show
    // as a difference.
    const size_t keys = world.Preferences().Keys().size();
    Configure::SetCurGameMode(GameMode::HostageMode);
    Configure::SetCurChapter(1);
    Configure::SetCurLevel(49);
    EXPECT_EQ(world.Preferences().Keys().size(), keys);
    // The selection lasts until this reset, which brings the mode back to its starting value.
    Configure::ResetProcessState();
    EXPECT_EQ(Configure::CurGameMode(), GameMode::CommonMode);
}

}  // namespace
