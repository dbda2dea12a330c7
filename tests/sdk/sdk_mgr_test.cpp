// SDKMgr: the start-up's order of steps, log lines and events on the first and later launches,
// the ad layer's start last, and the facade with and without an ad layer.
#include "sdk/core/sdk_mgr.h"

#include <algorithm>

#include "platform/core/application.h"
#include "platform/services/simulated_attribution_service.h"
#include "platform/services/simulated_social_service.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "sdk/tools/facebook_sdk_script.h"
#include "sdk/tools/game_analytics_script.h"
#include "tests/sdk/fake_ad_layer.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::SDKMgr;

// Drives SDKMgr through its real start-up against a recording ad layer. Services and the ad layer
// have to be added before StartSdk, since InitSDK looks for them while it runs.
class SdkMgrTest : public SdkTest {
protected:
    SDKMgr& StartSdk() {
        SDKMgr* mgr = SDKMgr::Instance();
        // A new SDKImp is passed each time, while the configuration is the shared record that the
        // switch file then changes.
        mgr->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
        return *mgr;
    }
    // Position of the first captured line that contains `fragment` (npos when none).
    size_t LineIndex(const std::string& fragment) {
        auto lines = LogLines();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(fragment) != std::string::npos) return i;
        // npos compares greater than every real position, so an order check on this result holds
        // only when its left-hand fragment was found.
        return std::string::npos;
    }
    void UseAdLayer() {
        // The provider hands out the address of the fixture's own member; the fixture keeps
        // ownership.
        VkSDK::SetAdLayerProvider([this] { return &ads; });
    }
    // Records the calls that reach it, and plays back ad states when a test asks for a report.
    fake::AdLayer ads;
};

TEST_F(SdkMgrTest, FirstLaunchRunsEveryStepInOrderAndWritesItsEventsOnceTheCheckReports) {
    // The dependency check answers after 0.5 s, which leaves time to look at the state before it
    // and, with the 0.6 s step below, after it.
    AddAnalytics(0.5);
    UseAdLayer();
    SDKMgr& mgr = StartSdk();
    ASSERT_TRUE(mgr.IsInitedSDK());
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(world.Preferences().GetInt("InitSDKFirst", -1), 0);
    EXPECT_FALSE(mgr.IsInitSDKFirst());
    EXPECT_TRUE(VkSDK::Config::SDKConfig::Instance()->IsTest);  // the shipped switch file
    EXPECT_NE(mgr.Owner()->GetComponent<VkSDK::FacebookSDKScript>(), nullptr);
    EXPECT_NE(mgr.Owner()->GetComponent<VkSDK::GameAnalyticsScript>(), nullptr);
    EXPECT_NE(world.GetWorld().Find("SelfAdsMgr"), nullptr);
    EXPECT_NE(world.GetWorld().Find("GameAnalytics"), nullptr);
    // Both the count and the record matter: the ad layer is started once, with the same shared
    // configuration that the switch file has already set.
    EXPECT_EQ(ads.inits, 1);
    EXPECT_EQ(ads.initConfig, VkSDK::Config::SDKConfig::Instance());

    // The positions show the order of steps: the ad ids are decided before the analytics check
    // begins.
    const size_t init = LineIndex("InitSDK"), ids = LineIndex("VkSDK: 正在使用测试广告"),
                 check = LineIndex("Firebase: Initialize");
    EXPECT_LT(init, ids);
    EXPECT_LT(ids, check);
    EXPECT_TRUE(EventLines().empty());  // queued until the check reports

    world.StepSeconds(0.6f);
    // Comparing the whole list pins the order in which queued names are released, and that none is
    // lost or written twice.
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig",
                                                      "InitSDK_InitAppConfig_Success", "InitSDK_InitFirebase",
                                                      "InitSDK_InitFirebase_Available"}));
    EXPECT_LT(LineIndex("Firebase: Available"), LineIndex("Firebase: Initialize Analytics"));
}

TEST_F(SdkMgrTest, ALaterLaunchRaisesOnlyInitSdkAndASecondCallChangesNothing) {
    AddAnalytics(0.1);
    // Stores the value a first launch leaves behind, so this start counts as a later one.
    world.Preferences().SetInt("InitSDKFirst", 0);
    SDKMgr& mgr = StartSdk();
    world.StepSeconds(0.3f);
    const auto events = EventLines();
    EXPECT_EQ(std::count(events.begin(), events.end(), "InitSDK_InitSDKFirst"), 0);
    EXPECT_EQ(events.front(), "InitSDK");
    // Taken after the first start has settled, so any line added by the second call would change
    // the count.
    const size_t lines = LogLines().size();
    // A different SDKImp object makes no difference: once started, the manager ignores the call.
    mgr.InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
    // Two frames give deferred work from the second call a chance to show itself.
    world.Step(2);
    EXPECT_EQ(EventLines(), events);
    EXPECT_EQ(LogLines().size(), lines);
    EXPECT_EQ(mgr.Owner()->GetComponents<VkSDK::FacebookSDKScript>().size(), 1u);
}

TEST_F(SdkMgrTest, WithoutAnAdLayerTheStartUpSaysSoAndTheFacadeStillContinuesItsCallers) {
    SDKMgr& mgr = StartSdk();
    EXPECT_TRUE(world.Logs().Contains("no ad layer in this build; AdMgr Init is skipped"));
    int continued = 0, rewarded = 0;
    // With no ad to show, the action runs within the call, so a game waiting to go on after the ad
    // is not left hanging.
    mgr.ShowInterstitial(
        "GameOver", [&] { ++continued; }, false, 1.0f);
    EXPECT_EQ(continued, 1);
    mgr.ShowInterstitial("GameOver", nullptr, false, 1.0f);  // no action: nothing
    // A reward is treated differently from an interstitial: with no ad watched its action must not
    // run, and rewarded is still 0 after two more frames.
    mgr.ShowReward([&] { ++rewarded; }, "UnlockChapter", false, "tip");
    mgr.ShowBanner("Menu", false);
    mgr.HideBanner();
    mgr.ShowAppOpen("over");
    world.Step(2);
    EXPECT_EQ(rewarded, 0);
}

TEST_F(SdkMgrTest, TheFacadeReachesTheAdLayerOnlyAfterInitSdk) {
    UseAdLayer();
    SDKMgr* mgr = SDKMgr::Instance();
    int continued = 0;
    // An ad layer is present here, but InitSDK has not run, so these two early calls must not
    // reach it.
    mgr->ShowBanner("Early", false);
    mgr->ShowInterstitial(
        "Early", [&] { ++continued; }, false, 1.0f);
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(ads.banner.calls.empty());
    // Two calls came too early and one line was written, so the notice is not repeated for each
    // call.
    EXPECT_EQ(world.Logs().Count("before InitSDK"), 1);  // said once

    StartSdk();
    mgr->ShowBanner("ReviveWindow", false);
    mgr->HideBanner();
    mgr->ShowReward([] {}, "SettlementRewardX2", false, "Ad Load Failed, Please Try Again Later!");
    // Comparing the complete list also proves that the early banner was dropped and not kept for
    // later.
    EXPECT_EQ(ads.banner.calls, (std::vector<std::string>{"ShowBanner ReviveWindow", "HideAd"}));
    EXPECT_EQ(ads.reward.calls,
              (std::vector<std::string>{"ShowReward SettlementRewardX2 / Ad Load Failed, Please Try Again Later!"}));
}

TEST_F(SdkMgrTest, AnInterstitialHidesTheShownBannerOnceAndShowsItAgainAtItsClose) {
    UseAdLayer();
    SDKMgr& mgr = StartSdk();
    auto banner = std::make_shared<fake::Unit>();
    // A unit set here stands for a banner on screen; it counts how often it is hidden and shown.
    ads.banner.shown = banner;
    int continued = 0;
    mgr.ShowInterstitial(
        "StartGame", [&] { ++continued; }, false, 1.0f);
    // Reports two states in a row to prove that together they run the action once and hide the
    // banner once.
    ads.interstitial.Report(VkSDK::Ad::AdState::OnAdOpening);
    ads.interstitial.Report(VkSDK::Ad::AdState::OnAdDidRecordImpression);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(banner->hides, 1);
    // The manager remembers that it hid the banner itself, which is what allows the close to bring
    // it back.
    EXPECT_TRUE(mgr.TmpHideBanner());
    ads.interstitial.Report(VkSDK::Ad::AdState::OnAdClosed);
    EXPECT_EQ(banner->shows, 1);
    EXPECT_FALSE(mgr.TmpHideBanner());

    // No banner on screen: nothing is hidden, nothing shown at the close.
    ads.banner.shown = nullptr;
    // A null action is accepted with an ad layer too, and the states reported next have nothing to
    // run.
    mgr.ShowInterstitial("StartGame", nullptr, false, 1.0f);
    ads.interstitial.Report(VkSDK::Ad::AdState::OnAdOpening);
    ads.interstitial.Report(VkSDK::Ad::AdState::OnAdClosed);
    EXPECT_FALSE(mgr.TmpHideBanner());
    // Both counts stay at the 1 reached in the first half, so the second interstitial did not
    // touch the old unit.
    EXPECT_EQ(banner->hides, 1);
    EXPECT_EQ(banner->shows, 1);
}

TEST_F(SdkMgrTest, ConsentAnswersAndThePrivacyEntry) {
    UseAdLayer();
    StartSdk();
    std::vector<std::string> opened;
    // Records the address in place of opening a browser, and returns true to say it was opened.
    world.Device().openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    SDKMgr::GDPRAccpet(false);
    EXPECT_TRUE(world.Logs().Contains("GDPRAccpet Result: False"));
    // The two values are opposites: refusing personalized ads stores false here and true in npa,
    // and the later acceptance turns npa back to false.
    EXPECT_EQ(ads.acceptedPersonalized, false);
    EXPECT_EQ(ads.npa, true);

    SDKMgr::ShowPrivacy();  // outside the EEA: the privacy page
    EXPECT_EQ(opened, (std::vector<std::string>{VkSDK::Config::SDKConfig::Instance()->Url_Privacy}));
    ads.isEU = true;
    SDKMgr::ShowPrivacy();  // inside: the consent dialog, whose answer is the consent
    // The dialog leaves its answer callback in the fake; it must be set before the next line can
    // call it.
    ASSERT_TRUE(ads.consentAnswer);
    ads.consentAnswer(true);
    EXPECT_TRUE(world.Logs().Contains("GDPRAccpet Result: True"));
    EXPECT_EQ(ads.npa, false);
    // Still one address, so inside the region the dialog replaced the page and did not open along
    // with it.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(SdkMgrTest, TheFirstFrameAndPausesReachTheAttributionHook) {
    auto& attribution = Add<SimulatedAttributionService>();
    // Asking for the instance creates the manager. InitSDK is never called in this test, so the
    // hook does not depend on it.
    SDKMgr* mgr = SDKMgr::Instance();
    world.Step(1);
    EXPECT_EQ(attribution.Connects(), 1);
    EXPECT_FALSE(attribution.HadKey());  // shipped empty
    // A pause followed by a resume must arrive as one call of each kind, not as two of either.
    world.GetWorld().SetApplicationPaused(true);
    world.GetWorld().SetApplicationPaused(false);
    EXPECT_EQ(attribution.Pauses(), 1);
    EXPECT_EQ(attribution.Resumes(), 1);
    EXPECT_NE(mgr, nullptr);
}

TEST_F(SdkMgrTest, TheRemoteConfigHandlerTellsTheGameOnlyAfterASuccessOneStepLater) {
    SDKMgr& mgr = StartSdk();
    // The handler is set up by the start-up, so the test can call it directly with a status and
    // needs no fetch.
    ASSERT_TRUE(mgr.RemoteConfigFetchCallBack());
    mgr.RemoteConfigFetchCallBack()(LastFetchStatus::Failure);
    // A failure is also given its frame, because a wrongly deferred notice would otherwise go
    // unseen.
    world.Step(1);
    EXPECT_FALSE(world.Logs().Contains("FetchRemoteConfig Key: "));
    mgr.RemoteConfigFetchCallBack()(LastFetchStatus::Success);
    // Checked before stepping: the success has been reported but the game has not been told within
    // the same call.
    EXPECT_FALSE(world.Logs().Contains("FetchRemoteConfig Key: "));
    world.Step(1);
    EXPECT_TRUE(world.Logs().Contains("FetchRemoteConfig Key: "));
    EXPECT_TRUE(world.Logs().Contains("Firebase: RemoteSelfGamesConfig:"));
}

}  // namespace
