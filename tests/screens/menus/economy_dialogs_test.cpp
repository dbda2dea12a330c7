// The economy dialogs on their own (the confirm dialog without a sign-in, the coin dialog with an
// empty back list), and every rewarded offer of the economy screens when the network has no
// advertisement to show: nothing is granted.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "screens/dialogs/img_coin_insufficient_window.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/menus/img_sign_in_window.h"
#include "screens/menus/img_store_window.h"
#include "screens/menus/img_talent_window.h"
#include "tests/screens/menus/shop_fixture.h"

namespace {

TEST_F(ShopTest, TheDialogsNeedNoScreenBehindThem) {
    LoadMenu();
    auto* confirm = PanelManager::Open<ImgConfirmWindow>(PanelLayer::PopUp);
    EXPECT_EQ(TextOf(confirm, "TxtName"), "Congratulations!");
    const int clicks = Clicks();
    Press(confirm, "BtnConfirm");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_EQ(PanelManager::Find<ImgSignInWindow>(), nullptr);
    // "Yes" with nothing in the back list hides nothing and still leads to the store.
    UIController::Instance()->ClearScreens();
    Press(PanelManager::Open<ImgCoinInsufficientWindow>(PanelLayer::PopUp), "BtnYes");
    EXPECT_NE(Shown<ImgStoreWindow>(), nullptr);
    EXPECT_EQ(UIController::Instance()->ScreenCount(), 1u);
}

TEST_F(ShopTest, NoAdvertisementToShowGrantsNothing) {
    for (int i = 0; i < 20; ++i) Net().ScriptLoad(SimAds::AdFormat::Rewarded, {SimAds::LoadOutcome::NoFill, 0.5f});
    LoadMenu();
    StartAds();
    Configure::SetLoginDays(0);
    Configure::SetReload(1);
    Configure::SetDamage(1);  // the third upgrade is the advertisement's
    struct Case {
        const char* name;
        std::function<void()> press;
    } cases[] = {
        {"store offer", [] { Press(PanelManager::Open<ImgStoreWindow>(PanelLayer::Common), "BtnCoin0"); }},
        {"store +1K", [] { Press(PanelManager::Open<ImgStoreWindow>(PanelLayer::Common), "BtnGetCoin"); }},
        {"sign-in day 1",
         [] { Press(PanelManager::Open<ImgSignInWindow>(PanelLayer::PopUp), "BtnSignInDate1"); }},
        {"talent upgrade",
         [] { Press(PanelManager::Open<ImgTalentWindow>(PanelLayer::Common), "BtnUpGradeADS"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int coins = Configure::Coin(), talents = Configure::TalentLv();
        c.press();
        WatchAd();
        EXPECT_EQ(Configure::Coin(), coins);
        EXPECT_EQ(Configure::LoginDays(), 0);
        EXPECT_EQ(Configure::TalentLv(), talents);
        EXPECT_EQ(Shown<ImgConfirmWindow>(), nullptr);
    }
}

}  // namespace
