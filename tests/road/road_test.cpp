// The road a new player takes, played headless through the game's input only (taps where the
// buttons are drawn, keys, the mouse; the player's aim reads where the soldiers are, the game
// gets nothing else): the first launch with the consent question, the menu scene, the level map,
// the common mode's level 1 won with the mouse and keyboard, the interstitial, the results and
// their payout, back to the menu, level 2 lost once and revived through a rewarded ad, lost
// again and the failure road, then a level left through the pause screen; and on a second profile
// the bomb and hostage modes opened by rewarded ads on the main menu and each won once. The
// profile is checked after each step against the game's rules; the mouse is free on every screen
// but the level.
#include <gtest/gtest.h>

#include <cmath>

#include "app/level_pilot.h"
#include "app/road_driver.h"
#include "foundation/configure.h"
#include "kit/motor/input_control.h"
#include "kit/player/fps_player.h"
#include "missions/level/game_controller.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/scripted_input_source.h"
#include "platform/prefs/preferences.h"
#include "platform/services/ads/simulated/ad_network.h"
#include "platform/ui/text.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/level_flow/level_results.h"
#include "screens/menus/img_main_window.h"
#include "tests/road/road_fixture.h"

using namespace road_test;

namespace {

constexpr int kMenuScene = 1;

// Every ad loads and shows, and rewarded ones are watched to the end.
SimAds::NetworkSettings Reliable() {
    SimAds::NetworkSettings s = SimAds::NetworkSettings::Defaults();
    s.seed = 77;
    s.startDelaySeconds = 0.5f;
    s.closeButtonDelaySeconds = 0.5f;
    s.rewardedEarlyCloseRate = 0;
    for (SimAds::FormatSettings& f : s.formats) {
        f.loadDelaySeconds = 0.3f;
        f.loadDelayJitterSeconds = 0.2f;
        f.loadErrorRate = 0;
        f.fillRate = 1;
        f.showErrorRate = 0;
        f.displaySeconds = 2;
    }
    return s;
}

FPSPlayer* Player() { return InputControl::instance ? InputControl::instance->GetComponent<FPSPlayer>() : nullptr; }

class Road : public ::testing::Test {
protected:
    Road() : driver(std::make_unique<RoadDriver>(RoadDriver::Setup{.dataDir = folder.path, .seed = 77})) {
        Log::SetConsoleEnabled(false);
        driver->AdNetwork().SetSettings(Reliable());
    }
    ~Road() override { Log::SetConsoleEnabled(true); }

    bool CursorFree() const { return driver->Input().CursorState().lock == CursorLockMode::None; }
    int Shows(const char* format) const { return logs.Count(std::string(format) + " ad full screen content opened."); }

    // A mode button of the main menu, Start on the level map, then the loading screen, into a
    // running level with its HUD.
    void StartFromMenu(std::string_view modeButton = "BtnCommon") {
        EXPECT_TRUE(CursorFree()) << "the mouse is held in the menu";
        ASSERT_TRUE(driver->OpenLevelMap(modeButton)) << "no level map from the main menu";
        EXPECT_TRUE(CursorFree()) << "the mouse is held on the level map";
        ASSERT_TRUE(driver->Tap("BtnStart"));
        bool loadingSeen = false;
        ASSERT_TRUE(driver->StepUntil(
            [&] {
                loadingSeen = loadingSeen || Shown<ImgLoadWindow>();
                DeclineTrial();
                return GameController::Instance() && Shown<ImgGameWindow>() && !Shown<ImgLoadWindow>();
            },
            60 * 60))
            << "no level after Start";
        EXPECT_TRUE(loadingSeen);
    }
    // The trial weapon offer that the loading screen opens over a level: declined.
    bool DeclineTrial() {
        ImgTestWeaponWindow* trial = Shown<ImgTestWeaponWindow>();
        if (!trial) return false;
        if (!trialSeen) {
            EXPECT_TRUE(CursorFree()) << "the mouse is held on the trial offer";
        }
        trialSeen = true;
        driver->TapIn(*trial, "BtnClose");
        return true;
    }
    // Plays with the pilot until `done`; false when 10 minutes of play did not get there.
    bool PlayUntil(LevelPilot& pilot, const std::function<bool()>& done) {
        const bool reached = driver->StepUntil(
            [&] {
                if (done()) return true;
                if (!DeclineTrial()) pilot.Act();
                return false;
            },
            60 * 600);
        pilot.ReleaseAll();
        return reached;
    }
    void BackToMenu() {
        ASSERT_TRUE(
            driver->StepUntil([&] { return driver->GetWorld().ActiveScene().BuildIndex() == kMenuScene; }, 60 * 20));
        driver->Step(30);
        EXPECT_TRUE(CursorFree()) << "the mouse is held in the menu";
    }

    TemporaryFolder folder;
    LogCapture logs;
    std::unique_ptr<RoadDriver> driver;
    bool trialSeen = false;
};

TEST_F(Road, FirstLaunchToLevelTwoAndBack) {
    // First launch: the consent question, then the menu scene; a new profile holds 1000 coins.
    ASSERT_TRUE(driver->PassFirstLaunch());
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(Configure::Coin(), 1000);
    EXPECT_EQ(Prefs::GetInt("unLockCommonModeChapter0Level0"), 1);
    EXPECT_EQ(Prefs::GetInt("CommonModeChapter0Level0"), 0);

    {
        SCOPED_TRACE("level 1 won");
        StartFromMenu();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Configure::CurGameMode(), GameMode::CommonMode);
        EXPECT_EQ(Configure::CurChapter(), 0);
        EXPECT_EQ(Configure::CurLevel(), 0);
        driver->Step(60);
        EXPECT_FALSE(CursorFree()) << "the level runs with the mouse free";
        LevelPilot pilot(*driver, {}, 11);
        int interstitialsAtEnd = -1;
        float wonAt = 0;
        ASSERT_TRUE(PlayUntil(pilot, [&] {
            if (interstitialsAtEnd < 0 && GameController::Instance()->isGameOver) {
                interstitialsAtEnd = Shows("Interstitial");
                wonAt = GameController::Instance()->gameTime;
            }
            return Shown<ImgSettlementWindow>() != nullptr;
        })) << "level 1 never ended";
        GameController* gc = GameController::Instance();
        ASSERT_TRUE(gc->isWin) << "level 1 was lost";
        EXPECT_EQ(gc->killNum(), 3);
        EXPECT_GT(Shows("Interstitial"), interstitialsAtEnd) << "no interstitial before the results";
        EXPECT_TRUE(CursorFree()) << "the mouse is held on the results";
        // The payout: 100 a kill, 50 a head shot, 100 a coin picked up, and 1000 less 3 a second
        // of the level up to the win.
        const LevelResults r = LevelResults::Current().value();
        const int seconds = static_cast<int>(wonAt);
        const int expected = 100 * r.killNum + 50 * r.headShootNum + 100 * r.coinNum + std::max(0, 1000 - 3 * seconds);
        EXPECT_EQ(r.totalReward, expected);
        EXPECT_EQ(Configure::Coin(), 1000 + expected);
        EXPECT_EQ(Prefs::GetInt("CommonModeChapter0Level0"), 1);
        EXPECT_EQ(Prefs::GetInt("unLockCommonModeChapter0Level1"), 1);
        EXPECT_EQ(Configure::KillNum(), 3);
        EXPECT_EQ(Configure::HeadshootNum(), r.headShootNum);
        const int coins = Configure::Coin();
        // The leave buttons work 2 s after the screen opened.
        driver->Step(130);
        ASSERT_TRUE(driver->TapIn(*Shown<ImgSettlementWindow>(), "BtnNext"));
        BackToMenu();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Configure::Coin(), coins);
    }
    {
        SCOPED_TRACE("level 2: a death, a revive through a rewarded ad, a second death");
        const int coins = Configure::Coin();
        const int interstitials = Shows("Interstitial");
        StartFromMenu();
        if (HasFatalFailure()) return;
        EXPECT_GT(Shows("Interstitial"), interstitials) << "Start showed no interstitial after the first start";
        EXPECT_EQ(Configure::CurLevel(), 1);
        // The player faces the soldiers without firing and walks up to them.
        LevelPilot pilot(*driver, {.fire = false, .closeTo = 3}, 12);
        ASSERT_TRUE(PlayUntil(pilot, [] { return Shown<ImgReviveWindow>() != nullptr; }))
            << "no revive offer; full screen " << driver->AdNetwork().IsFullScreenShowing() << " over "
            << (GameController::Instance() ? GameController::Instance()->isGameOver : -1) << " hp "
            << (Player() ? Player()->hitPoints : -1) << " results " << (Shown<ImgSettlementWindow>() != nullptr)
            << " frame " << driver->Frame() << " timescale " << Time::TimeScale() << " enemies "
            << (GameController::Instance() ? GameController::Instance()->enemyList.size() : 0) << " screens "
            << ShownScreens(driver->GetWorld());
        driver->Step(2);
        EXPECT_TRUE(CursorFree()) << "the mouse is held on the revive offer";
        const int rewards = logs.Count("AD: Reward UserEarnedReward");
        ASSERT_TRUE(driver->TapIn(*Shown<ImgReviveWindow>(), "BtnRevive"));
        ASSERT_TRUE(driver->StepUntil([] { return !Shown<ImgReviveWindow>(); }, 60 * 20)) << "the offer stayed";
        EXPECT_EQ(logs.Count("AD: Reward UserEarnedReward"), rewards + 1);
        driver->Step(30);
        GameController* gc = GameController::Instance();
        EXPECT_FALSE(gc->isGameOver) << "the level did not go on after the revive";
        EXPECT_TRUE(gc->isRevive);
        ASSERT_NE(Player(), nullptr);
        EXPECT_GT(Player()->hitPoints, 0);
        // The second death goes straight down the failure road: no second offer.
        LevelPilot again(*driver, {.fire = false, .closeTo = 3}, 13);
        bool offeredAgain = false;
        ASSERT_TRUE(PlayUntil(again, [&] {
            offeredAgain = offeredAgain || Shown<ImgReviveWindow>();
            return Shown<ImgSettlementWindow>() != nullptr;
        })) << "level 2 never ended";
        EXPECT_FALSE(offeredAgain);
        EXPECT_FALSE(GameController::Instance()->isWin);
        const LevelResults r = LevelResults::Current().value();
        EXPECT_EQ(r.timeBackReward, 0);
        EXPECT_EQ(Configure::Coin(), coins + r.totalReward);
        EXPECT_EQ(Prefs::GetInt("CommonModeChapter0Level1"), 0);
        EXPECT_EQ(Prefs::GetInt("unLockCommonModeChapter0Level2"), 0);
        driver->Step(130);
        ASSERT_TRUE(driver->TapIn(*Shown<ImgSettlementWindow>(), "BtnReStart"));
        BackToMenu();
        if (HasFatalFailure()) return;
    }
    {
        SCOPED_TRACE("a level left through the pause screen");
        const int coins = Configure::Coin();
        StartFromMenu();
        if (HasFatalFailure()) return;
        // The trial offer's close button shows after 3 s.
        driver->Step(30);
        ASSERT_TRUE(driver->StepUntil([&] { return !DeclineTrial(); }, 60 * 10)) << "the trial offer stayed";
        driver->Step(30);
        driver->Input().PressKey(KeyCode::Escape);
        ASSERT_TRUE(driver->StepUntil([] { return Shown<ImgPauseWindow>() != nullptr; }, 30))
            << "over " << Shown<ImgGameWindow>()->isOver << " modal " << PanelManager::ModalPopUpShown() << " scale "
            << Time::TimeScale() << " canMove " << Shown<ImgGameWindow>()->canMove << " screens "
            << ShownScreens(driver->GetWorld());
        driver->Step(2);
        EXPECT_TRUE(CursorFree()) << "the mouse is held on the pause screen";
        ASSERT_TRUE(driver->TapIn(*Shown<ImgPauseWindow>(), "BtnMenu"));
        BackToMenu();
        if (HasFatalFailure()) return;
        EXPECT_EQ(Configure::Coin(), coins);
        EXPECT_EQ(Prefs::GetInt("CommonModeChapter0Level1"), 0);
    }
    // What the profile file holds once the session has ended.
    const int coins = Configure::Coin();
    driver.reset();
    EXPECT_EQ(StoredInt(folder.path, "Coin"), coins);
    EXPECT_EQ(StoredInt(folder.path, "CommonModeChapter0Level0"), 1);
    EXPECT_EQ(StoredInt(folder.path, "KillNum"), 3);
}

// The bomb and hostage modes: each opened on the main menu by two rewarded ads, then played once
// and won (the live target defused or freed, and every soldier killed); no revive is offered in
// either, and the bonus is 200 a target in place of the time bonus.
struct TargetModeCase {
    const char* name;
    GameMode mode;
    const char* modeButton, *unlockButton, *lockCaption, *lockImage;
    const char* adsLeftKey, *chapterKey, *levelKey, *passKey, *nextLevelKey;
};
const TargetModeCase kTargetModes[] = {
    {"bomb", GameMode::BombMode, "BtnBomb", "BtnBombUnLock", "TxtBombLock", "ImgBombLock", "UnlockBombNum",
     "BombModeChapter0", "unLockBombModeChapter0Level0", "BombModeChapter0Level0", "unLockBombModeChapter0Level1"},
    {"hostage", GameMode::HostageMode, "BtnHostile", "BtnHostileUnLock", "TxtHostileLock", "ImgHostileLock",
     "UnlockHostileNum", "HostageModeChapter0", "unLockHostageModeChapter0Level0", "HostageModeChapter0Level0",
     "unLockHostageModeChapter0Level1"},
};

std::string TextOf(const ScreenPanel& screen, const char* name) {
    const Text* t = screen.FindWidget<Text>(name);
    return t ? t->text : "<missing>";
}
bool Visible(const ScreenPanel& screen, const char* name) {
    const SceneObject* o = screen.FindObject(name);
    return o && o->ActiveInHierarchy();
}

TEST_F(Road, BombAndHostageModesOpenedByAdsAndWonOnce) {
    ASSERT_TRUE(driver->PassFirstLaunch());
    Log::SetConsoleEnabled(false);
    int kills = 0;
    for (const TargetModeCase& c : kTargetModes) {
        SCOPED_TRACE(c.name);
        ImgMainWindow* menu = nullptr;
        ASSERT_TRUE(driver->StepUntil(
            [&] {
                menu = Shown<ImgMainWindow>();
                return menu && !driver->DismissMenuPopUps();
            },
            60 * 20));
        EXPECT_EQ(TextOf(*menu, c.lockCaption), "Watch 2 Ads To Unlock");
        EXPECT_TRUE(Visible(*menu, c.lockImage));
        // The locked mode's button opens nothing.
        ASSERT_TRUE(driver->StepUntil([&] { return !driver->DismissMenuPopUps() && driver->Tap(c.modeButton); }, 60 * 5));
        driver->Step(60);
        EXPECT_EQ(driver->FindButton("BtnStart"), nullptr) << "a locked mode opened its level map";
        // Each rewarded ad watched to its end takes one off the count; the second opens the mode.
        const int coinsBeforeAds = Configure::Coin();
        for (int watched = 1; watched <= 2; ++watched) {
            const int rewards = logs.Count("AD: Reward UserEarnedReward");
            ASSERT_TRUE(driver->StepUntil(
                [&] {
                    if (logs.Count("AD: Reward UserEarnedReward") > rewards) return true;
                    if (!driver->AdNetwork().IsFullScreenShowing() && !driver->DismissMenuPopUps())
                        driver->Tap(c.unlockButton);
                    return false;
                },
                60 * 30))
                << "no reward for the unlock ad " << watched;
            ASSERT_TRUE(driver->StepUntil([&] { return !driver->AdNetwork().IsFullScreenShowing(); }, 60 * 20));
            driver->Step(30);
            EXPECT_EQ(logs.Count("AD: Reward UserEarnedReward"), rewards + 1) << "one tap, one ad";
            EXPECT_EQ(Prefs::GetInt(c.adsLeftKey), 2 - watched);
            if (watched == 1) {
                EXPECT_EQ(TextOf(*menu, c.lockCaption), "Watch 1 Ads To Unlock");
                EXPECT_TRUE(Visible(*menu, c.lockImage)) << "one ad opened the mode";
                EXPECT_EQ(Prefs::GetInt(c.chapterKey), 0);
            }
        }
        EXPECT_EQ(Configure::Coin(), coinsBeforeAds) << "the unlock ads pay no coins";
        EXPECT_FALSE(Visible(*menu, c.lockImage));
        EXPECT_EQ(Prefs::GetInt(c.chapterKey), 1);
        EXPECT_EQ(Prefs::GetInt(c.levelKey), 1);

        const int coins = Configure::Coin();
        StartFromMenu(c.modeButton);
        if (HasFatalFailure()) return;
        GameController* gc = GameController::Instance();
        EXPECT_EQ(Configure::CurGameMode(), c.mode);
        EXPECT_EQ(gc->gameMode, c.mode);
        EXPECT_EQ(gc->enemyNum, 3);
        EXPECT_EQ(c.mode == GameMode::BombMode ? gc->bombNum : gc->hostageNum, 1);
        EXPECT_TRUE(gc->isRevive) << "a revive is offered only in the common mode";
        LevelPilot pilot(*driver, {}, 21);
        ASSERT_TRUE(PlayUntil(pilot, [] { return Shown<ImgSettlementWindow>() != nullptr; }))
            << "the level never ended";
        gc = GameController::Instance();
        ASSERT_TRUE(gc->isWin) << "the level was lost; targets left " << gc->surplusBomb + gc->surplusHostage
                               << ", soldiers left " << gc->surplusEnemy;
        EXPECT_EQ(gc->killNum(), 3);
        EXPECT_EQ(c.mode == GameMode::BombMode ? gc->removalNum() : gc->rescueNum(), 1);
        // The payout: 100 a kill, 50 a head shot, 100 a coin picked up and 200 a target; no time bonus.
        const LevelResults r = LevelResults::Current().value();
        const int expected = 100 * r.killNum + 50 * r.headShootNum + 100 * r.coinNum + 200;
        EXPECT_EQ(r.totalReward, expected);
        EXPECT_EQ(Configure::Coin(), coins + expected);
        EXPECT_EQ(Prefs::GetInt(c.passKey), 1);
        EXPECT_EQ(Prefs::GetInt(c.nextLevelKey), 1);
        kills += 3;
        EXPECT_EQ(Configure::KillNum(), kills);
        driver->Step(130);
        ASSERT_TRUE(driver->TapIn(*Shown<ImgSettlementWindow>(), "BtnNext"));
        BackToMenu();
        if (HasFatalFailure()) return;
    }
    driver.reset();
    for (const char* key : {"BombModeChapter0Level0", "unLockBombModeChapter0Level1", "HostageModeChapter0Level0",
                            "unLockHostageModeChapter0Level1"})
        EXPECT_EQ(StoredInt(folder.path, key), 1) << key;
    EXPECT_EQ(StoredInt(folder.path, "KillNum"), 6);
}

}  // namespace
