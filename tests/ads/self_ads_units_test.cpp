// The cross-promotion ad units: loads without a network (the interstitial failing and loading by
// turns), every report one frame step after its call-back with its log line and analytics names,
// the rewarded unit's close and earned reward a step apart, and the banner unit's one view with
// the network's sizes and positions mapped onto it.
#include <gtest/gtest.h>

#include "ads/self_ads_banner.h"
#include "ads/self_ads_interstitial.h"
#include "ads/self_ads_reward.h"
#include "platform/ui/button.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/ads/ads_fixture.h"

namespace {

using VkSDK::Ad::AdState;
namespace Units = VkSDK::Ad::SelfAds;
using VkSDK::SelfAds::SdkSelfAds;
using VkSDK::SelfAds::SelfAdsMgr;

// Exercises the cross-promotion units, which load without the network and show their ads in panels
// and views of the game's own UI. Each test requests through a recording handler and then steps
// single frames, because the units report their outcomes a frame after the event. Closing is done
// by clicking the real buttons found by path in the panel. Log lines and analytics names are
// checked beside the recorded states.
class SelfAdsUnitsTest : public ads_test::AdsTest {
protected:
    VkSDK::Ad::AdStateHandler Recorder() {
        return [this](AdState s, VkSDK::Ad::IAd*) { states.push_back(s); };
    }
    // The path runs from the view's own transform through its children, parted by slashes. A path
    // that finds nothing gives null, which the callers do not check for.
    static Button* ButtonAt(Behaviour& view, const char* path) {
        Transform* t = view.GetTransform()->Find(path);
        return t ? t->Owner()->GetComponent<Button>() : nullptr;
    }
    std::vector<AdState> states;
};

TEST_F(SelfAdsUnitsTest, TheInterstitialFailsAndLoadsByTurnsEachReportedOneStepLater) {
    auto unit = std::make_shared<Units::Interstitial>(0, "SelfAd_Inters", false);
    std::vector<AdState> outcomes;
    for (int i = 0; i < 4; ++i) {
        states.clear();
        unit->RequestAd(Recorder());
        // The count is taken after the request, so growth during the next frame proves that the
        // outcome came with that frame and not within the call.
        const size_t before = states.size();
        world.Step(1);
        ASSERT_GT(states.size(), before);
        outcomes.push_back(states.back());
    }
    // The same unit is asked four times: requests one and three fail, two and four load, so the
    // turn is remembered between requests.
    EXPECT_EQ(outcomes, (std::vector<AdState>{AdState::OnAdFailedToLoad, AdState::OnAdLoaded, AdState::OnAdFailedToLoad,
                                              AdState::OnAdLoaded}));
    // Analytics names are written one frame after they are raised, so the last load needs another
    // step before its names can be found.
    world.Step(1);
    EXPECT_TRUE(world.Logs().Contains("AD: Interstitial AdLoaded, Id:0"));
    EXPECT_TRUE(HasEvent("AD_Itt_OnAdLoaded"));
    EXPECT_TRUE(HasEvent("AD_Itt_OnAdLoaded_Id_0"));
    EXPECT_TRUE(HasEvent("AD_Itt_OnAdLoaded_Id_0_None"));
}

TEST_F(SelfAdsUnitsTest, AFailedInterstitialRequestRaisesTheShortFailureNames) {
    auto unit = std::make_shared<Units::Interstitial>(2, "SelfAd_Inters", false);
    unit->RequestAd(Recorder());
    // The first frame brings the failure report, the second writes the names it raised.
    world.Step(2);
    EXPECT_TRUE(HasEvent("AD_I_FL"));
    EXPECT_TRUE(HasEvent("AD_I_FL_Id_2"));
    EXPECT_EQ(unit->ShowCd(), 0);
}

TEST_F(SelfAdsUnitsTest, TheCentredInterstitialLoadsEveryTimeAndShowsTheCentredPanel) {
    auto unit = std::make_shared<Units::InterstitialCenter>(1, "SelfAd_Inters", false);
    // Two requests in a row are enough to tell this unit from the alternating one, whose first
    // request fails.
    for (int i = 0; i < 2; ++i) {
        unit->RequestAd(Recorder());
        world.Step(1);
        EXPECT_EQ(states.back(), AdState::OnAdLoaded);
    }
    unit->Show("pause");
    auto* panel = SelfAdsMgr::Instance()->FullCenterSelfAdsPanelFor(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsUp());
    world.Step(1);
    EXPECT_TRUE(world.Logs().Contains("AD: Interstitial AdDidRecordImpression, Id:1"));
    ButtonAt(*panel, "BtnClose")->Click();
    world.Step(1);
    EXPECT_EQ(states.back(), AdState::OnAdClosed);
    EXPECT_TRUE(world.Logs().Contains("AD: Interstitial AdClosed, Id:1"));
}

TEST_F(SelfAdsUnitsTest, ARewardWatchedToTheEndReportsTheCloseAndOneStepLaterTheReward) {
    for (bool early : {false, true}) {
        SCOPED_TRACE(early ? "closed early" : "watched");
        states.clear();
        auto unit = std::make_shared<Units::Reward>(0, "SelfAd_Reward", false);
        unit->RequestAd(Recorder());
        world.Step(1);
        ASSERT_EQ(states.back(), AdState::OnAdLoaded);
        // Set before the show, since the length of the ad is drawn when it starts. The watched
        // case then waits 15.2 s, just past the end, and the early one closes after 1 s.
        world.SetRandomSequence({0.0f}, {0});  // 15 s
        unit->Show("revive");
        auto* panel = SelfAdsMgr::Instance()->FullSelfAdsPanelFor(false);
        ASSERT_NE(panel, nullptr);
        StepReal(early ? 1.0 : 15.2);
        ButtonAt(*panel, "BtnClose")->Click();
        // Closing too early only brings up a confirmation window; the ad ends when that window's
        // own close button is clicked as well.
        if (early) ButtonAt(*panel, "ImgConfirmWindow/ImgBg/BtnClose")->Click();
        // Cleared after the clicks and before the next frame, so the lists below hold only what is
        // reported from the close onwards.
        states.clear();
        world.Step(1);
        EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdClosed}));
        // The watched ad's reward arrives in these frames, after the close. The early case steps
        // just as far, so a reward wrongly given there would have had time to appear.
        world.Step(1);
        world.Step(1);
        if (early) EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdClosed}));
        else EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdClosed, AdState::OnAdReward}));
    }
    EXPECT_TRUE(world.Logs().Contains("AD: Reward UserEarnedReward, Id:0"));
    EXPECT_TRUE(HasEvent("AD_Reward_OnUserEarnedReward_Id_0"));
}

TEST_F(SelfAdsUnitsTest, TheBannerMakesItsViewOnceAndHidingDeactivatesIt) {
    auto unit = std::make_shared<Units::Banner>(0, "SelfAd_Banner", false, AdNetwork::AdSize::Banner(),
                                                AdNetwork::AdPosition::Bottom);
    unit->RequestAd(Recorder());
    world.Step(1);
    EXPECT_EQ(states.back(), AdState::OnAdLoaded);
    unit->Show("menu");
    // The pointer is kept to show later that hiding and showing again reuses this very view
    // instead of making another.
    SdkSelfAds* view = unit->View();
    ASSERT_NE(view, nullptr);
    world.Step(1);
    EXPECT_TRUE(world.Logs().Contains("AD: Banner AdOpened, Id:0"));  // the view's impression
    unit->Hide();
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    // No frame is stepped after Hide, so the hidden state is reported within the call, unlike the
    // loads.
    EXPECT_EQ(states.back(), AdState::OnAdHided);
    unit->Show("menu");
    EXPECT_EQ(unit->View(), view);
    EXPECT_TRUE(view->Owner()->ActiveSelf());
    EXPECT_EQ(unit->BannerId(), "BannerId:0");
}

TEST_F(SelfAdsUnitsTest, TheNetworksBannerValuesMapOntoTheViews) {
    using Size = SdkSelfAds::BannerSize;
    using Pos = SdkSelfAds::BannerPosition;
    EXPECT_EQ(Units::Banner::ToViewSize(AdNetwork::AdSize::Banner()), Size::Banner);
    EXPECT_EQ(Units::Banner::ToViewSize(AdNetwork::AdSize::MediumRectangle()), Size::MediumRectangle);
    // A size the view has no match for falls back to the plain banner.
    EXPECT_EQ(Units::Banner::ToViewSize(AdNetwork::AdSize::Leaderboard()), Size::Banner);
    // Only the plain top, bottom and centre positions have a counterpart. The corners tried here
    // go to the top, even the bottom right one.
    const std::pair<AdNetwork::AdPosition, Pos> positions[] = {
        {AdNetwork::AdPosition::Top, Pos::TOP},         {AdNetwork::AdPosition::Bottom, Pos::BOTTOM},
        {AdNetwork::AdPosition::Center, Pos::CENTER},   {AdNetwork::AdPosition::TopLeft, Pos::TOP},
        {AdNetwork::AdPosition::BottomRight, Pos::TOP},
    };
    for (const auto& [network, view] : positions) EXPECT_EQ(Units::Banner::ToViewPosition(network), view);
}

}  // namespace
