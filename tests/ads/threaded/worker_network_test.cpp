// The ad layer with the simulated network answering on its own worker thread, as in the game:
// loads, shows, rewards and closes arrive there and reach units and managers only through the
// dispatcher. Run under ThreadSanitizer, any state touched on the worker thread is a report.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "platform/prefs/preferences.h"
#include "platform/services/ads/interstitial_ad.h"
#include "platform/ui/panel_manager.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "tests/ads/ads_fixture.h"

using ads_test::AdsTest;

namespace {

class WorkerNetworkTest : public AdsTest {
protected:
    WorkerNetworkTest() : AdsTest(SimAds::DeliveryMode::Worker) {
        Net().SetSettings(simads_test::Settings({.seed = 21,
                                                 .startDelaySeconds = 0.2f,
                                                 .closeButtonDelaySeconds = 0.2f,
                                                 .loadDelaySeconds = 0.1f,
                                                 .loadDelayJitterSeconds = 0.4f,
                                                 .fillRate = 0.8f,
                                                 .showErrorRate = 0.1f,
                                                 .interstitialSeconds = 0.6f,
                                                 .rewardedSeconds = 0.8f}));
        Prefs::SetInt(VkSDK::Ad::AdMgr::SureEU, 1);
    }
    // One frame of 50 ms game time, with a pause that lets the worker run alongside.
    void Frame() {
        world.Step(1, 0.05f);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
};

TEST_F(WorkerNetworkTest, CallBacksArriveOnTheWorkerAndReachTheAdLayerOnlyThroughTheDispatcher) {
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> completedElsewhere{false};
    SimAds::InterstitialAd::Load("sim/probe", {}, [&](std::shared_ptr<SimAds::InterstitialAd> ad, auto) {
        completedElsewhere = std::this_thread::get_id() != main;
        if (ad) ad->Destroy();
    });

    VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
    Log::SetConsoleEnabled(false);
    struct Request {
        bool rewarded;
        int runs = 0;
    };
    std::vector<Request> requests;
    requests.reserve(120);
    for (int cycle = 0; cycle < 120; ++cycle) {
        requests.push_back({cycle % 2 == 0});
        Request& r = requests.back();
        auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
        if (r.rewarded) gate->LoadRewardADS("Main", [&r] { ++r.runs; });
        else gate->LoadInterstitialADS("StartGame", [&r] { ++r.runs; });
        for (int f = 0; f < 6 + cycle % 7; ++f) {
            if (cycle % 5 == 0 && Net().IsFullScreenShowing()) Net().CloseFullScreen(true);
            Frame();
        }
    }
    for (int f = 0; f < 200; ++f) Frame();

    EXPECT_TRUE(completedElsewhere.load());
    int rewarded = 0;
    for (const Request& r : requests) {
        EXPECT_LE(r.runs, 1);
        if (r.rewarded) {
            rewarded += r.runs;
        } else {
            EXPECT_EQ(r.runs, 1);
        }
    }
    EXPECT_EQ(rewarded, world.Logs().Count("AD: Reward UserEarnedReward, Id:"));
    EXPECT_GT(rewarded, 0);

    DestroyImmediate(VkSDK::Ad::AdMgr::Instance()->Owner());
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

// In lockstep (headless runs) the worker delivers only while the frame waits for it, so two
// networks with the same seed and the same requests deliver the same answers in the same order,
// on the worker thread, at the same frames.
TEST(LockstepNetwork, DeliversOnlyInsideTheFrameAndRepeatsItself) {
    auto run = [](std::vector<std::string>& out) {
        auto network = SimAds::Network::Create(simads_test::Settings({.seed = 5,
                                                                      .loadDelaySeconds = 0.1f,
                                                                      .loadDelayJitterSeconds = 0.5f,
                                                                      .loadErrorRate = 0.2f,
                                                                      .fillRate = 0.7f}),
                                               SimAds::DeliveryMode::Worker);
        network->SetLockstep(true);
        const std::thread::id main = std::this_thread::get_id();
        std::mutex mutex;
        bool offMain = true;
        for (int i = 0; i < 12; ++i) {
            auto plan = network->PlanLoad(SimAds::AdFormat::Interstitial, "sim/lockstep", {});
            network->Schedule(plan.delay, 0, false, [&, i, outcome = int(plan.outcome)] {
                std::lock_guard lock(mutex);
                offMain = offMain && std::this_thread::get_id() != main;
                out.push_back(std::to_string(i) + ":" + std::to_string(outcome));
            });
        }
        size_t delivered = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            network->AdvanceClock(frame / 60.0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            {
                std::lock_guard lock(mutex);
                EXPECT_EQ(out.size(), delivered);  // nothing arrives outside the frame's delivery
            }
            network->DeliverDue();
            std::lock_guard lock(mutex);
            out.push_back("frame " + std::to_string(frame));
            delivered = out.size();
        }
        EXPECT_TRUE(offMain);
        EXPECT_EQ(network->PendingCallbacks(), 0u);
    };
    std::vector<std::string> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
}

}  // namespace
