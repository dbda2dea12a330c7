// The network service in the frame: a full-screen ad pauses the game as a phone does (pause
// call-backs, no game frames, real time going on) and the game resumes when the ad closes.
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "tests/platform/services/ads/network_fixture.h"

using namespace SimAds;
using simads_test::NetworkTest;

namespace {

class PauseProbe : public Behaviour {
public:
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    int updates = 0;
    std::vector<bool> pauses;
};

TEST_F(NetworkTest, AFullScreenAdHoldsGameFramesWhileRealTimeGoesOn) {
    auto* probe = world.GetWorld().CreateObject("probe")->AddComponent<PauseProbe>();
    auto ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    World& w = world.GetWorld();
    ad->Show();
    EXPECT_TRUE(service_->HoldsGameFrames());

    int updatesBefore = probe->updates;
    int64_t framesBefore = w.Time().frameCount;
    double realBefore = w.Time().realtime;
    int heldFrames = 0;
    while (service_->HoldsGameFrames() && heldFrames < 1000) {
        w.Tick(1.0f / 60, 1.0 / 60);
        ++heldFrames;
    }
    EXPECT_EQ(probe->updates, updatesBefore);  // no game frame while the ad was up
    EXPECT_EQ(w.Time().frameCount, framesBefore);
    EXPECT_NEAR(heldFrames / 60.0, 5.0, 0.05);  // the interstitial's display time
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    w.Tick(1.0f / 60, 1.0 / 60);
    EXPECT_EQ(probe->updates, updatesBefore + 1);
    EXPECT_NEAR(w.Time().realtime - realBefore, 5.0 + 2.0 / 60, 0.05);  // held time joined the clock
    ad->Destroy();
}

TEST_F(NetworkTest, StepsThatIgnoreTheHoldStillDeliverPauseAndResume) {
    auto* probe = world.GetWorld().CreateObject("probe")->AddComponent<PauseProbe>();
    auto ad = LoadInterstitial();
    ad->Show();
    world.Step();
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true}));
    world.StepSeconds(5.1f);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(service_->HoldsGameFrames());
    ad->Destroy();
}

}  // namespace
