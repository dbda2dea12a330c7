// The ad managers: cool-down and busy check, fall-back and re-request on time-out, the caller's
// handler, ShowInterstitial's continuation and cool-down, ShowReward's loading windows and its
// once-only reward, banners shown or hidden on load, and the timed loader's schedule.
#include <gtest/gtest.h>

#include "ads/ad_mgr.h"
#include "ads/banner_manager.h"
#include "ads/interstitial_manager.h"
#include "ads/reward_manager.h"
#include "sdk/tools/sdk_loading.h"
#include "tests/ads/ads_fixture.h"

using namespace VkSDK::Ad;
using ads_test::AdsTest;
using ads_test::ScriptedUnit;
using SimAds::AdFormat;
using SimAds::LoadOutcome;

namespace {

// A format base over scripted units: requests reach the units, which the test answers.
template <class Base>
class Scripted : public Base {
public:
    Scripted(int units, ADType type, bool isLoadedShow = false, bool isLoadAdAtClose = true)
        : Base(isLoadedShow, isLoadAdAtClose) {
        for (int i = 0; i < units; ++i) this->AddAd(std::make_shared<ScriptedUnit>(i, type));
        this->SetIsInited(true);
    }
    ScriptedUnit& Unit(int i) { return static_cast<ScriptedUnit&>(*this->AdList()[size_t(i)]); }
};
using ScriptedInterstitials = Scripted<InterstitialManagerBase>;
using ScriptedRewards = Scripted<RewardManagerBase>;

class AdManagerTest : public AdsTest {
protected:
    AdManagerTest() { VkSDK::Config::SDKConfig::Instance()->IsTest = true; }
    std::vector<AdState> states;
    AdStateAction Recorder() {
        return [this](AdState s) { states.push_back(s); };
    }
};

TEST_F(AdManagerTest, BannerRequestsWaitOutTheirCoolDownAndInterstitialsStopAtTheBusyCheck) {
    BannerManager banners(false, VkSDK::Config::AdBannerSize::Banner, VkSDK::Config::AdBannerPosition::Bottom, true,
                          false);
    banners.SetIsInited(true);
    Net().ScriptLoad(AdFormat::Banner, {LoadOutcome::NoFill, 0.5f});
    banners.RequestAd();
    StepReal(10);
    banners.RequestAd();
    EXPECT_TRUE(
        world.Logs().Contains("AD: RequestCDTime: 30\xEF\xBC\x8C"
                              "ADType: Banner"));
    EXPECT_EQ(Net().Requests().size(), 1u);

    InterstitialManager interstitials(false, true, false);
    interstitials.SetIsInited(true);
    interstitials.RequestAd();
    StepReal(10);
    interstitials.RequestAd();  // still loaded from the first request
    EXPECT_TRUE(
        world.Logs().Contains("AD: IsCanRequestAd: False\xEF\xBC\x8C"
                              "ADType: Itt"));
    EXPECT_EQ(Net().Requests().size(), 2u);
}

TEST_F(AdManagerTest, AManagerNotYetInitedRequestsNothingAndKeepsItsCoolDownUnstarted) {
    BannerManager banners(false, VkSDK::Config::AdBannerSize::Banner, VkSDK::Config::AdBannerPosition::Bottom, true,
                          false);
    banners.RequestAd();
    EXPECT_TRUE(world.Logs().Contains("AD: RequestAd Ad Is Not Inited , ADType: Banner"));
    EXPECT_EQ(banners.LastRequestAdTime(), AdManagerBase::kNever);
    banners.SetIsInited(true);
    banners.RequestAd();  // no cool-down: the refused call did not start one
    EXPECT_EQ(Net().Requests().size(), 1u);
    world.Step();
    EXPECT_TRUE(HasEvent("AD_Banner_Shd_RequestAd_AdNoInited_None"));
}

TEST_F(AdManagerTest, AFailedUnitFallsBackToTheNextAndATimedOutLastUnitIsAskedAgainAtOnce) {
    ScriptedInterstitials m(2, ADType::Itt);
    std::vector<std::pair<int, AdState>> seen;
    m.ShowAd([&](AdState s, IAd* u) { seen.emplace_back(u ? u->Id() : -1, s); }, "Test", false);
    ASSERT_EQ(m.Unit(0).requests, 1);
    seen.clear();
    m.Unit(0).AnswerFailed();
    // The caller sees the hide, then the fall-back's request, then the failure that caused both.
    EXPECT_EQ(seen, (std::vector<std::pair<int, AdState>>{
                        {0, AdState::OnAdHided}, {1, AdState::OnAdLoading}, {0, AdState::OnAdFailedToLoad}}));
    EXPECT_EQ(m.Unit(1).requests, 1);
    EXPECT_TRUE(world.Logs().Contains("AD: RequestAd Next Ad, Next Ad Id: 1, ADType: Itt"));
    StepReal(90.2, 0.5f);  // unit 1 never answers: it is asked again at its time-out
    EXPECT_EQ(m.Unit(1).requests, 2);
    EXPECT_TRUE(world.Logs().Contains("AD: + RequestAd Next Ad Is Null, Ad Id: 1, ADType: Itt"));
    StepReal(90, 0.5f);
    EXPECT_EQ(m.Unit(1).requests, 3);
}

TEST_F(AdManagerTest, ShowingWithNothingLoadedReportsNoAdWithinTheCallThenRequests) {
    ScriptedInterstitials m(1, ADType::Itt);
    std::vector<AdState> seen;
    m.ShowAd([&](AdState s, IAd*) { seen.push_back(s); }, "Test", false);
    EXPECT_EQ(seen, (std::vector<AdState>{AdState::OnNoAdLoaded, AdState::OnAdLoading}));
    EXPECT_TRUE(world.Logs().Contains("AD: Cur Show Ad is Null And Request Ad, ADType: Itt"));
}

// The interstitial continuation runs exactly once, at the first of the five states that end the
// wait, and later states reach the state action only.
TEST_F(AdManagerTest, InterstitialContinuationRunsOnceAtTheFirstOfItsFiveStates) {
    using Report = void (ScriptedUnit::*)();
    struct Case {
        const char* name;
        Report report;  // null: nothing is loaded
        AdState state;
    } cases[] = {
        {"nothing loaded", nullptr, AdState::OnNoAdLoaded},
        {"failed show", &ScriptedUnit::ReportFailedShow, AdState::OnAdFailedShow},
        {"opening", &ScriptedUnit::ReportOpening, AdState::OnAdOpening},
        {"impression", &ScriptedUnit::ReportImpression, AdState::OnAdDidRecordImpression},
        {"closed", &ScriptedUnit::ReportClosed, AdState::OnAdClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedInterstitials m(1, ADType::Itt);
        if (c.report) {
            m.RequestAd();
            m.Unit(0).AnswerLoaded();
        }
        states.clear();
        int runs = 0;
        std::vector<AdState> atRun;
        m.ShowInterstitial(
            "StartGame",
            [&] {
                ++runs;
                atRun = states;
            },
            Recorder(), false, 1.0f);
        if (c.report) {
            EXPECT_EQ(runs, 0);
            EXPECT_EQ(m.Unit(0).shows, 1);
            (m.Unit(0).*c.report)();
        }
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(atRun.back(), c.state);  // the state action heard it first
        m.Unit(0).ReportImpression();
        m.Unit(0).ReportClosed();
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(states.back(), AdState::OnAdClosed);
    }
}

TEST_F(AdManagerTest, AContinuationThatAsksForTheNextInterstitialKeepsItsOwnRequest) {
    ScriptedInterstitials m(1, ADType::Itt);
    m.RequestAd();
    m.Unit(0).AnswerLoaded();
    int second = 0;
    m.ShowInterstitial(
        "StartGame",
        [&] {
            m.Unit(0).AnswerLoaded();
            m.ShowInterstitial(
                "GameOver", [&] { ++second; }, nullptr, false, 0);
        },
        nullptr, false, 0);
    m.Unit(0).ReportOpening();  // the first continuation runs and asks for the next one
    EXPECT_EQ(second, 0);
    m.Unit(0).ReportOpening();  // the next one's opening
    EXPECT_EQ(second, 1);
}

// The cool-down is measured from the last OnAdShow: a show reported as OnAdShow starts it, so
// a call 0.5 s later continues at once without a show; without that report the same call shows.
// Network units never report OnAdShow, so with them two shows 0.5 s apart both go on screen.
TEST_F(AdManagerTest, InterstitialCoolDownCountsFromOnAdShowOnly) {
    for (bool reportsShow : {true, false}) {
        SCOPED_TRACE(reportsShow ? "OnAdShow reported" : "no OnAdShow");
        ScriptedInterstitials m(1, ADType::Itt);
        const int refusals = world.Logs().Count("AD: ShowInterstitial at CD time 1");
        m.RequestAd();
        m.Unit(0).AnswerLoaded();
        m.ShowInterstitial("A", nullptr, nullptr, false, 1.0f);
        if (reportsShow) m.Unit(0).ReportShow();
        m.Unit(0).AnswerLoaded();
        StepReal(0.5);
        int runs = 0;
        m.ShowInterstitial(
            "B", [&] { ++runs; }, nullptr, false, 1.0f);
        EXPECT_EQ(runs, reportsShow ? 1 : 0);
        EXPECT_EQ(m.Unit(0).shows, reportsShow ? 1 : 2);
        EXPECT_EQ(world.Logs().Count("AD: ShowInterstitial at CD time 1") - refusals, reportsShow ? 1 : 0);
    }
    world.Step();
    EXPECT_TRUE(HasEvent("AD_Itt_Show_AtCDtime_1_B"));

    InterstitialManager network(false, true, false);
    network.SetIsInited(true);
    network.RequestAd();
    StepReal(2.2);
    std::vector<double> shownAt;
    for (int i = 0; i < 2; ++i) {
        Net().ScriptLoad(AdFormat::Interstitial, {LoadOutcome::Fill, 0.1f});  // the reload after the close
        int runs = 0;
        network.ShowInterstitial(
            "D", [&] { ++runs; }, nullptr, false, 1.0f);
        StepReal(0.2);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(Net().IsFullScreenShowing());
        shownAt.push_back(Now());
        Net().CloseFullScreen(true);
        StepReal(0.3);  // closed, reloaded and loaded again
    }
    EXPECT_LT(shownAt[1] - shownAt[0], 1.0);  // inside the cool-down, and shown all the same
}

// A second show of the full-screen ad on screen fails; the reload that follows must leave the
// ad on screen alone, so its close still comes, and it is destroyed after that close.
TEST_F(AdManagerTest, AReloadAfterAFailedSecondShowKeepsTheAdOnScreenUntilItCloses) {
    struct Case {
        const char* label;
        AdFormat format;
        double reloadAfter;  // real seconds from the failed show to the reload's request
    } cases[] = {{"interstitial", AdFormat::Interstitial, 0}, {"rewarded", AdFormat::Rewarded, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<AdManagerBase> m;
        if (c.format == AdFormat::Interstitial) m = std::make_unique<InterstitialManager>(false, true, false);
        else m = std::make_unique<RewardManager>(false, true, false);
        m->SetIsInited(true);
        m->RequestAd();
        StepReal(2.2);
        std::vector<AdState> seen;
        m->ShowAd([&](AdState s, IAd*) { seen.push_back(s); }, "A", false);
        StepReal(0.3);
        ASSERT_TRUE(Net().IsFullScreenShowing());
        const size_t requests = Net().Requests().size();
        m->ShowAd([&](AdState s, IAd*) { seen.push_back(s); }, "B", false);
        StepReal(0.2);
        EXPECT_EQ(seen.back(), AdState::OnAdFailedShow);
        StepReal(c.reloadAfter + 2.2);  // the reload has been requested and has filled
        EXPECT_EQ(Net().Requests().size(), requests + 1);
        EXPECT_TRUE(Net().IsFullScreenShowing());  // the first ad is still up
        EXPECT_EQ(Net().LiveAdObjects(c.format), 2);
        StepReal(12);
        EXPECT_FALSE(Net().IsFullScreenShowing());
        EXPECT_NE(std::find(seen.begin(), seen.end(), AdState::OnAdClosed), seen.end());
        EXPECT_EQ(Net().LiveAdObjects(c.format), 1);  // the closed ad is gone, the reload kept
        EXPECT_TRUE(m->IsLoaded());
        m.reset();
        StepReal(3);
    }
}

// With nothing loaded ShowReward waits 5 real seconds for a load (then its tip shows for 2):
// an ad loading 3 seconds in is shown, one loading 8 seconds in is not and stays for later.
TEST_F(AdManagerTest, ShowRewardShowsOnlyAnAdThatLoadsDuringTheWait) {
    struct Case {
        float loadAfter;
        bool shown;
    } cases[] = {{3, true}, {8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadAfter);
        RewardManager m(false, false, false);
        m.SetIsInited(true);
        Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::Fill, c.loadAfter});
        states.clear();
        int rewards = 0;
        m.ShowReward([&] { ++rewards; }, "Main", Recorder(), false, "Ad Load Failed, Please Try Again Later!");
        EXPECT_EQ(states.front(), AdState::OnNoAdLoaded);
        EXPECT_FALSE(VkSDK::SdkLoading::IsHide());
        StepReal(c.loadAfter + 0.3);
        EXPECT_EQ(Net().IsFullScreenShowing(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(VkSDK::SdkLoading::IsHide());  // hidden at the opening
            StepReal(10.5);
            EXPECT_EQ(rewards, 1);
            EXPECT_FALSE(m.IsLoaded());
        } else {
            EXPECT_TRUE(VkSDK::SdkLoading::IsHide());  // its wait ended at 7 s
            EXPECT_EQ(rewards, 0);
            EXPECT_TRUE(m.IsLoaded());  // kept for the next ShowReward
        }
        StepReal(2);
    }
}

TEST_F(AdManagerTest, OnlyTheLatestRewardActionRunsAndOnlyOnce) {
    ScriptedRewards m(1, ADType::Reward);
    m.RequestAd();
    m.Unit(0).AnswerLoaded();
    int first = 0, second = 0;
    m.ShowReward([&] { ++first; }, "A", nullptr, false, "");
    m.ShowReward([&] { ++second; }, "B", nullptr, false, "");
    m.Unit(0).ReportReward();
    m.Unit(0).ReportReward();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, BannerLoadedAfterHideStaysHiddenAndAfterShowIsShown) {
    BannerManager m(true, VkSDK::Config::AdBannerSize::Banner, VkSDK::Config::AdBannerPosition::Bottom, true, false);
    m.SetIsInited(true);
    m.HideAd();
    m.RequestAd();
    StepReal(2.2);
    EXPECT_EQ(m.CurShowedAd(), nullptr);
    EXPECT_FALSE(Net().Banners()[0].visible);
    m.ShowBanner("Main", false);
    EXPECT_NE(m.CurShowedAd(), nullptr);
    EXPECT_TRUE(Net().Banners()[0].visible);
    world.Step();
    EXPECT_TRUE(HasEvent("AD_Banner_TriggerShow_Main"));
}

// The request cool-down refuses while (now - last request) <= 30 s: exactly 30 s is still
// inside it; the interstitial show cool-down lets a show through once (now - last OnAdShow)
// >= 1.0 s: exactly 1.0 s is already outside it.
TEST_F(AdManagerTest, CoolDownsCompareAtTheirBoundaries) {
    struct RequestCase {
        double since;  // seconds since the last request
        bool requested;
    };
    for (const RequestCase& c : {RequestCase{29.5, false}, RequestCase{30, false}, RequestCase{30.5, true}}) {
        SCOPED_TRACE(c.since);
        Scripted<BannerManagerBase> m(1, ADType::Banner);
        m.SetLastRequestAdTime(float(Now() - c.since));
        m.RequestAd();
        EXPECT_EQ(m.Unit(0).requests, c.requested ? 1 : 0);
    }
    EXPECT_TRUE(
        world.Logs().Contains("AD: RequestCDTime: 30\xEF\xBC\x8C"
                              "ADType: Banner"));

    struct ShowCase {
        double since;  // seconds since the last OnAdShow
        bool shown;
    };
    for (const ShowCase& c : {ShowCase{0.5, false}, ShowCase{1.0, true}}) {
        SCOPED_TRACE(c.since);
        ScriptedInterstitials m(1, ADType::Itt);
        m.RequestAd();
        m.Unit(0).AnswerLoaded();
        m.ShowInterstitial("A", nullptr, nullptr, false, 1.0f);
        m.Unit(0).ReportShow();
        m.Unit(0).AnswerLoaded();
        StepReal(c.since, 0.5f);
        int runs = 0;
        m.ShowInterstitial(
            "B", [&] { ++runs; }, nullptr, false, 1.0f);
        EXPECT_EQ(m.Unit(0).shows, c.shown ? 2 : 1);
        EXPECT_EQ(runs, c.shown ? 0 : 1);  // inside the cool-down the caller goes on at once
    }
}

// A closed rewarded ad is asked for again 2 seconds of real time later; other formats at once.
TEST_F(AdManagerTest, TheRewardedSlotReloadsTwoSecondsAfterAClose) {
    ScriptedRewards m(1, ADType::Reward);
    m.RequestAd();
    m.Unit(0).AnswerLoaded();
    m.ShowReward(nullptr, "Main", nullptr, false, "");
    m.Unit(0).ReportClosed();
    EXPECT_TRUE(world.Logs().Contains("AD: AdClosed and Request First Ad, Ad Id: 0, ADType: Reward"));
    StepReal(1.9);
    EXPECT_EQ(m.Unit(0).requests, 1);
    StepReal(0.2);
    EXPECT_EQ(m.Unit(0).requests, 2);

    ScriptedInterstitials i(1, ADType::Itt);
    i.RequestAd();
    i.Unit(0).AnswerLoaded();
    i.Unit(0).ReportClosed();
    EXPECT_EQ(i.Unit(0).requests, 2);
}

// ShowBanner twice with no HideAd between, the shown banner having been re-requested and
// refused meanwhile: the second call shows nothing, reports nothing and requests nothing.
TEST_F(AdManagerTest, ASecondShowBannerAfterARefusedReloadDoesNothing) {
    Scripted<BannerManagerBase> m(1, ADType::Banner);
    m.RequestAd();
    m.Unit(0).AnswerLoaded();
    m.ShowBanner("Main", false);
    ASSERT_EQ(m.Unit(0).shows, 1);
    StepReal(30.5);  // past the request cool-down
    m.Unit(0).hasAd = false;
    m.Unit(0).SetAdLoadState(AdState::None);
    m.RequestAd();
    ASSERT_EQ(m.Unit(0).requests, 2);
    m.Unit(0).AnswerFailed();
    const int noAdLines = world.Logs().Count("AD: Cur Show Ad is Null And Request Ad, ADType: Banner");
    m.ShowBanner("Main", false);
    EXPECT_EQ(m.Unit(0).shows, 1);
    EXPECT_EQ(m.Unit(0).requests, 2);
    EXPECT_EQ(world.Logs().Count("AD: Cur Show Ad is Null And Request Ad, ADType: Banner"), noAdLines);
    EXPECT_EQ(m.CurShowedAd(), m.AdList()[0]);  // the slot keeps the unit it last showed
}

// The interstitial loader requests when the slot is idle and the gap since the last request is
// strictly greater than LoadTimes[index] {20, 30, 30, 30, 30, 60}; the index stops at the last
// entry and starts again once a unit is loaded.
TEST_F(AdManagerTest, TimedLoaderFollowsItsGapsStrictlyAndClampsItsIndex) {
    Scripted<InterstitialManagerBase> m(1, ADType::Itt);
    AdMgr* host = AdMgr::Instance();
    std::vector<int> requestedAt;
    host->StartRoutine(m.StartTimeLoadAd(20));
    double t0 = Now();
    int seen = 0;
    while (Now() - t0 < 350) {
        world.Step(1, 0.5f);
        if (m.Unit(0).requests > seen) {
            seen = m.Unit(0).requests;
            requestedAt.push_back(int(Now() - t0 + 0.25));
            m.Unit(0).AnswerFailed();  // refused at once: the slot is idle again
        }
    }
    EXPECT_EQ(requestedAt, (std::vector<int>{20, 60, 100, 140, 180, 260, 340}));
    EXPECT_TRUE(world.Logs().Contains("AD: TimeLoadAd Load Ad, AdType: Itt"));

    m.Unit(0).AnswerLoaded();  // loaded: every cycle only says so, and the index starts again
    StepReal(40, 0.5f);
    EXPECT_TRUE(world.Logs().Contains("AD: TimeLoadAd Loaded Ad, AdType: Itt"));
    m.Unit(0).ReportClosed();  // a close asks again at once (reload at close)
    EXPECT_EQ(m.Unit(0).requests, seen + 1);
    StepReal(20, 0.5f);
    EXPECT_EQ(m.Unit(0).requests, seen + 1);  // the unit is loading: the loader waits
    // The load made the loader start again from its first gap: 20 s, not the 60 s it had reached.
    const double closedAt = Now() - 20;
    m.Unit(0).AnswerFailed();
    while (m.Unit(0).requests == seen + 1 && Now() - closedAt < 120) world.Step(1, 0.5f);
    const double gap = Now() - closedAt;
    EXPECT_GT(gap, 20);
    EXPECT_LE(gap, 40);
}

}  // namespace
