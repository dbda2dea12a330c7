// LevelResults: the figures of the level that just ended, as the level controller reads them
// out for the results screen. The screen never computes a reward itself. Until a source is set
// (the level controller's read-out), Current() gives nothing and the results show zeros.
#pragma once

#include <functional>
#include <optional>

#include "foundation/game_mode.h"

struct LevelResults {
    int killNum = 0, killReward = 0;
    int headShootNum = 0, headShootReward = 0;
    int coinNum = 0, coinReward = 0;
    int rescueNum = 0, rescueReward = 0;
    int removalNum = 0, removalReward = 0;
    float gameTime = 0;
    int timeBackReward = 0;  // latched by the controller when the level was won
    int totalReward = 0;
    int extraReward = 0;
    GameMode gameMode = GameMode::CommonMode;

    static std::function<std::optional<LevelResults>()>& Source();
    static std::optional<LevelResults> Current() { return Source() ? Source()() : std::nullopt; }
};
