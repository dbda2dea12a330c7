// The screens of a level's flow: the revive offer's count-down and reward, the pause screen's
// settings and its road back to the menu, the trial weapon offer, the loading screen and the
// results screen's payouts.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/configure.h"
#include "foundation/ui_controller.h"
#include "app/level_results_source.h"
#include "missions/level/game_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/level_flow/img_pause_window.h"
#include "screens/level_flow/img_revive_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/level_flow/img_test_weapon_window.h"
#include "screens/level_flow/level_results.h"
#include "screens/level_flow/menu_links.h"
#include "screens/level_flow/sensitivity_slider.h"
#include "tests/screens/screen_fixture.h"

namespace {

// A free function taking the screen, since these tests share no HUD fixture and read several kinds
// of screen.
std::string TextOf(ScreenPanel* s, const char* name) {
    Text* t = s->FindWidget<Text>(name);
    return t ? t->text : "<missing>";
}

// --- revive -----------------------------------------------------------------------------------------

TEST_F(ScreenTest, ReviveCountsDownFiveSecondsOfGameTimeAndThenLosesTheLevel) {
    bus.Plain(EventName::GAME_OVER_FAIL);
    auto* revive = PanelManager::Open<ImgReviveWindow>(PanelLayer::PopUp);
    EXPECT_EQ(TextOf(revive, "TxtCountDownValue"), "5");
    // Remembers whether "6" was ever shown. The seconds are rounded up, so a time only slightly
    // above 5 at the start would flash a "6" for a frame.
    bool readSix = false;
    // 150 frames of a sixtieth are 2.5 seconds, half of the five: the ring stands at 0.5 and 2.5
    // is rounded up to "3".
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        readSix |= TextOf(revive, "TxtCountDownValue") == "6";
    }
    EXPECT_NEAR(revive->FindWidget<UiImage>("ImgCountDownValue")->FillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(TextOf(revive, "TxtCountDownValue"), "3");
    // 310 frames in all, about 5.17 seconds, pass the end by a few frames. Those extra frames must
    // not report the loss a second time.
    for (int i = 0; i < 160; ++i) {
        Frames(1);
        readSix |= TextOf(revive, "TxtCountDownValue") == "6";
    }
    EXPECT_FALSE(readSix);
    EXPECT_FALSE(revive->IsShown());
    EXPECT_EQ(bus.lines, std::vector<std::string>{"GAME_OVER_FAIL"});
}

TEST_F(ScreenTest, ReviveRewardRevivesOnlyWhileTheCountDownRuns) {
    StartAds();
    bus.Plain(EventName::REVIVE);
    bus.Plain(EventName::GAME_OVER_FAIL);
    auto* revive = PanelManager::Open<ImgReviveWindow>(PanelLayer::PopUp);
    revive->Revive();
    // The count-down uses game time, so at scale 0 it stands still for the twelve real seconds.
    // Otherwise the five seconds would run out first and the level would be lost before the reward
    // came.
    Time::SetTimeScale(0);  // the advertisement holds the game's frames; the ad layer counts real time
    StepReal(12);
    Time::SetTimeScale(1);
    // Both events are recorded, so this also shows that no GAME_OVER_FAIL was sent beside the
    // revival.
    EXPECT_EQ(bus.lines, std::vector<std::string>{"REVIVE"});
    EXPECT_FALSE(revive->IsShown());
    // The first levels' steps are counted, their names cut to 39 characters.
    EXPECT_TRUE(HasEvent("OpenReviveWindow_CommonMode_Chapter00_L"));
    EXPECT_TRUE(HasEvent("ReviveSuccess_CommonMode_Chapter00_Leve"));
    // Asked again, but the offer has run out by the time the reward comes.
    revive = PanelManager::Open<ImgReviveWindow>(PanelLayer::PopUp);
    Mgr().RewardManager()->RequestAd();
    // The first advertisement is used up. The next one is requested and given four real seconds to
    // load before the offer asks for it.
    StepReal(4);
    revive->Revive();
    // Hiding stands in for the count-down's end. The reward that comes afterwards must find the
    // offer closed and leave REVIVE at one.
    revive->Hide();
    StepReal(12);
    EXPECT_EQ(bus.Count("REVIVE"), 1);
}

// --- pause ------------------------------------------------------------------------------------------

TEST_F(ScreenTest, PauseShowsTheSensitivityWithoutRewritingIt) {
    // The label shows twice the stored value with two decimals and a trailing space, and goes no
    // lower than 0.10: 0.03 would be 0.06 but reads "X0.10 ".
    EXPECT_EQ(SensitivitySlider::Label(0.03f), "X0.10 ");
    EXPECT_EQ(SensitivitySlider::Label(0.25f), "X0.50 ");
    EXPECT_EQ(SensitivitySlider::Label(0.5f), "X1.00 ");
    Configure::SetSensitivity(1.7f);  // beyond the slider's range (an older build, a hand edit)
    Configure::SetSound(false);
    auto* pause = PanelManager::Open<ImgPauseWindow>(PanelLayer::PopUp);
    Frames(1);
    EXPECT_EQ(Time::TimeScale(), 0);
    // Opening places the slider, and the slider stops at its upper end, hence the label "X2.00 ".
    // That limited value must not be written back: the stored 1.7 changes only when the slider is
    // moved afterwards.
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 1.7f);
    EXPECT_FALSE(Configure::Sound());
    EXPECT_EQ(TextOf(pause, "TxtSensitivityValue"), "X2.00 ");
    pause->FindWidget<Slider>("SliderSensitivity")->SetValue(0.4f);  // the player's own move
    EXPECT_FLOAT_EQ(Configure::Sensitivity(), 0.4f);
    pause->FindWidget<Button>("BtnSoundOn")->onClick.Invoke();
    EXPECT_TRUE(Configure::Sound());
    pause->Continue();
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(pause->IsShown());
    // Each opening is counted.
    PanelManager::Open<ImgPauseWindow>(PanelLayer::PopUp)->Continue();
    // The events are read from the log after a short step of real time, which lets them get there
    // first.
    StepReal(0.1);
    const auto events = EventLines();
    EXPECT_EQ(std::count(events.begin(), events.end(), "GamePause"), 2);
}

// The road from the pause screen back to the menu, with three empty scenes in place of the real
// ones: 0 is Boot, 1 is Menu and 2 is Level. The tests tell the scenes apart by these indexes.
class PauseRoadTest : public ScreenTest {
protected:
    PauseRoadTest() {
        world.UseScenes({{"Boot", R"({"objects": []})"}, {"Menu", R"({"objects": []})"},
                         {"Level", R"({"objects": []})"}});
        world.LoadScene(2);
        world.GetWorld().CreateObject("UIController")->AddComponent<UIController>();
        // OpenMainWindow() gives access to a replaceable function, so the fixture puts its own in
        // place of the real main window and counts the calls. The lambda holds this and is valid
        // only as long as the fixture.
        MenuLinks::OpenMainWindow() = [this]() -> ScreenPanel* {
            ++menusOpened;
            return PanelManager::Open<ImgGetCommodityWindowStandIn>(PanelLayer::Common);
        };
        // BackToMenu has a HUD to close, as in a running level.
        PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
        Frames(1);
    }
    // The constructor above may use this class before its declaration, since member function
    // bodies are compiled with the whole class known.
    class ImgGetCommodityWindowStandIn : public ScreenPanel {};
    int menusOpened = 0;
};

TEST_F(PauseRoadTest, MenuButtonLoadsTheMenuSceneATenthOfASecondAfterTheInterstitial) {
    struct Case {
        const char* name;
        bool interstitialLoaded;
    } cases[] = {{"nothing to show", false}, {"an interstitial opens", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.interstitialLoaded) {
            // The first round ended in the menu scene with its HUD closed, so the level scene and
            // the HUD are set up again before the second.
            world.LoadScene(2);
            PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
            StartAds();
            // Without this check a failed load would turn the second case into a repeat of the
            // first and still pass.
            ASSERT_TRUE(Mgr().InterstitialManager()->IsLoaded());
        }
        const int before = menusOpened;
        // One call has to close the HUD, set the time scale back to 1 and open the main window at
        // once. Only the scene change waits, so everything up to the screen count is checked
        // without a step.
        PanelManager::Open<ImgPauseWindow>(PanelLayer::PopUp)->BackToMenu();
        EXPECT_EQ(menusOpened, before + 1);
        EXPECT_EQ(PanelManager::Find<ImgGameWindow>(), nullptr);
        EXPECT_EQ(Time::TimeScale(), 1);
        // The single counted screen is the main window's substitute: neither the HUD nor the pause
        // screen may remain in the list.
        EXPECT_EQ(UIController::Instance()->ScreenCount(), 1u);
        // The hidden pause screen does not carry the wait: the menu scene still comes.
        if (!c.interstitialLoaded) {
            // Three steps of 0.02 are 0.06 seconds, less than the tenth, so the level scene must
            // still be active.
            world.Step(3, 0.02f);
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
        }
        // With an interstitial the wait begins after it, so 15 real seconds leave room for both.
        // Without one, 0.3 seconds are enough for the tenth.
        StepReal(c.interstitialLoaded ? 15 : 0.3);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
        EXPECT_TRUE(HasEvent("PauseWindowToMain"));
    }
}

// --- trial weapon offer ---------------------------------------------------------------------------

TEST_F(ScreenTest, TrialOfferShowsTheOnlyWeaponNotOwnedWithItsBars) {
    const auto& weapons = Configure::Weapons();
    // With every row but 17 owned, only one weapon can be offered, so the result does not depend
    // on how ChangeWeapon picks.
    for (size_t i = 0; i < weapons.size(); ++i) weapons[i].SetUnLock(i == 17 ? 0 : 1);
    auto* offer = PanelManager::Open<ImgTestWeaponWindow>(PanelLayer::PopUp);
    offer->ChangeWeapon();
    EXPECT_EQ(offer->testWeaponID, 17);
    EXPECT_EQ(TextOf(offer, "TxtWeaponName"), "RPG");
    auto fill = [&](const char* n) { return offer->FindWidget<UiImage>(n)->FillAmount(); };
    EXPECT_FLOAT_EQ(fill("ImgDamageValue"), 1);  // 2000 / 300, kept at a full bar
    // ShowWeapon takes a table row and shows it whether owned or not, which allows known figures
    // for the bars. The clip bar is full at 150 rounds: 20 / 150 is about 0.13.
    offer->ShowWeapon(1);                         // M4A1: fire rate 4, clip 20, reload 1.5
    EXPECT_FLOAT_EQ(fill("ImgFireRateValue"), 0.5f);
    EXPECT_FLOAT_EQ(fill("ImgClipSizeValue"), 20 / 150.0f);
    EXPECT_FLOAT_EQ(fill("ImgReloadValue"), 0.5f);
    EXPECT_EQ(Time::TimeScale(), 0);
    // The close button waits 3 real seconds although the game stands still.
    Frames(170);
    // 170 frames of a sixtieth are about 2.83 seconds and the 12 that follow make 3.03, so the two
    // checks lie closely around the three seconds.
    EXPECT_FALSE(offer->FindObject("BtnClose")->ActiveSelf());
    Frames(12);
    EXPECT_TRUE(offer->FindObject("BtnClose")->ActiveSelf());
}

TEST_F(ScreenTest, TrialRewardAddsTheWeaponToTheListAndTheSet) {
    StartAds();
    bus.Number(EventName::ADD_WEAPON);
    auto* hud = PanelManager::Open<ImgGameWindow>(PanelLayer::Common);
    // Taken before the offer, so that the trial item can be counted as one more child whatever the
    // list holds at the start.
    const int listed = hud->FindObject("GridUnLock")->GetTransform()->ChildCount();
    // Switched on by hand, so that finding it off at the end is the work of the reward.
    hud->FindObject("BtnTestWeapon")->SetActive(true);
    auto* offer = PanelManager::Open<ImgTestWeaponWindow>(PanelLayer::PopUp);
    offer->windowName = "GameWindow";
    offer->ShowWeapon(9);  // M40A5, template 9
    offer->Confirm();
    // The reward comes after the advertisement and has four results, checked in turn: the weapon
    // set is told, the HUD's list grows, the offer hides, and the button that led to it goes.
    StepReal(12);
    EXPECT_EQ(bus.lines, (std::vector<std::string>{"ADD_WEAPON 9"}));
    EXPECT_EQ(hud->FindObject("GridUnLock")->GetTransform()->ChildCount(), listed + 1);
    EXPECT_FALSE(offer->IsShown());
    EXPECT_FALSE(hud->FindObject("BtnTestWeapon")->ActiveSelf());
}

// --- loading ----------------------------------------------------------------------------------------

TEST_F(ScreenTest, LoadingPicksTheSceneOfTheSelection) {
    // In the common mode's chapter 0 the player type decides between Snow (4) and Factory (2). In
    // chapter 2 type 1 still leads to Factory, and the bomb mode's chapter 1 leads to Desert (3).
    // The key names that scene and pads the level to three digits, so 12 becomes "Level012".
    struct Case {
        GameMode mode;
        int chapter, level, playerType;
        int buildIndex;
        const char* key;
    } cases[] = {
        {GameMode::CommonMode, 0, 3, 1, 4, "FirstStart_CommonMode_ChapterSnow_Level003"},
        {GameMode::CommonMode, 0, 3, 0, 2, "FirstStart_CommonMode_ChapterFactory_Level003"},
        {GameMode::CommonMode, 2, 12, 1, 2, "FirstStart_CommonMode_ChapterFactory_Level012"},
        {GameMode::BombMode, 1, 0, 1, 3, "FirstStart_BombMode_ChapterDesert_Level000"},
    };
    // Both functions are static and read the stored selection, so no loading screen is opened. All
    // four values are written each time, so that nothing remains from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Configure::SetCurGameMode(c.mode);
        Configure::SetCurChapter(c.chapter);
        Configure::SetCurLevel(c.level);
        Configure::SetPlayerType(c.playerType);
        EXPECT_EQ(ImgLoadWindow::SceneBuildIndex(), c.buildIndex);
        EXPECT_EQ(ImgLoadWindow::FirstStartKey(), c.key);
    }
}

class LoadingRoadTest : public ScreenTest {
protected:
    LoadingRoadTest() {
        std::vector<std::pair<std::string, std::string>> scenes;
        // The order gives the build indexes the loading screen asks for: Factory 2, Desert 3, Snow
        // 4. Moving a name would load another scene.
        for (const char* n : {"Boot", "Menu", "Factory", "Desert", "Snow"}) scenes.push_back({n, R"({"objects": []})"});
        world.UseScenes(scenes);
        world.LoadScene(1);
        // Type 0 leads chapter 0 to Factory, on which the scene index and the stored keys of these
        // tests depend.
        Configure::SetPlayerType(0);
    }
};

TEST_F(LoadingRoadTest, FirstLevelOpensTheHudAndOffersTheTrialFromItsButton) {
    auto* loading = PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp);
    // Set by hand after opening, so that the trial offer belongs to this run whatever the screen
    // chose for itself.
    loading->testWeapon = true;
    // Three seconds fall short of the bar's 3.6; two more take it past the end and leave time for
    // the scene and the HUD.
    StepReal(3, 1.0f / 30);
    EXPECT_NE(PanelManager::Find<ImgLoadWindow>(), nullptr);  // the bar takes 3.6 s
    StepReal(2, 1.0f / 30);
    EXPECT_EQ(PanelManager::Find<ImgLoadWindow>(), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    auto* hud = PanelManager::Find<ImgGameWindow>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->canMove);
    EXPECT_TRUE(hud->FindObject("BtnTestWeapon")->ActiveSelf());
    auto* offer = PanelManager::Find<ImgTestWeaponWindow>();
    ASSERT_NE(offer, nullptr);
    // Find also returns hidden panels: the offer has been made ready but stays hidden, while the
    // HUD's button is what the player sees.
    EXPECT_FALSE(offer->IsShown());
    EXPECT_EQ(UIController::GameNum(), 1);
    // The stored key keeps its full length, and only the event's name is cut. With a cut key, all
    // levels of a scene would share one first start.
    EXPECT_TRUE(Prefs::HasKey("FirstStart_CommonMode_ChapterFactory_Level000"));
    // The weapon taken in, the first level's start (39 characters: whole) and its first start ever
    // (cut to 39), in that order.
    std::vector<std::string> starts;
    // rfind with position 0 tests for a prefix. Other events are left out, so the comparison fixes
    // the order of these three only.
    for (const std::string& e : EventLines())
        if (e.rfind("EquipWeapons_", 0) == 0 || e.rfind("GameStart_", 0) == 0 || e.rfind("FirstStart_", 0) == 0)
            starts.push_back(e);
    EXPECT_EQ(starts, (std::vector<std::string>{"EquipWeapons_M4A1", "GameStart_CommonMode_Chapter00_Level000",
                                                 "FirstStart_CommonMode_ChapterFactory_Le"}));
    // The same level again: no second first start. Then level 11: a first start but no "GameStart_".
    auto count = [this](const char* prefix) {
        int n = 0;
        for (const std::string& e : EventLines()) n += e.rfind(prefix, 0) == 0;
        return n;
    };
    // Levels count from zero, so 10 is level 11, the first one past the ten whose starts are
    // counted.
    for (int level : {0, 10}) {
        Configure::SetCurLevel(level);
        // The trial offer is switched off for these runs, since only the start events matter here.
        PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp)->testWeapon = false;
        StepReal(5, 1.0f / 30);
    }
    // The starts are the first run and the repeat of level 0, with none for level 10. The first
    // starts are level 0 once and level 10 once. Both counts are 2, but for different reasons.
    EXPECT_EQ(count("GameStart_"), 2);
    EXPECT_EQ(count("FirstStart_"), 2);
    EXPECT_TRUE(Prefs::HasKey("FirstStart_CommonMode_ChapterFactory_Level010"));
}

TEST_F(LoadingRoadTest, WithEveryWeaponOwnedNoOfferOpensAndTheCountStillRises) {
    for (const Weapon& w : Configure::Weapons()) w.SetUnLock(1);
    // Starts from 4 to show that the stored count is raised by one and not set anew, even when
    // there is no weapon left to offer.
    UIController::SetGameNum(4);
    PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp);
    StepReal(5, 1.0f / 30);
    EXPECT_EQ(PanelManager::Find<ImgTestWeaponWindow>(), nullptr);
    EXPECT_EQ(UIController::GameNum(), 5);
}

// --- results ----------------------------------------------------------------------------------------

class ResultsTest : public ScreenTest {
protected:
    ResultsTest() {
        // The source copies figures when it is asked and not here, so a test can fill them after
        // the constructor as long as it does so before Open.
        LevelResults::Source() = [this] { return std::optional<LevelResults>(figures); };
        MenuLinks::OpenMainWindow() = [this]() -> ScreenPanel* {
            ++menusOpened;
            return nullptr;
        };
        // The results alone: the top bar would take REFRESHCOIN, whose one handler it is.
        MenuLinks::OpenTopWindow() = [](PanelLayer) -> ScreenPanel* { return nullptr; };
        // Recorded under the event's own text, "REFRESHCOIN", which is the name the tests count.
        bus.Plain(EventName::REFRESH_COIN);
        Configure::SetCoin(0);
    }
    ImgSettlementWindow* Open() {
        auto* s = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
        // ShowResult(true) gives the won level's results, after which the payout begins. Tests
        // must set coins, kills and the talent before this call.
        s->ShowResult(true);
        return s;
    }
    LevelResults figures;
    int menusOpened = 0;
};

TEST_F(ResultsTest, WithoutTheGoldTalentTheRewardIsPaidAtOnce) {
    figures = {.killNum = 8, .killReward = 800, .headShootNum = 2, .headShootReward = 100, .coinNum = 1,
               .coinReward = 50, .gameTime = 75.9f, .timeBackReward = 50, .totalReward = 1000};
    // Starts from 10 to show that the level's 8 kills are added to the lifetime count, 18 in all,
    // and do not replace it.
    Configure::SetKillNum(10);
    auto* s = Open();
    EXPECT_EQ(Configure::Coin(), 1000);
    EXPECT_EQ(bus.Count("REFRESHCOIN"), 1);
    EXPECT_EQ(TextOf(s, "TxtCoin"), "1000");
    EXPECT_EQ(TextOf(s, "TxtKillNum"), "X8");
    // The fraction is dropped: 75.9 seconds read as 1 minute 15.
    EXPECT_EQ(TextOf(s, "TxtTimeBackNum"), "01:15");
    EXPECT_EQ(Configure::KillNum(), 18);
    // The coins are paid already, but the screen holds the player for about two seconds. Until
    // canHide is true a leave button must do nothing, not even remember the press.
    s->Next();  // the payout's wait: ignored
    EXPECT_EQ(menusOpened, 0);
    StepReal(2.1);
    EXPECT_TRUE(s->canHide);
    s->Next();
    // After the first press the screen is on its way out. A second one must not open the menu
    // again.
    s->Next();  // a double press leaves once
    EXPECT_EQ(menusOpened, 1);
}

TEST_F(ResultsTest, GoldTalentCountsUpTheBonusAndAnEarlyHidePaysTheRest) {
    // Level 1 of the talent means 10 %: 100 on a reward of 1000, so 1100 must be paid in the end.
    Configure::SetGoldUpGrade(1);
    figures = {.totalReward = 1000, .extraReward = 100, .gameMode = GameMode::BombMode};
    figures.removalNum = 2;
    figures.removalReward = 400;
    auto* s = Open();
    // The bomb mode has no time bonus of its own here: its removals use the time widgets, with
    // "X2" for the number and 400 for the reward.
    EXPECT_EQ(TextOf(s, "TxtTimeBackNum"), "X2");
    EXPECT_EQ(TextOf(s, "TxtTimeBackScore"), "400");
    // With the talent nothing is paid on opening; the sum is credited while it counts up.
    EXPECT_EQ(Configure::Coin(), 0);
    StepReal(3.5, 1.0f / 60);
    EXPECT_EQ(TextOf(s, "TxtGoldUpGradeLv"), "Lv1");
    EXPECT_EQ(TextOf(s, "TxtGoldUpGradeAddition"), "+10%");
    // At 3.5 seconds the count is under way. Its exact value depends on the frames, so only the
    // limits are checked: more than nothing and less than 1100.
    const int midway = Configure::Coin();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 1100);
    StepReal(1, 1.0f / 60);
    EXPECT_EQ(Configure::Coin(), 1100);
    EXPECT_EQ(TextOf(s, "TxtCoin"), "1100");
    EXPECT_TRUE(s->canHide);
    // Again, left early: the rest is paid at once and the final total shown.
    Configure::SetCoin(0);
    s = Open();
    StepReal(3.5, 1.0f / 60);
    // Hiding in the middle of the count must pay what is missing and no more. A flat 1100 on top
    // would overshoot, and stopping the count would lose coins.
    s->Hide();
    EXPECT_EQ(Configure::Coin(), 1100);
    EXPECT_EQ(TextOf(s, "TxtCoin"), "1100");
}

TEST_F(ResultsTest, DoubledRewardPaysOnceMoreEvenWhenTheScreenHasGone) {
    StartAds();
    figures = {.totalReward = 500};
    auto* s = Open();
    StepReal(2.1);
    s->RewardX2();
    StepReal(12);
    // The 500 from the level and 500 more from the advertisement. The button goes afterwards, so
    // the reward cannot be doubled twice.
    EXPECT_EQ(Configure::Coin(), 1000);
    EXPECT_EQ(TextOf(s, "TxtCoin"), "1000");
    EXPECT_FALSE(s->FindObject("BtnWatchADS")->ActiveSelf());
    // The top bar's Home during the rewarded wait hides the screen: the reward still pays.
    Mgr().RewardManager()->RequestAd();
    StepReal(4);
    // Set back to zero before the second opening, so that 1000 again means the level's pay and the
    // doubled part together.
    Configure::SetCoin(0);
    s = Open();
    StepReal(2.1);
    s->RewardX2();
    // The screen is hidden before the reward arrives. The payment must therefore not depend on it
    // being shown, or a player who watched to the end would get nothing.
    s->Hide();
    StepReal(12);
    EXPECT_EQ(Configure::Coin(), 1000);
}

// Each leave button loads the menu scene and names the first ten levels of the common mode's
// first chapter in its event (cut to 39 characters); later levels send none.
TEST_F(ResultsTest, LeaveButtonsLoadTheMenuSceneAndNameTheFirstLevels) {
    // Index 1 is the scene each button must lead to, and index 2 is the level it leaves.
    world.UseScenes({{"Boot", R"({"objects": []})"}, {"Menu", R"({"objects": []})"}, {"Level", R"({"objects": []})"}});
    int weaponWindows = 0;
    MenuLinks::OpenWeaponWindow() = [&weaponWindows]() -> ScreenPanel* {
        ++weaponWindows;
        return nullptr;
    };
    struct Case {
        const char* name;
        // A member function pointer lets one loop press four different buttons. It is called on
        // the screen that the round has just opened.
        void (ImgSettlementWindow::*leave)();
        // Counted from zero: 9 is the tenth level and still sends its event, 10 is the next one
        // and sends none. The cut at 39 characters removes the level's digits, so levels 0 and 9
        // give the same name, and Back sends the same one as Next.
        int level;
        const char* event;  // null: none
        int menus, weaponWindows;
    } cases[] = {
        {"Next", &ImgSettlementWindow::Next, 0, "GameWin_Next_CommonMode_Chapter00_Level", 1, 0},
        {"Back", &ImgSettlementWindow::BackLevel, 9, "GameWin_Next_CommonMode_Chapter00_Level", 1, 0},
        {"ReStart", &ImgSettlementWindow::ReStart, 3, "GameFail_ReStart_CommonMode_Chapter00_L", 1, 0},
        {"Weapon", &ImgSettlementWindow::Weapon, 0, "GameFail_To_WeaponWindow_CommonMode_Cha", 0, 1},
        {"Next after the tenth level", &ImgSettlementWindow::Next, 10, nullptr, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before ended in the menu scene. Without loading the level again, the scene
        // check below would pass even if the button did nothing.
        world.LoadScene(2);
        Configure::SetCurLevel(c.level);
        // Both counters run through the whole test, so each round looks at the difference.
        const int menus = menusOpened, weapons = weaponWindows;
        auto* s = Open();
        // Waits until the payout allows leaving, as earlier presses are ignored.
        StepReal(2.1);
        // The log keeps growing from round to round, so only lines from this position on belong to
        // the button.
        const size_t before = EventLines().size();
        (s->*c.leave)();
        StepReal(0.1);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
        EXPECT_FALSE(s->IsShown());
        EXPECT_EQ(menusOpened - menus, c.menus);
        EXPECT_EQ(weaponWindows - weapons, c.weaponWindows);
        std::vector<std::string> sent;
        const auto events = EventLines();
        // Other events may be written in the same moment. Those beginning with "Game" are the ones
        // the leave buttons send.
        for (size_t i = before; i < events.size(); ++i)
            if (events[i].rfind("Game", 0) == 0) sent.push_back(events[i]);
        EXPECT_EQ(sent, c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    }
}

TEST_F(ScreenTest, ResultsShowTheEndedLevelsControllerFigures) {
    // Connects the results screen to the real source, so the figures come from a GameController
    // and not from a test's own values.
    LinkLevelResults();
    auto* controller = world.GetWorld().CreateObject("GameController")->AddComponent<GameController>();
    // Disabled so that its frame code does not change the figures, and entered as the instance by
    // hand because the source looks it up there.
    controller->SetEnabled(false);
    GameController::instance = controller;
    controller->gameMode = GameMode::HostageMode;
    // Kills are worked out from what is left: 6 enemies with 1 remaining give "X5", and at 100
    // each a score of 500.
    controller->enemyNum = 6;
    controller->surplusEnemy = 1;
    controller->hostageNum = 3;
    controller->headShootNum = 2;
    controller->coinNum = 4;
    // ShowResult is not called here, so opening alone has to fill in the read-outs.
    auto* s = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
    EXPECT_EQ(TextOf(s, "TxtKillNum"), "X5");
    EXPECT_EQ(TextOf(s, "TxtKillScore"), "500");
    EXPECT_EQ(TextOf(s, "TxtHeadShootScore"), "100");
    EXPECT_EQ(TextOf(s, "TxtCoinScore"), "400");
    // Hostages take over the time widgets, as removals do in the bomb mode: 3 freed at 200 each
    // give 600. The hostage picture is shown in place of the time one.
    EXPECT_EQ(TextOf(s, "TxtTimeBackNum"), "X3");
    EXPECT_EQ(TextOf(s, "TxtTimeBackScore"), "600");
    // Compared with the controller's own sum, so the test holds the screen and the controller
    // together without repeating the formula.
    EXPECT_EQ(TextOf(s, "TxtCoin"), std::to_string(controller->totalReward()));
    EXPECT_TRUE(s->FindObject("ImgHostage")->ActiveSelf());
    EXPECT_FALSE(s->FindObject("ImgTimeBack")->ActiveSelf());
}

}  // namespace
