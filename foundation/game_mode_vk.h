// GameModeVk: one game mode of the level tree with its chapters in order.
#pragma once

#include <vector>

#include "foundation/chapter_vk.h"

class GameModeVk {
public:
    // Creates chapterCount chapters of levelCount levels each, numbered from 0.
    GameModeVk(GameMode mode, int chapterCount, int levelCount) : gameMode(mode) {
        for (int c = 0; c < chapterCount; ++c) chapterList.emplace_back(mode, c, levelCount);
    }

    GameMode gameMode;
    std::vector<ChapterVk> chapterList;
};
