// Configure: the player profile. A static class over the preferences (platform/prefs): every
// getter reads its key when it is called and every setter writes at once, so there is no copy
// in memory and nothing to save. It also holds the weapon table and the level tree (each built
// once per process on first use) and the selection of the level being played (not stored).
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/game_mode.h"
#include "foundation/game_mode_vk.h"
#include "foundation/weapon.h"

class Configure {
public:
    Configure() = delete;

    // --- stored player values ------------------------------------------------------------------
    // Getters marked "written" store their default when the key is missing, then read it back.
    static int Coin();  // "Coin", 1000, written
    static void SetCoin(int value);
    static int CurWeapon();  // "CurWeapon", 1, written: a weapon-table row (see CurrentWeapon)
    static void SetCurWeapon(int value);
    static int GrenadeNum();  // "GrenadeNum", 5, written
    static void SetGrenadeNum(int value);
    static int MedkitNum();  // "MedkitNum", 3, written
    static void SetMedkitNum(int value);
    static float Sensitivity();  // "Sensitivity", 0.25, written
    static void SetSensitivity(float value);

    // Switches, stored inverted: 0 (or a missing key) is on, 1 is off. Defaults are not written.
    static bool Music();  // "MyMusic"
    static void SetMusic(bool on);
    static bool Sound();  // "MySound"
    static void SetSound(bool on);
    static bool AutoAim();  // "AutoAim"
    static void SetAutoAim(bool on);

    // Talent levels, 0 when missing (not written).
    static int Reload();
    static void SetReload(int value);
    static int GoldUpGrade();
    static void SetGoldUpGrade(int value);
    static int ClipSize();
    static void SetClipSize(int value);
    static int Robust();
    static void SetRobust(int value);
    static int FireRate();
    static void SetFireRate(int value);
    static int Damage();
    static void SetDamage(int value);

    // Rewarded advertisements still needed to open a mode; 2 when missing (not written). A value
    // of 0 or less first opens the mode's chapter 0 and its level 0, then is stored.
    static int UnlockBombNum();
    static void SetUnlockBombNum(int value);
    static int UnlockHostileNum();
    static void SetUnlockHostileNum(int value);

    static std::string LastDay();  // "LastDay", "" (not written)
    static void SetLastDay(const std::string& value);
    static int LoginDays();  // "LoginDays", 0
    static void SetLoginDays(int value);
    // "PlayerName": on the first read "Player" + a random integer in [1200, 9999), written.
    static std::string PlayerName();
    static void SetPlayerName(const std::string& value);
    static int KillNum();  // "KillNum", 0
    static void SetKillNum(int value);
    static int HeadshootNum();  // "HeadshootNum", 0
    static void SetHeadshootNum(int value);
    static int RateNum();  // "rateNum", 0
    static void SetRateNum(int value);
    static bool IsRate();  // "isRate": true only when the stored integer is 1
    static void SetIsRate(bool rated);
    static int PlayerType();  // "playerType", 0: non-zero swaps common-mode chapters 0 and 2
    static void SetPlayerType(int value);
    static int PlayerTypeWeapon();  // "playerTypeWeapon", 0: non-zero selects the second weapon layout
    static void SetPlayerTypeWeapon(int value);

    // Sum of the six talent levels (saturating).
    static int TalentLv();
    // 3000, plus a tenth of the running price (integer division) per talent level; it saturates
    // at the largest int instead of overflowing.
    static int UpGradePrice();

    // --- weapon table --------------------------------------------------------------------------
    // Built on the first call of the process (writes "playerTypeWeapon" = 0 when missing, then
    // owns rows 0 and 1); later calls return the same rows without touching the preferences.
    static const std::vector<Weapon>& Weapons();
    // `row` when it names a table row; otherwise the CurWeapon default (row 1), with a log line.
    static int CheckedWeaponRow(int row);
    // The row of CurWeapon, range-checked.
    static const Weapon& CurrentWeapon();

    // --- level tree ----------------------------------------------------------------------------
    // Built on the first call of the process: CommonMode 6 x 30, BombMode 2 x 50, HostageMode
    // 2 x 50; then every CommonMode chapter and CommonMode chapter 0 level 0 are opened.
    static const std::map<GameMode, GameModeVk>& AllLevels();
    // nullptr when the mode, chapter or level is not in the tree.
    static const ChapterVk* FindChapter(GameMode mode, int chapter);
    static const LevelVk* FindLevel(GameMode mode, int chapter, int level);

    // --- the level being played (not stored; CommonMode, 0, 0 at process start) ---------------
    static GameMode CurGameMode();
    static void SetCurGameMode(GameMode mode);
    static int CurChapter();
    static void SetCurChapter(int chapter);
    static int CurLevel();
    static void SetCurLevel(int level);

    // Forgets the built tables and the selection, as at process start (tests).
    static void ResetProcessState();
};
