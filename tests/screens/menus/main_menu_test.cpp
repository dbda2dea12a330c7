// The main menu: the opening steps (banner count-down, locks, badges, the daily sign-in once a
// day), every button with its click sound, analytics event and profile writes, and the
// advertisement-gated mode unlocks and free coins over the simulated network.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "screens/menus/img_level_window.h"
#include "tests/screens/menus/menu_fixture.h"

using SimAds::AdFormat;
using SimAds::LoadOutcome;

namespace {

class MainMenuTest : public MenuTest {
protected:
    // Hides the main menu and opens it again, as a return from another screen does.
    void Reopen() {
        menu->Hide();
        PanelManager::Open<ImgMainWindow>(PanelLayer::Common);
    }
};

TEST_F(MainMenuTest, FirstLaunchCountsTenAndOpensTheSignInOnlyFromTheNextOpening) {
    Boot();
    EXPECT_EQ(Root().NativeAdSNum(), 10);
    EXPECT_TRUE(Prefs::HasKey("FirstGame"));
    EXPECT_EQ(opened, std::vector<std::string>{});
    EXPECT_TRUE(Shown(menu, "ImgSignIn"));  // not signed in today
    ASSERT_EQ(Root().ScreenCount(), 1u);
    EXPECT_EQ(Root().LastScreen(), menu);
    EXPECT_EQ(TextOf(menu, "TxtBombLock"), "Watch 2 Ads To Unlock");
    EXPECT_EQ(TextOf(menu, "TxtHostileLock"), "Watch 2 Ads To Unlock");
    EXPECT_TRUE(Shown(menu, "ImgBombLock"));
    EXPECT_TRUE(Shown(menu, "ImgHostileLock"));
    EXPECT_FALSE(Shown(menu, "ImgTalentUp"));  // 1000 coins, the first upgrade costs 3000
    EXPECT_EQ(TextOf(menu, "TxtGiftTime"), "+1K <color=#A7D0F2>Coins</color>");

    Reopen();
    EXPECT_EQ(Root().NativeAdSNum(), 9);
    EXPECT_EQ(opened, std::vector<std::string>{"sign-in"});
    // Dismissed, the pop-up is only hidden: it still exists, so it never opens by itself again.
    PanelManager::Hide<StandInSignIn>();
    Reopen();
    Reopen();
    EXPECT_EQ(opened, std::vector<std::string>{"sign-in"});
    EXPECT_EQ(Root().NativeAdSNum(), 7);
}

TEST_F(MainMenuTest, TheSignInIsDueUnlessTheStoredStampIsTodays) {
    struct Case {
        const char* lastDay;
        bool due;
    } cases[] = {
        {"20260105", false},  // 5 January 2026, signed in today
        {"20260104", true},
        {"202615", true},  // the unpadded form of today
        {"", true},
    };
    Prefs::SetString("FirstGame", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastDay);
        Configure::SetLastDay(c.lastDay);
        opened.clear();
        if (!menu) Boot();
        else Reopen();
        EXPECT_EQ(Shown(menu, "ImgSignIn"), c.due);
        PanelManager::Close<StandInSignIn>();
    }
    EXPECT_EQ(TodayStamp(), "20260105");
}

TEST_F(MainMenuTest, EveryButtonClicksFirstAndLeadsWhereItShould) {
    struct Case {
        const char* button;
        int clicks;
        std::vector<std::string> opened;
        const char* event;  // nullptr: none
        bool menuStays;
    } cases[] = {
        {"BtnTalent", 1, {"talents"}, "MainWindow_To_TalentWindow", false},
        {"BtnWeapon", 1, {"arsenal"}, "MainWindow_To_WeaponWindow", false},
        {"BtnSignIn", 1, {"sign-in"}, nullptr, true},
        {"BtnRank", 1, {}, nullptr, true},
        {"BtnBomb", 1, {}, nullptr, true},  // locked: the click only
        {"BtnHostile", 1, {}, nullptr, true},
        {"BtnCommon", 1, {}, nullptr, false},
    };
    Configure::SetLastDay(TodayStamp());
    Boot();
    Clicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened.clear();
        PanelManager::CloseAll();
        Root().ClearScreens();
        menu = PanelManager::Open<ImgMainWindow>(PanelLayer::Common);
        Root().AppendScreen(menu);
        Press(menu, c.button);
        EXPECT_EQ(Clicks(), c.clicks);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(menu->IsShown(), c.menuStays);
        if (c.event) {
            EXPECT_TRUE(HasEvent(c.event));
        }
    }
    // The common mode opens the level map in that mode.
    EXPECT_EQ(Configure::CurGameMode(), GameMode::CommonMode);
    EXPECT_NE(PanelManager::Find<ImgLevelWindow>(), nullptr);
    EXPECT_EQ(Root().ScreenCount(), 2u);
}

TEST_F(MainMenuTest, TwoEarnedRewardsOpenAModeAndItsButtonThenLeadsToTheMap) {
    StartAds();
    Boot();
    Clicks();
    for (int reward = 1; reward <= 2; ++reward) {
        Press(menu, "BtnBombUnLock");
        EXPECT_EQ(Clicks(), 0);
        StepReal(12);
        EXPECT_EQ(Configure::UnlockBombNum(), 2 - reward);
    }
    EXPECT_EQ(TextOf(menu, "TxtBombLock"), "Watch 0 Ads To Unlock");
    EXPECT_FALSE(Shown(menu, "ImgBombLock"));
    EXPECT_TRUE(Shown(menu, "ImgHostileLock"));
    EXPECT_TRUE(Configure::FindLevel(GameMode::BombMode, 0, 0)->UnLock());
    // The open mode's unlock button asks for nothing more; the count stays.
    const int rewardsBefore = world.Logs().Count("AD: Reward UserEarnedReward");
    menu->FindObject("ImgBombLock")->SetActive(true);  // a tap that still reaches it
    Press(menu, "BtnBombUnLock");
    StepReal(12);
    EXPECT_EQ(world.Logs().Count("AD: Reward UserEarnedReward"), rewardsBefore);
    EXPECT_EQ(Configure::UnlockBombNum(), 0);
    Press(menu, "BtnBomb");
    EXPECT_EQ(Configure::CurGameMode(), GameMode::BombMode);
    EXPECT_FALSE(menu->IsShown());
}

TEST_F(MainMenuTest, FreeCoinsComeOnlyWithAnEarnedReward) {
    StartAds();
    Configure::SetLastDay(TodayStamp());
    Boot();
    Clicks();
    struct Case {
        const char* name;
        bool closeEarly;
        bool emptySlot;
        int coins;
    } cases[] = {
        {"watched to the end", false, false, 3000},
        {"closed before the reward", true, false, 2000},
        {"nothing to show", false, true, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure::SetCoin(2000);
        EventManagement::PlayEvent(EventName::REFRESH_COIN);
        Reopen();
        ASSERT_FALSE(Shown(menu, "ImgTalentUp"));
        opened.clear();
        if (c.closeEarly) Net().ScriptShow(AdFormat::Rewarded, {std::nullopt, std::nullopt, 3.0f, true});
        if (c.emptySlot) {
            // Show the slot's ad and leave it early, with every reload refused.
            for (int i = 0; i < 10; ++i) Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::NoFill, 0.5f});
            Net().ScriptShow(AdFormat::Rewarded, {std::nullopt, std::nullopt, 0.5f, true});
            PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp)->LoadRewardADS("StoreWindowGetCoin", nullptr);
            StepReal(3);
            ASSERT_FALSE(Mgr().RewardManager()->IsLoaded());
        }
        Press(menu, "BtnGift");
        EXPECT_EQ(Clicks(), 0);
        StepReal(12);
        EXPECT_EQ(Configure::Coin(), c.coins);
        const bool earned = c.coins == 3000;
        EXPECT_EQ(opened, earned ? std::vector<std::string>{"confirm"} : std::vector<std::string>{});
        // The bar hears the grant at once, and the badge follows the new balance.
        EXPECT_EQ(TextOf(bar, "TxtCoin"), std::to_string(c.coins));
        EXPECT_EQ(Shown(menu, "ImgTalentUp"), earned);
        if (earned) {
            auto* confirm = PanelManager::Find<StandInConfirm>();
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(TextOf(confirm, "TxtItemName"), "X1000");
        }
        Mgr().RewardManager()->RequestAd();
    }
}

}  // namespace
