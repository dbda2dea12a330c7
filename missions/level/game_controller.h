// GameController: runs one level from its first frame to its win or failure. It places the player
// at one of the scene's "PlayerPoints", computes the level's counts from the selection, spawns the
// soldiers and the bomb or hostage targets at the scene's point groups, counts kills, defusals and
// rescues through the event bus, decides the win, offers one revive in the common mode and runs
// the end sequence (sounds, pass and unlock flags, analytics, the end event for the HUD). The
// results screen reads its reward read-outs. Mission objects read its state through Instance().
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/game_mode.h"
#include "kit/player/level_link.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

class GameController : public Behaviour, public LevelLink {
public:
    // One spawn attempt: (id, points, player, least distance) -> the new object or null.
    using SpawnAttempt =
        std::function<Transform*(int, const std::vector<Handle<Transform>>&, Transform*, float)>;
    // Spawn tries made in one frame by the start loop and by the target loop; the rest of the
    // tries go on in the next frames.
    static constexpr int SpawnTriesPerFrame = 32;

    // The running level's controller, or null.
    static GameController* Instance() { return instance.Get(); }
    static inline Handle<GameController> instance;

    GameMode gameMode = GameMode::CommonMode;
    int chapter = 1;  // 1-based
    int level = 1;    // 1-based
    int maxEnemy = 0;
    int enemyNum = 0;
    int bombNum = 0;
    int hostageNum = 0;
    int curEnemyID = 0, curBombID = 0, curHostageID = 0;
    float minDistance = 15;
    float gameTime = 0;
    bool isGameOver = false;
    bool isWin = false;
    bool isRevive = false;
    int curEnemy = 0;
    int surplusEnemy = 0;
    int surplusBomb = 0, surplusHostage = 0;
    int coinNum = 0;
    int headShootNum = 0;
    Handle<Transform> player;  // "FPS Player"
    Handle<Transform> bomb, hostage;
    std::vector<Handle<Transform>> enemyList;
    std::vector<Handle<Transform>> hostageList;
    Handle<Transform> enemyPoints, bombPoints, fearPoint, playerPoints;
    std::vector<Handle<Transform>> pointList;   // children of "EnemyPoints"
    std::vector<Handle<Transform>> pointList2;  // children of "BombPoints"

    // The spawn attempts; the soldiers', bombs' and hostages' own unless a test replaces them.
    SpawnAttempt createEnemy, createBomb, createHostage;

    GameController();

    // Reward read-outs.
    int killNum() const { return enemyNum - surplusEnemy; }
    int removalNum() const { return bombNum - surplusBomb; }
    int rescueNum() const { return hostageNum - surplusHostage; }
    int killReward() const { return 100 * killNum(); }
    int headShootReward() const { return 50 * headShootNum; }
    int coinReward() const { return 100 * coinNum; }
    // Latched when the level is won, so every read after the win gives the same amount.
    int timeBackReward() const;
    int removalReward() const { return 200 * removalNum(); }
    int rescueReward() const { return 200 * rescueNum(); }
    int totalReward() const;
    int extraReward() const;

    // The end of a level; every call after the first is ignored.
    void GameOver(bool win) override;
    void AddCoin() override { ++coinNum; }
    int CurGameMode() const override { return static_cast<int>(gameMode); }
    Transform* CurrentBomb() const override { return bomb.Get(); }
    Transform* CurrentHostage() const override { return hostage.Get(); }

    // Bus handlers.
    void EnemyDeath();
    void BombRemoval();
    void hostageRescue();
    void Revive();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlacePlayer();
    void SpawnFirstEnemies();
    void SpawnNextTarget();
    Routine StartEnemies(int count);
    Routine TargetLoop();
    Routine ReplaceEnemy();
    Routine ReviveOffer();
    Routine EndSequence(bool win);
    // One try of the mode's target spawn; true when a target was placed.
    bool TryTarget();
    void WinFlags() const;

    int latchedTimeBack_ = 0;
    bool loggedNoEnemyPoints_ = false;
};
