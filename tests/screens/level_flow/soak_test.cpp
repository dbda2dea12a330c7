// Reliability soak: 1,000 gate requests over the whole ad layer while the simulated network
// refuses loads, fails shows, and the player leaves ads early. Every continuation runs at most
// once, the interstitial ones exactly once, the rewarded ones exactly as often as rewards were
// earned; the gate is gone whenever a continuation runs after the call, so no call-back of a
// closed screen runs; ad objects stay few and none is left once the ad layer has ended.
#include <gtest/gtest.h>

#include <random>

#include "platform/prefs/preferences.h"
#include "platform/ui/panel_manager.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "tests/ads/ads_fixture.h"

using ads_test::AdsTest;

namespace {

SimAds::NetworkSettings Unreliable() {
    SimAds::NetworkSettings s = simads_test::Settings({.seed = 1234,
                                                       .closeButtonDelaySeconds = 0.5f,
                                                       .loadDelaySeconds = 0.2f,
                                                       .loadDelayJitterSeconds = 1.3f,
                                                       .loadErrorRate = 0.15f,
                                                       .fillRate = 0.7f,
                                                       .showErrorRate = 0.15f,
                                                       .interstitialSeconds = 2,
                                                       .rewardedSeconds = 3});
    s.rewardedEarlyCloseRate = 0.3f;
    return s;
}

class GateSoak : public AdsTest {
protected:
    GateSoak() {
        Net().SetSettings(Unreliable());
        Prefs::SetInt(VkSDK::Ad::AdMgr::SureEU, 1);
        auto config = VkSDK::Config::SDKConfig::Instance();
        config->IsLoadReward_AtClose = true;  // keep the slots busy
        VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), config);
        Log::SetConsoleEnabled(false);
    }
};

TEST_F(GateSoak, ThousandRequestsKeepEveryPromise) {
    std::mt19937 random(99);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
    struct Request {
        bool rewarded = false;
        int runs = 0;
        bool ranWithGateOpen = false;
        Handle<ImgLoadADSWindow> gate;  // the screen that carried the request
        bool gateStillUp = false;       // it was active when a later call-back ran
    };
    std::vector<Request> requests(1000);
    int maxLive = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        Request& r = requests[i];
        r.rewarded = chance(0.5);
        ImgLoadADSWindow* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
        ASSERT_NE(gate, nullptr);
        r.gate = Handle<ImgLoadADSWindow>(gate);
        bool inCall = true;
        auto continuation = [&r, &inCall] {
            ++r.runs;
            if (!inCall && PanelManager::Find<ImgLoadADSWindow>()) r.ranWithGateOpen = true;
            // After the call the gate has closed: at most its inactive object waits for the end
            // of the frame, and nothing brings it back.
            if (!inCall && r.gate && r.gate->Owner()->ActiveInHierarchy()) r.gateStillUp = true;
        };
        if (r.rewarded) gate->LoadRewardADS("SettlementRewardX2", continuation);
        else gate->LoadInterstitialADS("GameOver", continuation);
        inCall = false;
        ASSERT_EQ(PanelManager::Find<ImgLoadADSWindow>(), nullptr);
        int frames = std::uniform_int_distribution<int>(1, 40)(random);
        for (int f = 0; f < frames; ++f) {
            if (Net().IsFullScreenShowing() && chance(0.05)) Net().CloseFullScreen(true);  // the player leaves
            world.Step(1, 0.1f);
            maxLive = std::max(maxLive, Net().LiveAdObjects());
        }
        ASSERT_LE(r.runs, 1) << "request " << i;
    }
    StepReal(15);  // every ad on screen closes, every wait ends

    int rewardedRuns = 0;
    for (size_t i = 0; i < requests.size(); ++i) {
        const Request& r = requests[i];
        EXPECT_LE(r.runs, 1) << "request " << i;
        EXPECT_FALSE(r.ranWithGateOpen) << "request " << i;
        EXPECT_FALSE(r.gateStillUp) << "request " << i;
        EXPECT_FALSE(r.gate) << "request " << i;  // every closed gate is gone
        if (r.rewarded) {
            rewardedRuns += r.runs;
        } else {
            EXPECT_EQ(r.runs, 1) << "interstitial request " << i;
        }
    }
    int earned = world.Logs().Count("AD: Reward UserEarnedReward, Id:");
    EXPECT_EQ(rewardedRuns, earned);
    EXPECT_GT(earned, 20);  // the soak did show rewarded ads
    EXPECT_GT(world.Logs().Count("FailedToShow") + world.Logs().Count("AdFailedToShow"), 20);
    EXPECT_GT(world.Logs().Count("AdFailedToLoad"), 20);
    EXPECT_LE(maxLive, 8);

    // The ad layer ends: its units destroy what they hold; answers still on their way are
    // destroyed on arrival.
    DestroyImmediate(VkSDK::Ad::AdMgr::Instance()->Owner());
    StepReal(10);
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

}  // namespace
