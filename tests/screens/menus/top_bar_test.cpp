// The top bar: its read-outs, the navigation with the back list, the back key over the results
// screen, the road home, the cover fade and the menu music.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ui_image.h"
#include "screens/dialogs/img_exit_window.h"
#include "screens/level_flow/img_settlement_window.h"
#include "screens/menus/img_set_up_window.h"
#include "tests/screens/menus/menu_fixture.h"

namespace {

class TopBarTest : public MenuTest {};

TEST_F(TopBarTest, ShowsCoinsAndNameAndTakesNoTouchesFromTheScreensUnderIt) {
    Configure::SetPlayerName("<b>Ace</b>");
    Boot();
    EXPECT_EQ(TextOf(bar, "TxtCoin"), "1000");
    EXPECT_EQ(TextOf(bar, "TxtPlayerName"), "<b>Ace</b>");
    EXPECT_FALSE(bar->FindWidget<Text>("TxtPlayerName")->richText);
    EXPECT_FALSE(PanelManager::ModalPopUpShown());
    // A grant that raises REFRESHCOIN shows at once, with the badge; a silent one at the next opening.
    Configure::SetCoin(3000);
    EventManagement::PlayEvent(EventName::REFRESH_COIN);
    EXPECT_EQ(TextOf(bar, "TxtCoin"), "3000");
    EXPECT_TRUE(Shown(bar, "ImgTalentUp"));
    Configure::SetCoin(2999);
    EXPECT_EQ(TextOf(bar, "TxtCoin"), "3000");
    PanelManager::Open<ImgTopWindow>(PanelLayer::PopUp);
    EXPECT_EQ(TextOf(bar, "TxtCoin"), "2999");
    EXPECT_FALSE(Shown(bar, "ImgTalentUp"));
}

TEST_F(TopBarTest, EachButtonClicksHidesTheLastScreenAndOpensItsTarget) {
    struct Case {
        const char* button;
        std::vector<std::string> opened;
        const char* event;
    } cases[] = {
        {"BtnStore", {"store"}, nullptr},
        {"BtnGetCoin", {"store+refresh"}, nullptr},
        {"BtnDate", {"talents"}, "TopWindow_To_TalentWindow"},
        {"BtnWeapon", {"arsenal"}, "TopWindow_To_WeaponWindow"},
        {"BtnSetUp", {}, nullptr},
        {"BtnPlayer", {}, nullptr},
    };
    Configure::SetLastDay(TodayStamp());
    Boot();
    Clicks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        opened.clear();
        PanelManager::Reopen(menu);
        ASSERT_EQ(Root().ScreenCount(), 1u);
        Press(bar, c.button);
        EXPECT_FALSE(menu->IsShown());
        Frames(1);  // the arsenal opens one frame after the press
        EXPECT_EQ(Clicks(), 1);
        EXPECT_EQ(opened, c.opened);
        if (c.event) {
            EXPECT_TRUE(HasEvent(c.event));
        }
        EXPECT_EQ(Root().ScreenCount(), 2u);
        bar->Exit();  // back: the target hides, the main menu returns
        EXPECT_EQ(Clicks(), 1);
        EXPECT_TRUE(menu->IsShown());
        EXPECT_EQ(Root().LastScreen(), menu);
    }
}

TEST_F(TopBarTest, BackStepsToTheMainMenuAndThenAsksBeforeQuitting) {
    StartAds();
    Configure::SetLastDay(TodayStamp());
    Boot();
    Press(bar, "BtnSetUp");
    auto* settings = PanelManager::Find<ImgSetUpWindow>();
    ASSERT_NE(settings, nullptr);
    const int count = Root().NativeAdSNum();
    input->Back();
    Frames(1);
    EXPECT_FALSE(settings->IsShown());
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(Root().NativeAdSNum(), count - 1);  // the main menu's opening steps ran again
    EXPECT_EQ(Root().ScreenCount(), 1u);
    EXPECT_EQ(PanelManager::Find<ImgExitWindow>(), nullptr);
    // Back on the main menu alone: the exit dialog with its banner; No hides both.
    StepReal(4);
    input->Back();
    StepReal(0.5);
    auto* exitDialog = PanelManager::Find<ImgExitWindow>();
    ASSERT_NE(exitDialog, nullptr);
    EXPECT_TRUE(exitDialog->IsShown());
    ASSERT_FALSE(Net().Banners().empty());
    EXPECT_TRUE(Net().Banners()[0].visible);
    EXPECT_EQ(Root().ScreenCount(), 1u);
    Press(exitDialog, "BtnNo");
    StepReal(0.5);
    EXPECT_FALSE(exitDialog->IsShown());
    EXPECT_FALSE(Net().Banners()[0].visible);
    EXPECT_TRUE(menu->IsShown());
}

class OverResultsTest : public MenuTest {
protected:
    // A level's results over the level scene, with the bar shown over them.
    ImgSettlementWindow* LevelEnds() {
        Boot();
        world.LoadScene(2);
        bar->Owner()->SetActive(true);
        auto* results = PanelManager::Open<ImgSettlementWindow>(PanelLayer::Common);
        results->ShowResult(true);
        menu->Hide();
        return results;
    }
};

TEST_F(OverResultsTest, TheBackKeyActsAsHomeOnceThePayoutIsDone) {
    ImgSettlementWindow* results = LevelEnds();
    EXPECT_TRUE(Shown(bar, "BtnHome"));
    EXPECT_FALSE(Shown(bar, "BtnExit"));
    results->canHide = false;  // the payout runs
    input->Back();
    Frames(1);
    EXPECT_TRUE(results->IsShown());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    results->canHide = true;
    input->Back();
    Frames(2);
    EXPECT_FALSE(results->IsShown());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_TRUE(menu->IsShown());
    // The main menu stays the bottom of the list: Home drops an entry only above it.
    ASSERT_EQ(Root().ScreenCount(), 1u);
    EXPECT_EQ(Root().LastScreen(), menu);
    EXPECT_FALSE(Shown(bar, "BtnHome"));
    EXPECT_TRUE(Shown(bar, "BtnExit"));
}

TEST_F(OverResultsTest, TheArsenalOpensAFrameAfterThePressWithTheMenuSceneRequested) {
    ImgSettlementWindow* results = LevelEnds();
    results->canHide = true;
    Press(bar, "BtnWeapon");
    EXPECT_FALSE(results->IsShown());
    EXPECT_EQ(opened, std::vector<std::string>{});
    Frames(1);
    EXPECT_EQ(opened, std::vector<std::string>{"arsenal"});
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST_F(OverResultsTest, TheCoverFadesOnlyInTheMenuSceneAndTheMusicPlaysThere) {
    LevelEnds();
    UiImage* cover = bar->FindWidget<UiImage>("ImgShowUI");
    cover->color = Color{0, 0, 0, 1};
    AudioSource* music = AudioController::Instance()->musicAudio.Get();
    music->Stop();
    Frames(30);
    EXPECT_FLOAT_EQ(cover->color.a, 1);
    EXPECT_FALSE(music->IsPlaying());
    world.LoadScene(1);
    Frames(30);
    EXPECT_NEAR(cover->color.a, 0.5f, 0.03f);
    EXPECT_EQ(cover->color.r, 0);
    EXPECT_TRUE(music->IsPlaying());
    Frames(31);
    EXPECT_LE(cover->color.a, 0);
}

}  // namespace
