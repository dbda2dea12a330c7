// The small dialogs: the banner pop-up and its count of screen openings, the advertisement wait,
// the exit dialog (quitting keeps the profile on disk), the feedback, gift and rating prompts.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/configure.h"
#include "platform/core/application.h"
#include "platform/prefs/sqlite_preferences.h"
#include "screens/dialogs/img_exit_window.h"
#include "screens/dialogs/img_feedback_winodw.h"
#include "screens/dialogs/img_gift_window.h"
#include "screens/dialogs/img_native_ad_s_window.h"
#include "screens/dialogs/img_rate_window.h"
#include "screens/dialogs/img_watch_ads_window.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_window.h"
#include "screens/menus/img_set_up_window.h"
#include "tests/screens/menus/menu_fixture.h"

namespace {

// Fixture for the dialog tests: on top of the menu fixture it records calls to the sign-in
// highlight hook and answers two questions the tests keep asking, whether a banner is up and
// whether the plain loading screen is open.
class DialogsTest : public MenuTest {
protected:
    DialogsTest() {
        // Each call is appended in order, so a test can compare the whole sequence, not just the
        // last state.
        MenuLinks::ShowSignInSelect() = [this](bool show) { highlights.push_back(show); };
    }
    // Looks at the first banner alone. With no banner at all it answers false, so a check for a
    // hidden banner also passes when the banner is gone.
    bool BannerVisible() {
        auto banners = Net().Banners();
        return !banners.empty() && banners[0].visible;
    }
    // The loading screen opened by a prompt, without the trial offer.
    bool LoadingWithoutTrial() {
        // Find gives null when no loading screen exists, and the answer is then false, like that
        // for a screen carrying the trial offer.
        auto* loading = PanelManager::Find<ImgLoadWindow>();
        return loading && !loading->testWeapon;
    }
    std::vector<bool> highlights;
};

TEST_F(DialogsTest, TheBannerPopUpComesOnTheTenthCountedOpeningOfAFreshInstall) {
    StartAds();
    Configure::SetLastDay(TodayStamp());
    Boot();  // the very first main menu: the count starts at 10
    ASSERT_TRUE(Mgr().BannerManager()->IsLoaded());
    for (int opening = 1; opening <= 10; ++opening) {
        SCOPED_TRACE(opening);
        // Opened and hidden at once, since the opening is what counts; the frame after it lets the
        // pop-up appear before the check.
        PanelManager::Open<ImgSetUpWindow>(PanelLayer::Common)->Hide();
        Frames(1);
        // Comparing with opening == 10 checks both sides: no pop-up after openings 1 to 9, one
        // after the tenth.
        EXPECT_EQ(PanelManager::Find<ImgNativeAdSWindow>() != nullptr, opening == 10);
    }
    // After the pop-up the count reads 10 again, the value it had after the first main menu.
    EXPECT_EQ(Root().NativeAdSNum(), 10);
}

TEST_F(DialogsTest, TheBannerPopUpShowsTheBannerAndClearsTheSignInHighlightWhileUp) {
    StartAds();
    // The order matters: the first pop-up of the test reports the game-start event, the second the
    // ordinary one. The prefix takes 22 characters, so GameStart10Second fills the remaining 17
    // exactly, while the second name is 36 long and stays whole.
    struct Case {
        const char* event;
        const char* placement;
    } cases[] = {{"GameStartOpen10SecondWindow", "AD_Banner_Should_Show_GameStart10Second"},
                 {"Open10SecondWindow", "AD_Banner_Should_Show_10SecondWindow"}};  // names cut to 39
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Emptied for each case, so the comparison below sees just this pop-up's pair: false, then
        // true.
        highlights.clear();
        auto* popUp = PanelManager::Open<ImgNativeAdSWindow>(PanelLayer::PopUp);
        StepReal(0.5);
        EXPECT_TRUE(HasEvent(c.event));
        EXPECT_TRUE(HasEvent(c.placement));
        EXPECT_TRUE(BannerVisible());
        Press(popUp, "BtnClose");
        StepReal(0.5);
        EXPECT_EQ(PanelManager::Find<ImgNativeAdSWindow>(), nullptr);  // closing destroys it
        EXPECT_FALSE(BannerVisible());
        EXPECT_EQ(highlights, (std::vector<bool>{false, true}));
        EXPECT_EQ(ImgNativeAdSWindow::gameStart, "");
    }
}

TEST_F(DialogsTest, TheWaitPopUpAsksForOneInterstitialAfterOneAndAHalfSeconds) {
    // The case without ads must run first, because StartAds in the second stays in force for the
    // rest of the test.
    struct Case {
        const char* name;
        bool loaded;
    } cases[] = {{"nothing loaded yet", false}, {"an interstitial loaded", true}};
    Configure::SetLastDay(TodayStamp());
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loaded) {
            StartAds();
            ASSERT_TRUE(Mgr().InterstitialManager()->IsLoaded());
        }
        // The result is dropped on purpose: reading the click count restarts it, so the check
        // below counts only the two presses that follow.
        Clicks();
        Press(bar, "BtnAD");
        auto* wait = PanelManager::Find<ImgWatchADSWindow>();
        ASSERT_NE(wait, nullptr);
        // A handle, unlike the raw pointer, can be asked after the pop-up is destroyed whether it
        // still refers to anything.
        Handle<ImgWatchADSWindow> first(wait);
        EXPECT_EQ(TextOf(wait, "TxtExplain"), "Loading...");
        Press(bar, "BtnAD");  // a second press during the wait stacks nothing
        EXPECT_EQ(Clicks(), 2);
        EXPECT_EQ(PanelManager::Find<ImgWatchADSWindow>(), wait);
        // The two steps bracket the delay: at 1.3 seconds the pop-up is still up with no ad, at
        // 1.7 it is gone and the ad shows if one was loaded.
        StepReal(1.3);
        EXPECT_NE(PanelManager::Find<ImgWatchADSWindow>(), nullptr);
        EXPECT_FALSE(Net().IsFullScreenShowing());
        StepReal(0.4);
        EXPECT_EQ(PanelManager::Find<ImgWatchADSWindow>(), nullptr);
        EXPECT_EQ(Net().IsFullScreenShowing(), c.loaded);
        // The SDK's continuation comes after the pop-up is gone and touches nothing of it.
        StepReal(8);
        EXPECT_FALSE(first);
        EXPECT_FALSE(Net().IsFullScreenShowing());
    }
}

TEST_F(DialogsTest, YesQuitsWithTheProfileOnDiskAndNoOnlyHides) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("sortie_exit_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto profile = SqlitePreferences::Open(dir / "profile.db");
        Prefs::SetBackend(profile.get());
        Configure::SetLastDay(TodayStamp());
        Boot();
        Configure::SetCoin(4321);
        // The apostrophe would end a quoted SQL string early, so this name also checks that the
        // text is stored intact.
        Configure::SetPlayerName("O'Brien");
        auto* dialog = PanelManager::Open<ImgExitWindow>(PanelLayer::PopUp);
        EXPECT_EQ(TextOf(dialog, "TxtName"), "Do you really want to quit the game?");
        Clicks();
        Press(dialog, "BtnNo");
        EXPECT_EQ(Clicks(), 1);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_FALSE(world.GetWorld().QuitRequested());
        // The dialog was hidden, not destroyed, so reopening shows the same object and the earlier
        // pointer can be pressed again.
        PanelManager::Open<ImgExitWindow>(PanelLayer::PopUp);
        Press(dialog, "BtnYes");
        EXPECT_TRUE(world.GetWorld().QuitRequested());
        // Detached before the block ends, because the backend is a plain pointer to the profile
        // destroyed there.
        Prefs::SetBackend(nullptr);
    }
    // Opened anew after the first profile is gone, so the values can come only from the file.
    auto reopened = SqlitePreferences::Open(dir / "profile.db");
    EXPECT_EQ(reopened->GetInt("Coin"), 4321);
    EXPECT_EQ(reopened->GetString("PlayerName"), "O'Brien");
    // Closes the database before its folder is deleted.
    reopened.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(DialogsTest, FeedbackBreaksLinesAndBothButtonsLeadToLoading) {
    // The marker is a slash followed by n, not an escape; one at the very end is turned into a
    // line break too.
    EXPECT_EQ(ImgFeedbackWinodw::WithLineBreaks("Tell us/nwhat to improve/n"), "Tell us\nwhat to improve\n");
    for (const char* button : {"BtnCancel", "BtnSubmit"}) {
        SCOPED_TRACE(button);
        // Removes the loading screen left by the previous button, which would otherwise satisfy
        // the check for this one.
        PanelManager::Close<ImgLoadWindow>();
        world.Step();
        auto* feedback = PanelManager::Open<ImgFeedbackWinodw>(PanelLayer::PopUp);
        Press(feedback, button);
        EXPECT_FALSE(feedback->IsShown());
        EXPECT_TRUE(LoadingWithoutTrial());
    }
}

TEST_F(DialogsTest, TheGiftGrantsFiveOfTheOfferedItemOnlyForAnEarnedReward) {
    StartAds();
    struct Case {
        int draw;  // the random integer 0..99
        bool earned;
        int grenades, medkits;
        const char* placement;
    } cases[] = {
        {7, true, 10, 3, "AD_Reward_Should_Show_GiftWindowGetGren"},  // names cut to 39
        {42, true, 10, 8, "AD_Reward_Should_Show_GiftWindowGetMedk"},
        {9, false, 10, 8, "AD_Reward_Should_Show_GiftWindowGetGren"},
    };
    // Stocks carry over between the cases. Draw 7 is odd and brings grenades to 10; draw 42 is
    // even and takes medkits from 3 to 8; draw 9 offers grenades again, but the reward is not
    // earned and both stay as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        PanelManager::Close<ImgLoadWindow>();
        // Reset to -1 so that an unearned reward can be told from an id left by the case before.
        ImgGameWindow::giftID = -1;
        world.SetRandomSequence({}, {c.draw});
        auto* gift = PanelManager::Open<ImgGiftWindow>(PanelLayer::Common);
        EXPECT_EQ(gift->giftID, c.draw % 2);
        EXPECT_EQ(Shown(gift, "ImgGrenade"), c.draw % 2 == 1);
        EXPECT_EQ(Shown(gift, "ImgHeal"), c.draw % 2 == 0);
        if (!c.earned) Net().ScriptShow(SimAds::AdFormat::Rewarded, {std::nullopt, std::nullopt, 3.0f, true});
        Press(gift, "BtnConfirm");
        StepReal(12);
        EXPECT_EQ(Configure::GrenadeNum(), c.grenades);
        EXPECT_EQ(Configure::MedkitNum(), c.medkits);
        EXPECT_EQ(ImgGameWindow::giftID, c.earned ? c.draw % 2 : -1);
        EXPECT_EQ(gift->IsShown(), !c.earned);
        EXPECT_EQ(LoadingWithoutTrial(), c.earned);
        EXPECT_TRUE(HasEvent(c.placement));
        // After an unearned reward the gift is still open, so it is hidden here; then another
        // rewarded ad is requested and given time to load for the next case.
        gift->Hide();
        Mgr().RewardManager()->RequestAd();
        StepReal(3);
    }
}

TEST_F(DialogsTest, RatingSharesForNoneFourOrFiveStarsAndRecordsEveryAnswer) {
    struct Case {
        int stars;
        bool share;
    } cases[] = {{0, true}, {1, false}, {3, false}, {4, true}, {5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        // Cleared each time, so the check below proves that this very answer was recorded, even
        // one that does not share.
        Configure::SetIsRate(false);
        auto* rate = PanelManager::Open<ImgRateWindow>(PanelLayer::PopUp);
        EXPECT_EQ(rate->starNum, 0);
        // Buttons are numbered from zero: four stars means pressing BtnStar3, which lights the
        // children of buttons 0 to 3 and leaves 4 dark. Zero stars presses nothing.
        if (c.stars > 0) Press(rate, ("BtnStar" + std::to_string(c.stars - 1)).c_str());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rate->FindObject("BtnStar" + std::to_string(i))->GetTransform()->GetChild(0)->Owner()->ActiveSelf(),
                      i < c.stars);
        // The share line names the game's package (a desktop build also logs that it has no share sheet).
        const std::string shareLine = "ShareOther:" + Application::Identifier();
        // The log keeps lines from earlier cases, so the share is measured as the difference from
        // this count.
        const int shares = world.Logs().Count(shareLine);
        Press(rate, "BtnSubmit");
        EXPECT_EQ(world.Logs().Count(shareLine) - shares, c.share ? 1 : 0);
        EXPECT_TRUE(Configure::IsRate());
        EXPECT_FALSE(rate->IsShown());
        EXPECT_TRUE(LoadingWithoutTrial());
    }
    auto* rate = PanelManager::Open<ImgRateWindow>(PanelLayer::PopUp);
    Press(rate, "BtnConfirm");
    Press(PanelManager::Open<ImgRateWindow>(PanelLayer::PopUp), "BtnConfirm");
    // The five submits above leave this number alone; the two confirm presses make it 2.
    EXPECT_EQ(Configure::RateNum(), 2);
    EXPECT_EQ(Clicks(), 0);  // no button of the prompt clicks
}

}  // namespace
