// The store: its opening (counts redrawn each time, the back list, the analytics event), its
// captions, and the two coin offers through the simulated network: paid once per earned reward
// with their pop-ups, also when the store was hidden meanwhile, and nothing without a reward.
#include <gtest/gtest.h>

#include "foundation/configure.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/dialogs/img_get_commodity_window.h"
#include "screens/menus/img_store_window.h"
#include "tests/screens/menus/shop_fixture.h"

namespace {

class StoreTest : public ShopTest {
protected:
    ImgStoreWindow* Open() {
        store = PanelManager::Open<ImgStoreWindow>(PanelLayer::Common);
        return store;
    }
    ImgStoreWindow* store = nullptr;
};

TEST_F(StoreTest, EachOpeningRedrawsTheCountsAndRegistersTheStore) {
    LoadMenu();
    UIController::Instance()->SetNativeAdSNum(6);
    Open();
    EXPECT_EQ(TextOf(store, "TxtGrenadeNum"), "5");
    EXPECT_EQ(TextOf(store, "TxtMedkitNum"), "3");
    EXPECT_EQ(TextOf(store, "TxtCoin"), "Coins");
    EXPECT_EQ(TextOf(store, "TxtGetCoin"), "+1K <color=#A7D0F2>Coins</color>");
    SceneObject* offer = store->FindObject("BtnCoin0");
    EXPECT_EQ(TextOf(Child(offer, "TxtName")), "Gold Coins");
    EXPECT_EQ(TextOf(Child(offer, "TxtNum")), "X 1000");
    EXPECT_EQ(TextOf(Child(offer, "TxtPrice")), "1000Coins");
    EXPECT_EQ(TextOf(Child(offer, "TxtTip")), "Watch a video to get it");
    EXPECT_EQ(UIController::Instance()->NativeAdSNum(), 5);
    // Counts changed elsewhere (a level, the sign-in) show at the next opening.
    Configure::SetGrenadeNum(15);
    Configure::SetMedkitNum(13);
    store->Hide();
    Open();
    EXPECT_EQ(TextOf(store, "TxtGrenadeNum"), "15");
    EXPECT_EQ(TextOf(store, "TxtMedkitNum"), "13");
    EXPECT_EQ(UIController::Instance()->LastScreen(), store);
    StepReal(0.2);
    const auto events = EventLines();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Open_StoreWindow"), 2);
}

TEST_F(StoreTest, EachEarnedAdvertisementPaysAThousandCoinsOnce) {
    LoadMenu();
    StartAds();
    struct Case {
        const char* button;
        bool hideFirst;
    } cases[] = {{"BtnCoin0", false}, {"BtnGetCoin", false}, {"BtnCoin0", true}, {"BtnGetCoin", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.hideFirst ? " hidden" : ""));
        Open();
        const int coins = Configure::Coin(), refreshes = Refreshes(), clicks = Clicks();
        Press(store, c.button);
        if (c.hideFirst) store->Hide();
        WatchAd();
        EXPECT_EQ(Clicks(), clicks);  // the offers play no click
        EXPECT_EQ(Configure::Coin(), coins + 1000);
        EXPECT_EQ(Refreshes(), refreshes + 1);
        if (std::string(c.button) == "BtnCoin0") {
            auto* got = Shown<ImgGetCommodityWindow>();
            ASSERT_NE(got, nullptr);
            EXPECT_EQ(TextOf(got, "TxtExplain"), "X 1000");
        } else {
            auto* confirm = Shown<ImgConfirmWindow>();
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(TextOf(confirm, "TxtItemName"), "X1000");
        }
        PanelManager::CloseAll();
    }
    // Left before the reward: nothing is paid and no pop-up opens.
    Open();
    LeaveNextAdEarly();
    const int coins = Configure::Coin();
    Press(store, "BtnGetCoin");
    WatchAd();
    EXPECT_EQ(Configure::Coin(), coins);
    EXPECT_EQ(Shown<ImgConfirmWindow>(), nullptr);
}

}  // namespace
