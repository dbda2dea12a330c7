// Configure: profile keys, the weapon table and level tree builds, and the selection.
#include "foundation/configure.h"

#include <climits>
#include <memory>

#include "foundation/weapon_table.h"
#include "platform/core/log.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"

namespace {

// Gives the rest of the game its saved profile, through Prefs, and holds in one process-wide state
// what is not saved: the weapon table, the level tree and the current selection. Weapons and
// AllLevels build their data on first request and write opening flags to the preferences as they
// do, so the preferences backend must be in place before either is called. FindChapter, FindLevel
// and CheckedWeaponRow are the range-checked ways into that data.
struct ProcessState {
    std::unique_ptr<std::vector<Weapon>> weapons;
    std::unique_ptr<std::map<GameMode, GameModeVk>> allLevels;
    GameMode curGameMode = GameMode::CommonMode;
    int curChapter = 0;
    int curLevel = 0;
};
ProcessState& State() {
    static ProcessState s;
    return s;
}

// Reading has a side effect: a missing key is stored with its default, so the first Coin call on a
// fresh profile writes 1000.
int WrittenInt(const char* key, int def) {
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, def);
    return Prefs::GetInt(key, def);
}
float WrittenFloat(const char* key, float def) {
    if (!Prefs::HasKey(key)) Prefs::SetFloat(key, def);
    return Prefs::GetFloat(key, def);
}
// The stored value means "off": SetMusic(false) writes 1, and a missing key reads as 0, so a
// switch starts on.
bool InvertedSwitch(const char* key) { return Prefs::GetInt(key, 0) == 0; }
void SetInvertedSwitch(const char* key, bool on) { Prefs::SetInt(key, on ? 0 : 1); }

void OpenModeStart(GameMode mode) {
    if (const LevelVk* level = Configure::FindLevel(mode, 0, 0)) {
        // Needs no null check of its own, because FindLevel finds a level only through an existing
        // chapter.
        Configure::FindChapter(mode, 0)->SetUnLock(true);
        level->SetUnLock(true);
    }
}

}  // namespace

int Configure::Coin() { return WrittenInt("Coin", 1000); }
void Configure::SetCoin(int value) { Prefs::SetInt("Coin", value); }
int Configure::CurWeapon() { return WrittenInt("CurWeapon", 1); }
void Configure::SetCurWeapon(int value) { Prefs::SetInt("CurWeapon", value); }
int Configure::GrenadeNum() { return WrittenInt("GrenadeNum", 5); }
void Configure::SetGrenadeNum(int value) { Prefs::SetInt("GrenadeNum", value); }
int Configure::MedkitNum() { return WrittenInt("MedkitNum", 3); }
void Configure::SetMedkitNum(int value) { Prefs::SetInt("MedkitNum", value); }
float Configure::Sensitivity() { return WrittenFloat("Sensitivity", 0.25f); }
void Configure::SetSensitivity(float value) { Prefs::SetFloat("Sensitivity", value); }

bool Configure::Music() { return InvertedSwitch("MyMusic"); }
void Configure::SetMusic(bool on) { SetInvertedSwitch("MyMusic", on); }
bool Configure::Sound() { return InvertedSwitch("MySound"); }
void Configure::SetSound(bool on) { SetInvertedSwitch("MySound", on); }
bool Configure::AutoAim() { return InvertedSwitch("AutoAim"); }
void Configure::SetAutoAim(bool on) { SetInvertedSwitch("AutoAim", on); }

int Configure::Reload() { return Prefs::GetInt("Reload", 0); }
void Configure::SetReload(int value) { Prefs::SetInt("Reload", value); }
int Configure::GoldUpGrade() { return Prefs::GetInt("GoldUpGrade", 0); }
void Configure::SetGoldUpGrade(int value) { Prefs::SetInt("GoldUpGrade", value); }
int Configure::ClipSize() { return Prefs::GetInt("ClipSize", 0); }
void Configure::SetClipSize(int value) { Prefs::SetInt("ClipSize", value); }
int Configure::Robust() { return Prefs::GetInt("Robust", 0); }
void Configure::SetRobust(int value) { Prefs::SetInt("Robust", value); }
int Configure::FireRate() { return Prefs::GetInt("FireRate", 0); }
void Configure::SetFireRate(int value) { Prefs::SetInt("FireRate", value); }
int Configure::Damage() { return Prefs::GetInt("Damage", 0); }
void Configure::SetDamage(int value) { Prefs::SetInt("Damage", value); }

int Configure::UnlockBombNum() { return Prefs::GetInt("UnlockBombNum", 2); }
void Configure::SetUnlockBombNum(int value) {
    // Going from 2 to 1 opens nothing; going from 1 to 0 opens the mode's first chapter and level.
    // A larger value set later does not close them again.
    if (value <= 0) OpenModeStart(GameMode::BombMode);
    Prefs::SetInt("UnlockBombNum", value);
}
int Configure::UnlockHostileNum() { return Prefs::GetInt("UnlockHostileNum", 2); }
void Configure::SetUnlockHostileNum(int value) {
    if (value <= 0) OpenModeStart(GameMode::HostageMode);
    Prefs::SetInt("UnlockHostileNum", value);
}

std::string Configure::LastDay() { return Prefs::GetString("LastDay", ""); }
void Configure::SetLastDay(const std::string& value) { Prefs::SetString("LastDay", value); }
int Configure::LoginDays() { return Prefs::GetInt("LoginDays", 0); }
void Configure::SetLoginDays(int value) { Prefs::SetInt("LoginDays", value); }

std::string Configure::PlayerName() {
    // The random name is stored at once, so later calls return the same one.
    if (!Prefs::HasKey("PlayerName"))
        Prefs::SetString("PlayerName", "Player" + std::to_string(Random::Range(1200, 9999)));
    return Prefs::GetString("PlayerName", "Player");
}
void Configure::SetPlayerName(const std::string& value) { Prefs::SetString("PlayerName", value); }

int Configure::KillNum() { return Prefs::GetInt("KillNum", 0); }
void Configure::SetKillNum(int value) { Prefs::SetInt("KillNum", value); }
int Configure::HeadshootNum() { return Prefs::GetInt("HeadshootNum", 0); }
void Configure::SetHeadshootNum(int value) { Prefs::SetInt("HeadshootNum", value); }
// Key strings are the format of saved profiles, including their mixed capitalisation; changing one
// makes existing profiles read the default.
int Configure::RateNum() { return Prefs::GetInt("rateNum", 0); }
void Configure::SetRateNum(int value) { Prefs::SetInt("rateNum", value); }
bool Configure::IsRate() { return Prefs::GetInt("isRate", 0) == 1; }
void Configure::SetIsRate(bool rated) { Prefs::SetInt("isRate", rated ? 1 : 0); }
int Configure::PlayerType() { return Prefs::GetInt("playerType", 0); }
void Configure::SetPlayerType(int value) { Prefs::SetInt("playerType", value); }
int Configure::PlayerTypeWeapon() { return Prefs::GetInt("playerTypeWeapon", 0); }
void Configure::SetPlayerTypeWeapon(int value) { Prefs::SetInt("playerTypeWeapon", value); }

int Configure::TalentLv() {
    // Added as long long because the six stored values have no limit here and their int sum could
    // overflow; the result is then clamped to the int range.
    long long sum = static_cast<long long>(Reload()) + GoldUpGrade() + ClipSize() + Robust() + FireRate() + Damage();
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int Configure::UpGradePrice() {
    const int steps = TalentLv();
    int price = 3000;
    // Each talent level adds a tenth, rounded down: 3000, 3300, 3630, 3993, then 4392, as 3993 /
    // 10 is 399. A negative level total skips the loop and costs 3000.
    for (int i = 0; i < steps; ++i) {
        const int add = price / 10;
        // Tested before adding, since signed overflow is undefined. Returning here also ends the
        // loop early for very large totals.
        if (price > INT_MAX - add) return INT_MAX;
        price += add;
    }
    return price;
}

const std::vector<Weapon>& Configure::Weapons() {
    ProcessState& s = State();
    if (!s.weapons) {
        if (!Prefs::HasKey("playerTypeWeapon")) Prefs::SetInt("playerTypeWeapon", 0);
        // The player type is read only when the table is built, so a later SetPlayerTypeWeapon has
        // no effect on it until ResetProcessState.
        s.weapons = std::make_unique<std::vector<Weapon>>(BuildWeaponTable(PlayerTypeWeapon() != 0));
        (*s.weapons)[0].SetUnLock(1);
        (*s.weapons)[1].SetUnLock(1);
    }
    return *s.weapons;
}

int Configure::CheckedWeaponRow(int row) {
    if (row >= 0 && row < static_cast<int>(Weapons().size())) return row;
    Log::Warning("Configure: weapon row " + std::to_string(row) + " is not in the weapon table; using row 1");
    return 1;
}

// The row comes from the saved profile and may be out of range. Only the lookup falls back to row
// 1; the stored value stays, so the warning repeats on each call.
const Weapon& Configure::CurrentWeapon() { return Weapons()[static_cast<size_t>(CheckedWeaponRow(CurWeapon()))]; }

const std::map<GameMode, GameModeVk>& Configure::AllLevels() {
    ProcessState& s = State();
    if (!s.allLevels) {
        // Built aside and moved into the state at the end, so the state does not hold a tree whose
        // opening flags are still unwritten.
        auto tree = std::make_unique<std::map<GameMode, GameModeVk>>();
        tree->emplace(GameMode::CommonMode, GameModeVk(GameMode::CommonMode, 6, 30));
        tree->emplace(GameMode::BombMode, GameModeVk(GameMode::BombMode, 2, 50));
        tree->emplace(GameMode::HostageMode, GameModeVk(GameMode::HostageMode, 2, 50));
        const GameModeVk& common = tree->at(GameMode::CommonMode);
        // Written again each time the tree is built. Every common chapter is opened, but only the
        // first level of the first one; the other two modes get nothing here and wait for
        // OpenModeStart.
        for (const ChapterVk& chapter : common.chapterList) chapter.SetUnLock(true);
        common.chapterList[0].levelList[0].SetUnLock(true);
        s.allLevels = std::move(tree);
    }
    return *s.allLevels;
}

const ChapterVk* Configure::FindChapter(GameMode mode, int chapter) {
    const auto& tree = AllLevels();
    auto it = tree.find(mode);
    // The range is checked while the index is still signed, as a negative one would become huge in
    // the cast below.
    if (it == tree.end() || chapter < 0 || chapter >= static_cast<int>(it->second.chapterList.size())) return nullptr;
    return &it->second.chapterList[static_cast<size_t>(chapter)];
}

const LevelVk* Configure::FindLevel(GameMode mode, int chapter, int level) {
    const ChapterVk* c = FindChapter(mode, chapter);
    if (!c || level < 0 || level >= static_cast<int>(c->levelList.size())) return nullptr;
    // Points into the shared tree, so it stays valid until ResetProcessState.
    return &c->levelList[static_cast<size_t>(level)];
}

GameMode Configure::CurGameMode() { return State().curGameMode; }
// The selection is stored as given, without a range check, and is not saved: each process starts
// at common mode, chapter 0, level 0.
void Configure::SetCurGameMode(GameMode mode) { State().curGameMode = mode; }
int Configure::CurChapter() { return State().curChapter; }
void Configure::SetCurChapter(int chapter) { State().curChapter = chapter; }
int Configure::CurLevel() { return State().curLevel; }
void Configure::SetCurLevel(int level) { State().curLevel = level; }

// Frees the table and the tree, so references from Weapons and pointers from FindChapter or
// FindLevel must not be used afterwards. The preferences are left as they are.
void Configure::ResetProcessState() { State() = ProcessState{}; }
