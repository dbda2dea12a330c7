// GameController: the level's counts, spawns, end and rewards.
#include "missions/level/game_controller.h"

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/level_event_suffix.h"
#include "foundation/res_manager.h"
#include "foundation/tools_vk.h"
#include "kit/player/fps_player.h"
#include "missions/level/bomb.h"
#include "missions/level/hostage.h"
#include "missions/level/human_ai.h"
#include "platform/content/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"
#include "platform/prefs/preferences.h"
#include "sdk/core/sdk_mgr.h"

namespace {

// Keeps the level's counts of enemies and targets and turns them into spawns, the end and the
// rewards. Start places the player first, since the spawners take it as an argument, then sets the
// counts from mode and level and starts the spawn routines. After that, events lower the counts,
// and Update declares the win when they reach zero. A loss comes in through GameOver, which ends
// the level or offers a revive. The enemies read isGameOver too and skip their updates while it is
// set.
std::vector<Handle<Transform>> ChildrenOf(Transform* group) {
    std::vector<Handle<Transform>> out;
    if (!group) return out;
    for (Transform* child : group->Children()) out.emplace_back(child);
    return out;
}

Transform* FindGroup(World* world, const char* name) {
    SceneObject* o = world ? world->Find(name) : nullptr;
    return o ? o->GetTransform() : nullptr;
}

}  // namespace

GameController::GameController()
    : createEnemy(HumanAI::CreateEnemy), createBomb(Bomb::CreateBomb), createHostage(Hostage::CreateHostage) {}

int GameController::timeBackReward() const { return isWin ? latchedTimeBack_ : 0; }

int GameController::totalReward() const {
    int total = killReward() + headShootReward() + coinReward();
    switch (gameMode) {
        case GameMode::CommonMode: return total + timeBackReward();
        case GameMode::BombMode: return total + removalReward();
        case GameMode::HostageMode: return total + rescueReward();
    }
    return total;
}

int GameController::extraReward() const {
    const float total = static_cast<float>(totalReward());
    const float bonus = total * ToolsVk::TalentAddition(1, 1.1f, 1.05f, Configure::GoldUpGrade()) - total;
    return static_cast<int>(bonus);
}

void GameController::Start() {
    instance = this;
    LevelLink::Publish(this);
    World* world = GetWorld();
    enemyPoints = FindGroup(world, "EnemyPoints");
    if (Configure::CurGameMode() != GameMode::CommonMode) {
        bombPoints = FindGroup(world, "BombPoints");
        fearPoint = FindGroup(world, "FearPoint");
    }
    PlacePlayer();

    gameMode = Configure::CurGameMode();
    // One-based from here on, while Configure counts from zero; WinFlags relies on the difference.
    chapter = Configure::CurChapter() + 1;
    level = Configure::CurLevel() + 1;

    EventManagement::AddEvent(EventName::ENEMY_DEATH, this, [this] { EnemyDeath(); });
    EventManagement::AddEvent(EventName::BOMB_REMOVAL, this, [this] { BombRemoval(); });
    EventManagement::AddEvent(EventName::HOSTAGE_RESCUE, this, [this] { hostageRescue(); });
    EventManagement::AddEvent(EventName::REVIVE, this, [this] { Revive(); });

    pointList = ChildrenOf(enemyPoints.Get());
    if (!enemyPoints) Log::Warning("GameController: the scene has no \"EnemyPoints\": no soldier is spawned");
    else if (pointList.empty()) Log::Warning("GameController: \"EnemyPoints\" has no points: no soldier is spawned");
    if (bombPoints) pointList2 = ChildrenOf(bombPoints.Get());

    const int L = level;
    if (gameMode == GameMode::CommonMode) {
        maxEnemy = 5;
        // Integer division: level 1 gives 3 enemies, level 10 gives 9 / 2 + 3 = 7.
        enemyNum = (L - 1) / 2 + 3;
        isRevive = false;
    } else {
        // One target up to level 9, two from level 10, three from level 20. They appear one at a
        // time, the next once the current one is dealt with.
        const int targets = L / 10 + 1;
        if (gameMode == GameMode::BombMode) bombNum = surplusBomb = targets;
        else hostageNum = surplusHostage = targets;
        maxEnemy = L / 10 + 3;
        enemyNum = (L - 1) / 2 + 3;
        EventManagement::PlayEvent(EventName::SURPLUS_TARGET, "0/" + std::to_string(targets));
        SpawnNextTarget();
        // Counts the revive as already spent, so a loss in these modes goes straight to the end
        // sequence.
        isRevive = true;
    }
    surplusEnemy = enemyNum;
    // maxEnemy caps the enemies alive together and must not exceed the level's total: at level 1
    // of CommonMode it drops from 5 to 3. curEnemy then counts these places as filled before the
    // routine has made the enemies.
    if (enemyNum < maxEnemy) maxEnemy = enemyNum;
    curEnemy = maxEnemy;
    EventManagement::PlayEvent(EventName::SHOW_KILL, "0/" + std::to_string(enemyNum));
    SpawnFirstEnemies();
}

// Falls back from a random point to the group itself and then to the origin, so a scene without
// points still gets a player. The template's root is moved, but player holds its child "FPS
// Player", the object the enemies look up by name.
void GameController::PlacePlayer() {
    World* world = GetWorld();
    playerPoints = FindGroup(world, "PlayerPoints");
    Vector3 position = Vector3::Zero();
    Vector3 angles = Vector3::Zero();
    if (Transform* group = playerPoints.Get()) {
        if (group->ChildCount() > 0) {
            Transform* chosen = group->GetChild(Random::Range(0, group->ChildCount()));
            position = chosen->Position();
            angles = chosen->EulerAngles();
        } else {
            Log::Warning("GameController: \"PlayerPoints\" has no points: the player starts at the group");
            position = group->Position();
            angles = group->EulerAngles();
        }
    } else {
        Log::Warning("GameController: the scene has no \"PlayerPoints\": the player starts at the origin");
    }
    ResManager::TemplatePtr tpl = ResManager::Player();
    SceneObject* made = tpl ? ::Instantiate(*tpl) : nullptr;
    if (!made) {
        Log::Error("GameController: the player template could not be made");
        return;
    }
    made->GetTransform()->SetPosition(position);
    made->GetTransform()->SetEulerAngles(angles);
    player = made->GetTransform()->Find("FPS Player");
    if (!player) Log::Error("GameController: the player template has no \"FPS Player\"");
}

void GameController::SpawnFirstEnemies() {
    if (pointList.empty()) return;
    if (maxEnemy > 0) StartRoutine(StartEnemies(maxEnemy), "StartEnemies");
}

// Tries until count enemies are made, yielding a frame after SpawnTriesPerFrame tries so that a
// run of failures does not stall the game. The ID goes up on failed tries too, so IDs do not
// repeat but may have gaps.
Routine GameController::StartEnemies(int count) {
    int tries = 0;
    while (count > 0) {
        Transform* made = createEnemy ? createEnemy(curEnemyID, pointList, player.Get(), minDistance) : nullptr;
        ++curEnemyID;
        if (made) {
            enemyList.emplace_back(made);
            --count;
        }
        if (++tries >= SpawnTriesPerFrame && count > 0) {
            tries = 0;
            co_await NextFrame();
        }
    }
}

void GameController::SpawnNextTarget() {
    if (pointList2.empty()) {
        Log::Warning(std::string("GameController: \"BombPoints\" is missing or has no points: no ") +
                     (gameMode == GameMode::BombMode ? "bomb" : "hostage") + " is spawned");
        return;
    }
    StartRoutine(TargetLoop(), "TargetLoop");
}

bool GameController::TryTarget() {
    if (gameMode == GameMode::BombMode) {
        Transform* made = createBomb ? createBomb(curBombID, pointList2, player.Get(), minDistance) : nullptr;
        ++curBombID;
        // Stored even when null, so a failed try leaves no handle to an earlier bomb.
        bomb = made;
        return made != nullptr;
    }
    Transform* made = createHostage ? createHostage(curHostageID, pointList2, player.Get(), minDistance) : nullptr;
    ++curHostageID;
    hostage = made;
    return made != nullptr;
}

Routine GameController::TargetLoop() {
    int tries = 0;
    while (!TryTarget()) {
        if (++tries >= SpawnTriesPerFrame) {
            tries = 0;
            co_await NextFrame();
        }
    }
}

Routine GameController::ReplaceEnemy() {
    while (true) {
        Transform* made = createEnemy ? createEnemy(curEnemyID, pointList, player.Get(), minDistance) : nullptr;
        ++curEnemyID;
        if (made) {
            enemyList.emplace_back(made);
            co_return;
        }
        co_await NextFrame();
    }
}

void GameController::Update() {
    gameTime += Time::DeltaTime();
    if (gameMode == GameMode::CommonMode)
        EventManagement::PlayEvent(EventName::SURPLUS_TARGET, ToolsVk::NumToTime(static_cast<int>(gameTime)));
    bool targetsDone = true;
    if (gameMode == GameMode::HostageMode) targetsDone = surplusHostage <= 0;
    if (gameMode == GameMode::BombMode) targetsDone = surplusBomb <= 0;
    if (surplusEnemy <= 0 && targetsDone && !isGameOver) {
        isGameOver = true;
        isWin = true;
        // Latched because gameTime keeps running after the end. A win at 120 s gives 1000 - 360 =
        // 640; from 334 s on it is 0.
        latchedTimeBack_ = Mathf::Max(0, 1000 - 3 * static_cast<int>(gameTime));
        StartRoutine(EndSequence(true), "EndSequence");
    }
}

void GameController::EnemyDeath() {
    --curEnemy;
    --surplusEnemy;
    EventManagement::PlayEvent(EventName::SHOW_KILL,
                               std::to_string(enemyNum - surplusEnemy) + "/" + std::to_string(enemyNum));
    // A replacement comes only while enough enemies remain to fill every place. With enemyNum 7
    // and maxEnemy 5, the first two deaths leave 6 and 5 and are replaced; the third leaves 4 and
    // is not, so 5 + 2 = 7 are made in all. Raising curEnemy before the routine runs reserves the
    // place.
    if (curEnemy < maxEnemy && surplusEnemy >= maxEnemy && !pointList.empty()) {
        ++curEnemy;
        StartRoutine(ReplaceEnemy());
    }
}

void GameController::BombRemoval() {
    Bomb* live = bomb ? bomb->Owner()->GetComponent<Bomb>() : nullptr;
    // Without a live bomb nothing is counted, so a repeated event after the Reset below has no
    // effect.
    if (!live) return;
    --surplusBomb;
    live->Remove();
    bomb.Reset();
    EventManagement::PlayEvent(EventName::SURPLUS_TARGET,
                               std::to_string(bombNum - surplusBomb) + "/" + std::to_string(bombNum));
    if (surplusBomb > 0) SpawnNextTarget();
}

void GameController::hostageRescue() {
    Hostage* live = hostage ? hostage->Owner()->GetComponent<Hostage>() : nullptr;
    // A hostage that is already free does not count again; the handle stays on it until TryTarget
    // stores the next one.
    if (!live || live->free) return;
    --surplusHostage;
    live->Rescue(pointList2);
    hostageList.emplace_back(hostage);
    EventManagement::PlayEvent(EventName::SURPLUS_TARGET,
                               std::to_string(hostageNum - surplusHostage) + "/" + std::to_string(hostageNum));
    if (surplusHostage > 0) SpawnNextTarget();
}

void GameController::GameOver(bool win) {
    if (isGameOver) return;
    isWin = win;
    isGameOver = true;
    if (win) latchedTimeBack_ = Mathf::Max(0, 1000 - 3 * static_cast<int>(gameTime));
    // A loss runs the end sequence only if the revive is spent. Otherwise the offer follows after
    // two seconds, and isGameOver stays set meanwhile.
    if (win || isRevive) StartRoutine(EndSequence(win), "EndSequence");
    else StartRoutine(ReviveOffer(), "ReviveOffer");
}

Routine GameController::ReviveOffer() {
    co_await WaitSeconds(2.0f);
    EventManagement::PlayEvent(EventName::OPEN_REVIVE);
}

// Marks the revive as spent, so the next loss ends the level, and clears isGameOver so that Update
// can declare a win and the enemies act again.
void GameController::Revive() {
    isRevive = true;
    isGameOver = false;
    if (Transform* p = player.Get())
        if (FPSPlayer* fps = p->Owner()->GetComponent<FPSPlayer>()) fps->Revive();
}

// The one-based chapter and level double as zero-based indices of the next ones: after chapter 2,
// level 10 in CommonMode, FindChapter(mode, 2) is the third chapter. The last level has no next:
// with 20 levels, level 20 fails the size test.
void GameController::WinFlags() const {
    const GameMode mode = Configure::CurGameMode();
    const int chapterIndex = Configure::CurChapter();
    if (const LevelVk* passed = Configure::FindLevel(mode, chapterIndex, Configure::CurLevel())) passed->SetPass(true);
    if (mode == GameMode::CommonMode) {
        if ((chapter == 1 || chapter == 2 || chapter == 3) && level == 10)
            if (const ChapterVk* next = Configure::FindChapter(mode, chapter)) next->SetUnLock(true);
    } else if (chapter == 1 && level == 20) {
        if (const ChapterVk* next = Configure::FindChapter(mode, 1)) next->SetUnLock(true);
    }
    if (const ChapterVk* played = Configure::FindChapter(mode, chapterIndex))
        if (level < static_cast<int>(played->levelList.size()))
            if (const LevelVk* next = Configure::FindLevel(mode, chapterIndex, level)) next->SetUnLock(true);
}

Routine GameController::EndSequence(bool win) {
    EventManagement::PlayEvent(EventName::COROUTINE_OVER);
    if (AudioController* audio = AudioController::Instance()) AudioController::PlayOneShot(win ? audio->win : audio->fail);
    // Done before the wait, so the progress is already marked if the level is left during the two
    // seconds.
    if (win) WinFlags();
    if (SceneObject* hud = GetWorld()->Find("GameUI")) hud->SetActive(false);
    co_await WaitSeconds(2.0f);
    const bool firstLevels = Configure::CurGameMode() == GameMode::CommonMode && Configure::CurChapter() < 1 &&
                             Configure::CurLevel() < 10;
    const std::string suffix = LevelEventSuffix();
    if (win) {
        const std::string marker = "FirstWin_" + suffix;
        // Only the key's presence counts: a first win is reported once per suffix, and later wins
        // skip it.
        if (!Prefs::HasKey(marker)) {
            VkSDK::SDKMgr::Event(marker);
            Prefs::SetString(marker, "");
        }
        if (firstLevels) VkSDK::SDKMgr::Event("GameWin_" + suffix);
        EventManagement::PlayEvent(EventName::GAME_OVER_WIN);
    } else {
        if (firstLevels) VkSDK::SDKMgr::Event("GameFail_" + suffix);
        EventManagement::PlayEvent(EventName::GAME_OVER_FAIL);
    }
}

void GameController::OnDestroy() {
    LevelLink::Withdraw(this);
    // Another controller may have taken over instance by now, so only the current holder clears
    // it.
    if (instance.Get() == this) instance.Reset();
}
