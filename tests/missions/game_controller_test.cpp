// The level controller on the test level with scripted spawn attempts: counts by mode and
// level, spawning and its refusals, kills, targets, the win with its flags and rewards, the
// failure with its one revive.
#include <deque>

#include "kit/player/fps_player.h"
#include "missions/level/bomb.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/prefs/preferences.h"
#include "tests/missions/missions_fixture.h"

namespace {

// Runs the real level controller with its three spawn attempts replaced by scripted ones, so that
// a test decides which tries succeed and can count them. Start loads the level, adds the
// controller, installs the attempts and then steps once; they must be in place before that step,
// because the first spawns happen in it. Kills, defusals, rescues and revives reach the controller
// through the event bus. Outcomes are read from its fields, the recorded events and the stored
// preferences. Tests that start several levels reset the spawners and destroy the old controller
// between rounds.
class GameControllerTest : public MissionsTest {
protected:
    // Spawn attempts that succeed unless the next scripted answer says no; each try's id is kept.
    struct Spawner {
        std::deque<bool> answers;
        std::vector<int> ids;
        int made = 0;
    };

    GameController* Start(GameMode mode, int chapter, int level) {
        LoadLevel(mode, chapter, level, false);
        RecordLevelEvents();
        GameController* gc = AddController();
        gc->createEnemy = Attempt(enemies, "Enemy");
        gc->createBomb = Attempt(bombs, "Bomb");
        gc->createHostage = Attempt(hostages, "Hostage");
        world.Step();
        return gc;
    }

    GameController::SpawnAttempt Attempt(Spawner& s, std::string name) {
        return [this, &s, name](int id, const std::vector<Handle<Transform>>& points, Transform*, float) -> Transform* {
            // Each try is noted before its answer is known, so ids counts refused tries too while
            // made counts only the objects created.
            s.ids.push_back(id);
            const bool ok = s.answers.empty() || s.answers.front();
            if (!s.answers.empty()) s.answers.pop_front();
            // A null result tells the controller that the try failed. An answer is used up even
            // when there are no points.
            if (!ok || points.empty()) return nullptr;
            ++s.made;
            SceneObject* o = world.GetWorld().CreateObject(name + " " + std::to_string(id));
            o->GetTransform()->SetPosition(points.front()->Position());
            return o->GetTransform();
        };
    }

    // A soldier's death as the soldier reports it: off the list, then the kill on the bus.
    void Kill(GameController* gc) {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_FALSE(gc->enemyList.empty());
        Transform* t = gc->enemyList.front().Get();
        // The list has to shrink before the event goes out, because the controller tries for a
        // replacement while handling it and must already see one fewer alive.
        gc->enemyList.erase(gc->enemyList.begin());
        EventManagement::PlayEvent(EventName::ENEMY_DEATH);
        world.GetWorld().Destroy(t->Owner());
    }

    Spawner enemies, bombs, hostages;
};

TEST_F(GameControllerTest, CountsFollowModeAndLevel) {
    struct Case {
        GameMode mode;
        int level;  // 1-based
        int enemyNum, maxEnemy, targets;
    };
    // The rows fit simple whole-number steps. Kills are 3 + (level - 1) / 2, so level 20 gives 3 +
    // 9 = 12. In common mode at most 5 are alive at once; in the target modes it is 3 + level /
    // 10, and the targets are 1 + level / 10, so level 30 gives 6 and 4.
    const Case cases[] = {
        {GameMode::CommonMode, 1, 3, 3, 0},  {GameMode::CommonMode, 3, 4, 4, 0},  {GameMode::CommonMode, 9, 7, 5, 0},
        {GameMode::CommonMode, 10, 7, 5, 0}, {GameMode::CommonMode, 30, 17, 5, 0}, {GameMode::BombMode, 1, 3, 3, 1},
        {GameMode::BombMode, 9, 7, 3, 1},    {GameMode::BombMode, 10, 7, 4, 2},    {GameMode::HostageMode, 20, 12, 5, 3},
        {GameMode::BombMode, 30, 17, 6, 4},  {GameMode::HostageMode, 50, 27, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameModeName(c.mode)) + " level " + std::to_string(c.level));
        // The attempts hold references to these members, so old counts would otherwise run into
        // the next case.
        enemies = bombs = hostages = Spawner{};
        events.clear();
        GameController* gc = Start(c.mode, 0, c.level - 1);
        EXPECT_EQ(gc->enemyNum, c.enemyNum);
        EXPECT_EQ(gc->maxEnemy, c.maxEnemy);
        EXPECT_EQ(gc->bombNum + gc->hostageNum, c.targets);
        EXPECT_EQ(enemies.made, c.maxEnemy) << "all at once at the start";
        // Outside common mode the revive counts as used from the start, so none is offered there.
        EXPECT_EQ(gc->isRevive, c.mode != GameMode::CommonMode);
        EXPECT_TRUE(Saw("SHOW_KILL 0/" + std::to_string(c.enemyNum)));
        if (c.targets > 0) {
            EXPECT_TRUE(Saw("SURPLUS_TARGET 0/" + std::to_string(c.targets)));
            EXPECT_EQ(bombs.made + hostages.made, 1) << "one target at a time";
        }
        // The old controller must be gone before the next case adds its own, or both would answer
        // the same events.
        world.GetWorld().Destroy(gc->Owner());
        world.Step();
    }
}

TEST_F(GameControllerTest, CommonLevelOneIsWonByTheThirdKillWithFlagsAndLatchedBonus) {
    enemies.answers = {true, false, true, true};  // the refused try still uses up id 1
    GameController* gc = Start(GameMode::CommonMode, 0, 0);
    ASSERT_NE(Player(), nullptr) << "the player template stands at the player point";
    // Four tries fall within the single step in Start: a refused try at the start is repeated in
    // the same frame.
    EXPECT_EQ(enemies.ids, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(gc->enemyList.size(), 3u);

    Kill(gc);
    Kill(gc);
    world.Step();
    EXPECT_EQ(enemies.made, 3) << "no replacement while fewer kills remain than may be alive";
    EXPECT_TRUE(Saw("SHOW_KILL 2/3"));
    EXPECT_FALSE(gc->isGameOver);
    world.StepSeconds(1.0f);
    Kill(gc);
    world.Step();
    EXPECT_TRUE(gc->isWin);
    EXPECT_TRUE(gc->isGameOver);
    EXPECT_TRUE(Saw("SHOW_KILL 3/3"));
    EXPECT_TRUE(Saw("COROUTINE_OVER"));
    EXPECT_EQ(StoredInt("CommonModeChapter0Level0"), 1);
    EXPECT_EQ(StoredInt("unLockCommonModeChapter0Level1"), 1);
    EXPECT_FALSE(Saw("GAME_OVER_WIN"));
    // The result is held back for 2 s after the win; 1.9 s and then 0.2 s more bracket that
    // moment.
    world.StepSeconds(1.9f);
    EXPECT_FALSE(Saw("GAME_OVER_WIN"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(CountOf("GAME_OVER_WIN"), 1);
    EXPECT_TRUE(Prefs::HasKey("FirstWin_CommonMode_Chapter00_Level000"));

    // Won after one whole second: 1000 - 3; later reads give the same bonus.
    EXPECT_EQ(gc->timeBackReward(), 997);
    // Five more seconds would cost another 15 if the bonus were worked out again from a running
    // clock.
    world.StepSeconds(5.0f);
    EXPECT_EQ(gc->timeBackReward(), 997);
    EXPECT_EQ(gc->killReward(), 300);
    EXPECT_EQ(gc->totalReward(), 300 + 997);
    EXPECT_EQ(gc->extraReward(), 0) << "no gold talent";
}

TEST_F(GameControllerTest, RewardReadOuts) {
    GameController* gc = Start(GameMode::CommonMode, 0, 0);
    // Only whole seconds count: 1000 - 3 x 100 = 700, whereas rounding up to 101 would give 697.
    gc->gameTime = 100.7f;
    gc->GameOver(true);
    EXPECT_EQ(gc->timeBackReward(), 700);
    gc->isWin = false;
    EXPECT_EQ(gc->timeBackReward(), 0) << "no bonus without a win";

    // GameOver ignores calls once the game is over, so the flag is cleared to let a second win
    // through.
    gc->isGameOver = false;
    // 1000 - 3 x 334 = -2, the first whole second at which the bonus would turn negative.
    gc->gameTime = 334;
    gc->GameOver(true);
    EXPECT_EQ(gc->timeBackReward(), 0) << "never below 0";

    Configure::SetGoldUpGrade(1);
    gc->headShootNum = 14;  // 700 in all
    EXPECT_EQ(gc->totalReward(), 700);
    // One level of the gold talent adds a tenth: 14 head shots at 50 make 700, and 70 on top.
    EXPECT_EQ(gc->extraReward(), 70);
    Configure::SetGoldUpGrade(0);
    EXPECT_EQ(gc->extraReward(), 0);
}

TEST_F(GameControllerTest, ReplacementsKeepAtMostMaxAliveAndSpawnExactlyTheLevelsCount) {
    GameController* gc = Start(GameMode::CommonMode, 0, 9);  // 7 to kill, 5 at once
    EXPECT_EQ(enemies.made, 5);
    // Set after the start so that the first five spawn freely with ids 0 to 4. The replacement
    // then tries once a frame with ids 5, 6 and 7, and the last one succeeds.
    enemies.answers = {false, false, true};  // the first replacement needs three frames
    Kill(gc);
    EXPECT_EQ(enemies.ids.size(), 6u) << "the replacement's first try runs at once";
    world.Step();
    world.Step();
    EXPECT_EQ(enemies.made, 6);
    EXPECT_EQ(enemies.ids.back(), 7);
    // With the kill above these make seven. The first of them brings the seventh and last enemy;
    // the others bring no replacement.
    for (int i = 0; i < 6; ++i) {
        Kill(gc);
        world.Step();
    }
    EXPECT_EQ(enemies.made, 7);
    EXPECT_TRUE(gc->isWin);
}

TEST_F(GameControllerTest, BombLevelTenNeedsBothBombsAndEveryKillInEitherOrder) {
    for (bool bombsFirst : {true, false}) {
        SCOPED_TRACE(bombsFirst ? "bombs first" : "kills first");
        enemies = bombs = Spawner{};
        events.clear();
        GameController* gc = Start(GameMode::BombMode, 0, 9);
        EXPECT_EQ(gc->bombNum, 2);
        EXPECT_EQ(gc->maxEnemy, 4);
        ASSERT_TRUE(gc->bomb);
        // The bomb is looked up on each call, so the second call works on the second bomb. One
        // must be live when this is called.
        auto defuse = [&] {
            // The live bomb carries the component the handler finishes.
            gc->bomb->Owner()->AddComponent<Bomb>();
            EventManagement::PlayEvent(EventName::BOMB_REMOVAL);
            world.Step();
        };
        auto killAll = [&] {
            for (int i = 0; i < 7; ++i) {
                Kill(gc);
                world.Step();
            }
        };
        if (bombsFirst) {
            defuse();
            EXPECT_TRUE(Saw("SURPLUS_TARGET 1/2"));
            EXPECT_EQ(bombs.made, 2) << "the next bomb at once";
            defuse();
            EXPECT_FALSE(gc->isWin);
            EXPECT_FALSE(gc->bomb);
            EventManagement::PlayEvent(EventName::BOMB_REMOVAL);  // no live bomb: ignored
            // The event without a bomb must not take the count below 0.
            EXPECT_EQ(gc->surplusBomb, 0);
            killAll();
        } else {
            killAll();
            // All seven kills are in, but two bombs remain, so the level stays open.
            EXPECT_FALSE(gc->isWin);
            defuse();
            defuse();
        }
        EXPECT_TRUE(gc->isWin);
        EXPECT_EQ(enemies.made, 7);
        // Two defusals at 200 each.
        EXPECT_EQ(gc->removalReward(), 400);
        EXPECT_EQ(gc->totalReward(), 700 + 400) << "the bomb mode pays the defusals, not the time";
        world.GetWorld().Destroy(gc->Owner());
        world.Step();
    }
}

TEST_F(GameControllerTest, CommonDeathOffersOneReviveThenTheSecondDeathFails) {
    GameController* gc = Start(GameMode::CommonMode, 0, 0);
    ASSERT_NE(Player(), nullptr);
    KillPlayer();
    EXPECT_TRUE(gc->isGameOver);
    EXPECT_FALSE(gc->isWin);
    world.StepSeconds(1.9f);
    EXPECT_FALSE(Saw("OPEN_REVIVE"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(CountOf("OPEN_REVIVE"), 1);
    // The level is not closed yet, because the player may still revive.
    EXPECT_FALSE(Saw("COROUTINE_OVER"));

    EventManagement::PlayEvent(EventName::REVIVE);
    EXPECT_FALSE(gc->isGameOver);
    // From here the one revive counts as used, which sends the next death straight to the failure.
    EXPECT_TRUE(gc->isRevive);
    EXPECT_EQ(Player()->hitPoints, Player()->maximumHitPoints);
    world.Step();

    KillPlayer();
    EXPECT_TRUE(Saw("COROUTINE_OVER"));
    world.StepSeconds(1.9f);
    EXPECT_FALSE(Saw("GAME_OVER_FAIL"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(CountOf("GAME_OVER_FAIL"), 1);
    // Still the one offer from the first death.
    EXPECT_EQ(CountOf("OPEN_REVIVE"), 1);
    // A key that was never stored counts as not passed.
    EXPECT_FALSE(StoredInt("CommonModeChapter0Level0").value_or(0) == 1);
}

TEST_F(GameControllerTest, BombModeFailureGoesStraightToTheEnd) {
    // In this mode isRevive is already set at the start, so the failure skips the offer.
    GameController* gc = Start(GameMode::BombMode, 0, 0);
    gc->GameOver(false);
    gc->GameOver(true);  // later calls change nothing
    EXPECT_FALSE(gc->isWin);
    EXPECT_TRUE(Saw("COROUTINE_OVER"));
    world.StepSeconds(2.1f);
    EXPECT_EQ(CountOf("GAME_OVER_FAIL"), 1);
    EXPECT_FALSE(Saw("OPEN_REVIVE"));
    EXPECT_FALSE(Saw("GAME_OVER_WIN"));
}

TEST_F(GameControllerTest, WinningOpensTheNextLevelAndChapterAsTheTreeSays) {
    struct Case {
        GameMode mode;
        int chapter, level;  // 0-based
        const char* passKey;
        const char* opened;  // nullptr: nothing is opened
    };
    // Within a chapter a win opens the next level, as in the last row. Winning index 9 in common
    // mode or index 19 in bomb mode opens chapter 1 instead, and index 29 in common mode opens
    // nothing.
    const Case cases[] = {
        {GameMode::CommonMode, 0, 9, "CommonModeChapter0Level9", "CommonModeChapter1"},
        {GameMode::CommonMode, 0, 29, "CommonModeChapter0Level29", nullptr},
        {GameMode::BombMode, 0, 19, "BombModeChapter0Level19", "BombModeChapter1"},
        {GameMode::HostageMode, 1, 4, "HostageModeChapter1Level4", "unLockHostageModeChapter1Level5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passKey);
        GameController* gc = Start(c.mode, c.chapter, c.level);
        // The win is declared directly, since only what it stores matters here.
        gc->GameOver(true);
        EXPECT_EQ(StoredInt(c.passKey), 1);
        if (c.opened) {
            EXPECT_EQ(StoredInt(c.opened), 1);
        } else {
            EXPECT_FALSE(StoredInt("unLockCommonModeChapter0Level30").has_value());
        }
        world.GetWorld().Destroy(gc->Owner());
        world.Step();
    }
}

TEST_F(GameControllerTest, RefusedSpawnsAreCappedPerFrameAndGoOnNextFrame) {
    // 70 refusals outlast two full frames of 32 tries. The third frame uses up the last 6 and then
    // makes the three enemies with ids 70, 71 and 72.
    enemies.answers = std::deque<bool>(70, false);
    GameController* gc = Start(GameMode::CommonMode, 0, 0);
    EXPECT_EQ(enemies.ids.size(), 32u) << "one frame's tries";
    world.Step();
    world.Step();
    world.Step();
    EXPECT_EQ(enemies.made, 3);
    EXPECT_EQ(enemies.ids.back(), 72) << "ids grow on every try";
    EXPECT_EQ(gc->enemyList.size(), 3u);
}

TEST_F(GameControllerTest, MissingPointGroupsAreLoggedAndSpawnNothing) {
    // Start is not used here, because the point groups have to be removed before the controller is
    // added.
    LoadLevel(GameMode::HostageMode, 0, 0, false);
    for (const char* group : {"EnemyPoints", "BombPoints", "PlayerPoints"})
        world.GetWorld().DestroyImmediate(world.GetWorld().Find(group));
    GameController* gc = AddController();
    // Both attempts share this counter. It stays at 0 because without points the controller does
    // not even try.
    int tries = 0;
    gc->createEnemy = gc->createHostage = [&](int, const std::vector<Handle<Transform>>&, Transform*, float) {
        ++tries;
        return static_cast<Transform*>(nullptr);
    };
    world.Step();
    EXPECT_EQ(tries, 0);
    EXPECT_TRUE(world.Logs().Contains("\"EnemyPoints\""));
    // A hostage level looks for its targets' places in this group as well.
    EXPECT_TRUE(world.Logs().Contains("\"BombPoints\""));
    EXPECT_TRUE(world.Logs().Contains("the player starts at the origin"));
    ASSERT_NE(Player(), nullptr);
    EXPECT_NEAR(Player()->GetTransform()->Position().y, 1.0f, 0.2f);
    EventManagement::PlayEvent(EventName::HOSTAGE_RESCUE);  // no live hostage: ignored
    // The rescue with nobody to rescue leaves the one hostage still to be saved.
    EXPECT_EQ(gc->surplusHostage, 1);
}

}  // namespace
