// LevelVk: one level of the level tree. It holds only its indices; its flags live in the
// preferences under keys built from them (mode name + "Chapter" + chapter + "Level" + level),
// and no property caches a value.
#pragma once

#include <string>

#include "foundation/game_mode.h"

class LevelVk {
public:
    LevelVk(GameMode mode, int chapterIndex, int levelIndex)
        : gameMode(mode), chapter(chapterIndex), level(levelIndex) {}

    GameMode gameMode;
    int chapter;  // 0-based
    int level;    // 0-based

    // Passed: the stored integer under PassKey() equals 1.
    bool Pass() const;
    void SetPass(bool passed) const;
    // Open. A missing key is first filled with the current Pass() value (1 or 0), so a level
    // that was passed also reads as open.
    bool UnLock() const;
    void SetUnLock(bool open) const;

    std::string PassKey() const;    // e.g. "BombModeChapter1Level19"
    std::string UnLockKey() const;  // e.g. "unLockHostageModeChapter0Level0"
};
