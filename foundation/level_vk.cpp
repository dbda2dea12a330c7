// LevelVk: level flags in the preferences.
#include "foundation/level_vk.h"

#include "platform/prefs/preferences.h"

// Builds preference keys from the three indices and reads or writes the flags there on each call,
// so equal LevelVk objects share their flags.
std::string LevelVk::PassKey() const {
    return std::string(GameModeName(gameMode)) + "Chapter" + std::to_string(chapter) + "Level" + std::to_string(level);
}

std::string LevelVk::UnLockKey() const { return "unLock" + PassKey(); }

bool LevelVk::Pass() const { return Prefs::GetInt(PassKey(), 0) == 1; }

void LevelVk::SetPass(bool passed) const { Prefs::SetInt(PassKey(), passed ? 1 : 0); }

bool LevelVk::UnLock() const {
    const std::string key = UnLockKey();
    // The fill happens once: a level first read as closed stays closed after SetPass(true) until
    // SetUnLock(true).
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, Pass() ? 1 : 0);
    return Prefs::GetInt(key, 0) == 1;
}

void LevelVk::SetUnLock(bool open) const { Prefs::SetInt(UnLockKey(), open ? 1 : 0); }
