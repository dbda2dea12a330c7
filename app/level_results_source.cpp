// LinkLevelResults: the level controller's read-outs as the results screen's figures.
#include "app/level_results_source.h"

#include "missions/level/game_controller.h"
#include "screens/level_flow/level_results.h"

// Installs a function that looks the controller up afresh at each call, so linking once, even
// before a level exists, is enough. Each call fills a new result from the controller's state at
// that moment.
void LinkLevelResults() {
    LevelResults::Source() = []() -> std::optional<LevelResults> {
        const GameController* gc = GameController::Instance();
        // With no controller the answer is empty, which differs from a result full of zeros.
        if (!gc) return std::nullopt;
        LevelResults r;
        r.killNum = gc->killNum();
        r.killReward = gc->killReward();
        r.headShootNum = gc->headShootNum;
        r.headShootReward = gc->headShootReward();
        r.coinNum = gc->coinNum;
        r.coinReward = gc->coinReward();
        r.rescueNum = gc->rescueNum();
        r.rescueReward = gc->rescueReward();
        r.removalNum = gc->removalNum();
        r.removalReward = gc->removalReward();
        r.gameTime = gc->gameTime;
        r.timeBackReward = gc->timeBackReward();
        // Taken from the controller, not summed from the rewards above.
        r.totalReward = gc->totalReward();
        r.extraReward = gc->extraReward();
        r.gameMode = gc->gameMode;
        return r;
    };
}
