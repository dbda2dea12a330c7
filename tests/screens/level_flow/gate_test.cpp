// The advertisement gate over the whole ad layer (SDK start-up, managers, simulated network):
// the rewarded continuation runs only on the reward, the interstitial continuation exactly once
// (at once when nothing is loaded), and the gate itself is gone before either runs.
#include <gtest/gtest.h>

#include "platform/prefs/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_ui.h"
#include "platform/ui/ui_ad_presenter.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "sdk/tools/sdk_loading.h"
#include "tests/ads/ads_fixture.h"
#include "tests/sdk/fake_ad_layer.h"

using ads_test::AdsTest;
using SimAds::AdFormat;
using SimAds::LoadOutcome;

namespace {

class GateTest : public AdsTest {
protected:
    GateTest() {
        Prefs::SetInt(VkSDK::Ad::AdMgr::SureEU, 1);  // consent answered on an earlier launch
        VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
        Log::SetConsoleEnabled(false);  // the switch file turned it on
        StepReal(1.5);                  // the network starts and the first loads are asked for
    }
    // Steps until the slot's first load has answered.
    void WaitForLoads() { StepReal(2.5); }
    ImgLoadADSWindow* OpenGate() { return PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp); }
    bool GateOpen() { return PanelManager::Find<ImgLoadADSWindow>() != nullptr; }
};

TEST_F(GateTest, RewardedContinuationRunsOnceOnlyWhenTheRewardIsEarned) {
    struct Case {
        const char* name;
        std::optional<float> closeAfter;  // the player leaves early
        int expected;
    } cases[] = {
        {"watched to the end", std::nullopt, 1},
        {"closed before the reward", 3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitForLoads();
        ASSERT_TRUE(VkSDK::Ad::AdMgr::Instance()->RewardManager()->IsLoaded());
        if (c.closeAfter) Net().ScriptShow(AdFormat::Rewarded, {std::nullopt, std::nullopt, c.closeAfter, true});
        int runs = 0;
        bool gateGoneWhenRun = false;
        OpenGate()->LoadRewardADS("MainWindowGetCoin", [&] {
            ++runs;
            gateGoneWhenRun = !GateOpen();
        });
        EXPECT_FALSE(GateOpen());
        StepReal(12);
        EXPECT_EQ(runs, c.expected);
        if (runs) {
            EXPECT_TRUE(gateGoneWhenRun);
        }
        // The slot reloads on the rewarded loader; give it time before the next case.
        VkSDK::Ad::AdMgr::Instance()->RewardManager()->RequestAd();
    }
}

// On the desktop the ad is drawn by the presenter: while it is up nothing of the app is drawn
// over it, not even the gate's loading overlay, which the ad's opening hides only once the game's
// frames run again.
TEST_F(GateTest, TheDesktopAdCoversTheLoadingOverlay) {
    RegisterUiComponents();
    auto presenter = std::make_unique<SimAds::UiAdPresenter>();
    SimAds::UiAdPresenter* view = presenter.get();
    network->SetPresenter(std::move(presenter));
    WaitForLoads();
    OpenGate()->LoadRewardADS("MainWindowGetCoin", [] {});
    // Ticked as the program does, so that the ad holds the game's frames.
    auto tick = [this] { world.GetWorld().Tick(0.1f, 0.1); };
    for (int i = 0; i < 30 && !view->FullScreen(); ++i) tick();
    ASSERT_NE(view->FullScreen(), nullptr);
    Canvas* adCanvas = view->FullScreen()->GetComponentInParent<Canvas>();
    ASSERT_NE(adCanvas, nullptr);
    bool overlayUp = false;
    for (Canvas* c : world.GetWorld().FindObjectsOfType<Canvas>()) {
        overlayUp |= c->Owner()->Name() == "SdkLoading";
        if (c != adCanvas) {
            EXPECT_LT(c->sortingOrder, adCanvas->sortingOrder) << c->Owner()->Name();
        }
    }
    EXPECT_TRUE(overlayUp);
    for (int i = 0; i < 200 && view->FullScreen(); ++i) tick();
    EXPECT_EQ(view->FullScreen(), nullptr);
}

TEST_F(GateTest, RewardedContinuationNeverRunsWhenNothingCanBeShown) {
    WaitForLoads();
    // Empty the slot: show its ad and leave it early, with every reload refused.
    for (int i = 0; i < 10; ++i) Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::NoFill, 0.5f});
    Net().ScriptShow(AdFormat::Rewarded, {std::nullopt, std::nullopt, 0.5f, true});
    OpenGate()->LoadRewardADS("StoreWindowGetCoin", nullptr);
    StepReal(3);
    ASSERT_FALSE(VkSDK::Ad::AdMgr::Instance()->RewardManager()->IsLoaded());
    int runs = 0;
    OpenGate()->LoadRewardADS("StoreWindowGetCoin", [&] { ++runs; });
    EXPECT_FALSE(VkSDK::SdkLoading::IsHide());
    StepReal(5.2);
    EXPECT_EQ(VkSDK::SdkLoading::Instance()->ShownText(), "Ad Load Failed, Please Try Again Later!");
    StepReal(2);
    EXPECT_TRUE(VkSDK::SdkLoading::IsHide());
    StepReal(10);
    EXPECT_EQ(runs, 0);
}

TEST_F(GateTest, TwoRewardedRequestsBeforeTheRewardRunOnlyTheNewerContinuation) {
    WaitForLoads();
    int first = 0, second = 0;
    OpenGate()->LoadRewardADS("GamingGetGrenade", [&] { ++first; });
    OpenGate()->LoadRewardADS("GamingGetMedkit", [&] { ++second; });
    StepReal(12);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(GateTest, InterstitialWithNothingLoadedContinuesWithinTheCallBeforeTheGateCloses) {
    auto* interstitials = VkSDK::Ad::AdMgr::Instance()->InterstitialManager();
    ASSERT_FALSE(interstitials->IsLoaded());  // its load is still on its way
    int runs = 0;
    bool gateOpenWhenRun = false;
    ImgLoadADSWindow* gate = OpenGate();
    gate->LoadInterstitialADS("StartGame", [&] {
        ++runs;
        gateOpenWhenRun = GateOpen();
    });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(gateOpenWhenRun);
    EXPECT_FALSE(GateOpen());
    StepReal(10);
    EXPECT_EQ(runs, 1);
}

TEST_F(GateTest, InterstitialContinuationRunsOnceAtTheOpeningOrAtAFailedShow) {
    struct Case {
        const char* name;
        bool failShow;
    } cases[] = {{"opening", false}, {"failed show", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitForLoads();
        ASSERT_TRUE(VkSDK::Ad::AdMgr::Instance()->InterstitialManager()->IsLoaded());
        if (c.failShow)
            Net().ScriptShow(AdFormat::Interstitial, {SimAds::AdError{SimAds::AdError::kAdNotReady, "sim.ads", "x"}});
        int runs = 0;
        bool adUpWhenRun = false;
        OpenGate()->LoadInterstitialADS("GameOver", [&] {
            ++runs;
            adUpWhenRun = Net().IsFullScreenShowing();
        });
        EXPECT_EQ(runs, 0);
        StepReal(0.3);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(adUpWhenRun, !c.failShow);  // the caller goes on while the ad is still up
        StepReal(6);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(Net().IsFullScreenShowing());
    }
}

TEST_F(GateTest, EachOpeningMakesItsOwnGateWithTheLoadingText) {
    ImgLoadADSWindow* first = OpenGate();
    Handle<ImgLoadADSWindow> firstHandle(first);
    EXPECT_EQ(first->FindWidget<Text>("TxtExplain")->text, "Loading...");
    first->LoadInterstitialADS("PauseWindow", nullptr);
    ImgLoadADSWindow* second = OpenGate();
    EXPECT_NE(Handle<ImgLoadADSWindow>(second), firstHandle);
    second->LoadInterstitialADS("PauseWindow", nullptr);
    world.Step();
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(GateOpen());
}

// What the gate fixes for the whole game: no cross-promotion stand-in, the rewarded time-out
// tip and the interstitial's 1.0-second cool-down.
class GateRequestsTest : public AdsTest {};

TEST_F(GateRequestsTest, CarryTheTipTheCoolDownAndNoCrossPromotion) {
    fake::AdLayer layer;
    VkSDK::SetAdLayerProvider([&layer]() -> VkSDK::IAdLayer* { return &layer; });
    VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
    Log::SetConsoleEnabled(false);
    layer.interstitial.selfAdAllowed = layer.reward.selfAdAllowed = true;
    PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp)->LoadRewardADS("UpGradeTalent", nullptr);
    PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp)->LoadInterstitialADS("PauseWindow", nullptr);
    EXPECT_EQ(layer.reward.calls,
              (std::vector<std::string>{"ShowReward UpGradeTalent / Ad Load Failed, Please Try Again Later!"}));
    EXPECT_EQ(layer.interstitial.calls, (std::vector<std::string>{"ShowInterstitial PauseWindow"}));
    EXPECT_FLOAT_EQ(layer.interstitial.coolDown, 1.0f);
    EXPECT_FALSE(layer.reward.selfAdAllowed);
    EXPECT_FALSE(layer.interstitial.selfAdAllowed);
    VkSDK::SetAdLayerProvider(nullptr);
}

}  // namespace
