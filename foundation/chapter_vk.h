// ChapterVk: one chapter of a game mode with its levels in order. Its open flag lives in the
// preferences under mode name + "Chapter" + chapter; the derived values read the levels' flags
// each time they are asked for.
#pragma once

#include <string>
#include <vector>

#include "foundation/level_vk.h"

class ChapterVk {
public:
    // Creates levelCount levels numbered from 0.
    ChapterVk(GameMode mode, int chapterIndex, int levelCount);

    GameMode gameMode;
    int chapter;  // 0-based
    std::vector<LevelVk> levelList;

    bool UnLock() const;
    void SetUnLock(bool open) const;
    std::string UnLockKey() const;  // e.g. "CommonModeChapter0"

    // The highest open level, tested from the last level down (each test may write the level's
    // missing open key); -1 when no level is open.
    int NextLevel() const;
    // Passed levels over the level count; 0 for a chapter without levels.
    float Completion() const;
};
