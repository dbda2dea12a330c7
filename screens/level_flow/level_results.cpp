// LevelResults: the source slot.
#include "screens/level_flow/level_results.h"

#include "missions/level/game_controller.h"

std::function<std::optional<LevelResults>()>& LevelResults::Source() {
    static std::function<std::optional<LevelResults>()> f;
    return f;
}

std::optional<LevelResults> LevelResults::FromController() {
    const GameController* c = GameController::Instance();
    if (!c) return std::nullopt;
    LevelResults r;
    r.killNum = c->killNum();
    r.killReward = c->killReward();
    r.headShootNum = c->headShootNum;
    r.headShootReward = c->headShootReward();
    r.coinNum = c->coinNum;
    r.coinReward = c->coinReward();
    r.rescueNum = c->rescueNum();
    r.rescueReward = c->rescueReward();
    r.removalNum = c->removalNum();
    r.removalReward = c->removalReward();
    r.gameTime = c->gameTime;
    r.timeBackReward = c->timeBackReward();
    r.totalReward = c->totalReward();
    r.extraReward = c->extraReward();
    r.gameMode = c->gameMode;
    return r;
}
