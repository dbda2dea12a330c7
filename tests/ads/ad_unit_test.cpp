// The ad-unit model and the network units over the simulated network: lifecycle order, the
// 90-second request time-out, late answers, show failures, the ad objects a unit lets go of,
// the request extras, and the text helpers.
#include <gtest/gtest.h>

#include "ads/app_open.h"
#include "ads/banner.h"
#include "ads/interstitial.h"
#include "ads/reward.h"
#include "platform/services/ads/ad_network_service.h"
#include "tests/ads/ads_fixture.h"

using namespace VkSDK::Ad;
using ads_test::AdsTest;
using SimAds::AdFormat;
using SimAds::LoadOutcome;

namespace {

// Runs each ad unit through request, load, show and close against the simulated network and checks
// the states it reports, its log lines and its analytics names. A test makes a unit, hands it the
// recording handler, then steps the world so that loads, time-outs and reports can arrive. The
// handler appends to one shared list, so the order of the entries is part of what is checked, and
// tests clear the list when only later reports matter. Counts of live ad objects show when a unit
// has let go of an ad.
class AdUnitTest : public AdsTest {
protected:
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        auto unit = std::make_shared<T>(std::forward<Args>(args)...);
        return unit;
    }
    // Each call makes a fresh handler, but all of them append to the same list, so a second
    // request continues the record of the first. The handler holds the fixture's address and must
    // not be called after the fixture is gone.
    AdStateHandler Recorder() {
        return [this](AdState s, IAd*) { states.push_back(s); };
    }
    std::vector<AdState> states;
};

TEST_F(AdUnitTest, InterstitialLoadsShowsAndClosesInOrderAndThenIsNotLoaded) {
    auto unit = Make<Interstitial>(0, "sim/test/interstitial", false);
    unit->RequestAd(Recorder());
    // Checked before any frame has run: the loading state is reported within the request call
    // itself.
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdLoading}));
    // Loads take 2 seconds, so 2.2 leaves two frames of 0.1 s to spare.
    StepReal(2.2);
    ASSERT_EQ(states.back(), AdState::OnAdLoaded);
    EXPECT_TRUE(unit->IsLoaded());
    unit->Show("GameOver");
    StepReal(0.3);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdLoaded, AdState::OnAdOpening,
                                            AdState::OnAdDidRecordImpression}));
    StepReal(5);
    EXPECT_EQ(states.back(), AdState::OnAdClosed);
    EXPECT_FALSE(unit->IsLoaded());
    // The last part is None because no show has named a position yet; the names raised after
    // Show("GameOver") end in GameOver.
    EXPECT_TRUE(HasEvent("AD_Itt_RequestAd_Id_0_None"));
    EXPECT_TRUE(HasEvent("AD_Itt_Show_Id_0_GameOver"));
    EXPECT_TRUE(HasEvent("AD_Itt_OnAdClosed_Id_0_GameOver"));
    EXPECT_TRUE(world.Logs().Contains("AD: Interstitial AdClosed, Id:0"));
    // The closed object is kept aside until the next request, which destroys it.
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::Interstitial), 1);
    unit->RequestAd(Recorder());
    // The new request's own ad is still 2 seconds away, so zero here means that the closed object
    // went within the request call.
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::Interstitial), 0);
}

// The limit runs again from each request: asked at 0 and again at 50 s, the unit times out at 50 +
// 90 = 140 s, not at 90. An answer that comes after the time-out is still accepted, so the last
// case passes through the time-out at 90 s and ends loaded at 95 s.
TEST_F(AdUnitTest, RequestTimesOutAfterNinetyRealSecondsCountedFromTheLastRequest) {
    struct Case {
        const char* name;
        float answerAfter;       // < 0: never
        double secondRequestAt;  // < 0: none
        double timeOutAt;        // < 0: none within 200 s
        AdState finalLoadState;
    } cases[] = {
        {"never answers", -1, -1, 90, AdState::OnAdTimeOutLoad},
        {"asked again at 50 s", -1, 50, 140, AdState::OnAdTimeOutLoad},
        {"answers at 10 s", 10, -1, -1, AdState::OnAdLoaded},
        {"answers at 95 s, after its time-out", 95, -1, 90, AdState::OnAdLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world and its log. Without clearing, the time-out line of the first
        // case would make the second case count two.
        world.Logs().Clear();
        auto script = [&] {
            if (c.answerAfter < 0) Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::NeverAnswers});
            else Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::Fill, c.answerAfter});
        };
        auto unit = Make<Reward>(0, "sim/test/rewarded", false);
        std::vector<std::pair<double, AdState>> seen;
        // The world's clock runs on from case to case, so times are taken relative to the start of
        // each one.
        double t0 = Now();
        AdStateHandler record = [&](AdState s, IAd*) { seen.emplace_back(Now() - t0, s); };
        script();
        unit->RequestAd(record);
        double timeOutAt = -1;
        // Starts true when the case has no second request, which keeps the loop from asking again.
        bool askedAgain = c.secondRequestAt < 0;
        while (Now() - t0 < 200) {
            if (!askedAgain && Now() - t0 >= c.secondRequestAt) {
                askedAgain = true;
                // The outcome is scripted again so that the second request goes unanswered too.
                script();
                unit->RequestAd(record);
            }
            world.Step(1, 0.5f);
            // The whole record is scanned after every frame, but the check on timeOutAt keeps the
            // time of the first time-out only.
            for (auto& [t, s] : seen)
                if (s == AdState::OnAdTimeOutLoad && timeOutAt < 0) timeOutAt = t;
        }
        if (c.timeOutAt < 0) {
            EXPECT_LT(timeOutAt, 0);
            EXPECT_FALSE(world.Logs().Contains("AD: Request Time Out"));
        } else {
            // Frames are half a second long, so a report can come up to one frame late; 0.51
            // allows that and a little rounding.
            EXPECT_NEAR(timeOutAt, c.timeOutAt, 0.51);
            EXPECT_EQ(world.Logs().Count("AD: Request Time Out, ADType: Reward"), 1);
        }
        EXPECT_EQ(unit->AdLoadState(), c.finalLoadState);
    }
}

TEST_F(AdUnitTest, AFailedShowLeavesTheUnitNotLoadedAndAShowWithoutAnAdStillReportsAFailure) {
    auto unit = Make<Interstitial>(0, "sim/test/interstitial", false);
    unit->RequestAd(Recorder());
    StepReal(2.2);
    Net().ScriptShow(AdFormat::Interstitial, {SimAds::AdError{SimAds::AdError::kAdNotReady, "sim.ads", "not ready"}});
    unit->Show("StartGame");
    StepReal(0.2);
    EXPECT_EQ(states.back(), AdState::OnAdFailedShow);
    EXPECT_FALSE(unit->IsLoaded());
    EXPECT_TRUE(HasEvent("AD_Itt_OnAdFailedToShow_Id_0_5"));
    // A failed show needs no further request to free its ad, unlike a closed interstitial, which
    // keeps its object until the next one.
    EXPECT_EQ(Net().LiveAdObjects(), 0);  // the failed object was destroyed

    // Emptied so that the next two checks see only what the second show reports.
    states.clear();
    unit->Show("StartGame");      // nothing to show
    EXPECT_TRUE(states.empty());  // reported through the dispatcher, not within the call
    world.Step();
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdFailedShow}));
}

TEST_F(AdUnitTest, RewardedAdReportsRewardThenCloseAndItsObjectIsDestroyed) {
    auto unit = Make<Reward>(3, "sim/test/rewarded", false);
    unit->RequestAd(Recorder());
    StepReal(2.2);
    unit->Show("Main");
    StepReal(11);
    auto reward = std::find(states.begin(), states.end(), AdState::OnAdReward);
    auto closed = std::find(states.begin(), states.end(), AdState::OnAdClosed);
    // Both must be found before they are compared: a missing close would leave its iterator at the
    // end, and any found reward would then count as earlier.
    ASSERT_NE(reward, states.end());
    ASSERT_NE(closed, states.end());
    EXPECT_LT(reward, closed);
    EXPECT_TRUE(HasEvent("AD_Reward_OnUserEarnedReward_Id_3_Main"));
    EXPECT_TRUE(HasEvent("AD_Reward_OnPaidEvent_Id_3_Main"));
    EXPECT_FALSE(unit->IsLoaded());
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

TEST_F(AdUnitTest, RewardedLoadReplacingAnUnshownAdDestroysTheOldOne) {
    auto unit = Make<Reward>(0, "sim/test/rewarded", false);
    unit->RequestAd(Recorder());
    StepReal(2.2);
    unit->SetAdLoadState(AdState::None);  // as after a time-out elsewhere: the manager may ask again
    unit->RequestAd(Recorder());
    StepReal(2.2);
    // Two ads were loaded and neither was shown, so a unit that merely overwrote its pointer
    // without destroying the old ad would leave two here.
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::Rewarded), 1);
}

TEST_F(AdUnitTest, AppOpenCountsAsLoadedUntilClosedAndDropsOldObjectsFiveSecondsAfterTheNextRequest) {
    auto unit = Make<AppOpen>(0, "sim/test/appopen", false);
    unit->RequestAd(Recorder());
    StepReal(2.2);
    unit->Show("Start");
    StepReal(0.3);
    EXPECT_EQ(states.back(), AdState::OnPaidEvent);
    EXPECT_TRUE(unit->IsLoaded());  // its object moved aside at the opening
    StepReal(4);
    EXPECT_EQ(states.back(), AdState::OnAdClosed);
    EXPECT_FALSE(unit->IsLoaded());
    unit->RequestAd(Recorder());
    // At 4.5 s the new ad, loaded after 2 s, lives beside the old one, whose 5 seconds are not yet
    // up. One more second makes 5.5 s and leaves the new one alone.
    StepReal(4.5);
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::AppOpen), 2);  // the old one is still waiting
    StepReal(1);
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::AppOpen), 1);
}

TEST_F(AdUnitTest, BannerRequestReplacesItsViewAndShowHidesAndReShowsIt) {
    auto unit = Make<Banner>(0, "sim/test/banner", false, VkSDK::Config::AdBannerSize::MediumRectangle,
                             VkSDK::Config::AdBannerPosition::Top);
    unit->RequestAd(Recorder());
    // Kept so that the first view can still be asked about after the unit has moved on to its
    // second.
    auto first = unit->View();
    StepReal(2.2);
    EXPECT_EQ(states.back(), AdState::OnAdLoaded);
    // A banner gives no answer through its ad object even when loaded; its load state is what
    // tells.
    EXPECT_FALSE(unit->IsLoadedFromAdInstance());
    unit->RequestAd(Recorder());
    EXPECT_TRUE(first->IsDestroyed());
    // The count is one at once, with no load awaited: a banner's view is made by the request,
    // while a full-screen ad object comes with the answer.
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::Banner), 1);
    StepReal(2.2);
    unit->Hide();
    EXPECT_FALSE(unit->View()->IsVisible());
    EXPECT_EQ(unit->AdLoadState(), AdState::OnAdLoaded);  // hidden, still loaded
    unit->Show("Main");
    EXPECT_TRUE(unit->View()->IsVisible());
    EXPECT_EQ(Net().Banners()[0].size, SimAds::AdSize::MediumRectangle());
}

// The names grow from the bare failure to the unit id, 1, then the error code, 3, then the
// message, with "No fill." turned into "No_fill_".
TEST_F(AdUnitTest, LoadFailureRaisesItsFourNamesAndLogsWithTheUnitId) {
    auto unit = Make<Reward>(1, "sim/test/rewarded", false);
    Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::NoFill, 1.0f});
    unit->RequestAd(Recorder());
    StepReal(1.2);
    EXPECT_EQ(states.back(), AdState::OnAdFailedToLoad);
    for (const char* name : {"AD_R_FL", "AD_R_FL_Id_1", "AD_R_FL_Id_1_3", "AD_R_FL_Id_1_3_No_fill_"})
        EXPECT_TRUE(HasEvent(name)) << name;
    EXPECT_TRUE(world.Logs().Contains("AD: Reward AdFailedToLoad with message: Code: 3"));
    EXPECT_TRUE(world.Logs().Contains(" Id:1"));
}

TEST_F(AdUnitTest, RequestsCarryTheNonPersonalisedExtraFromTheNextRequestOn) {
    auto unit = Make<Interstitial>(0, "sim/test/interstitial", true);
    unit->RequestAd(Recorder());
    // Both requests go out without a frame between them. The first keeps the extra it was sent
    // with, and the change shows only in the second.
    unit->SetIsNpa(false);
    unit->RequestAd(Recorder());
    auto requests = Net().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].request.Extra("npa"), "1");
    // When personalised ads are allowed the extra is left out altogether, not sent as "0".
    EXPECT_TRUE(requests[1].request.Extras().empty());
    EXPECT_TRUE(world.Logs().Contains("Ad Request Npa True"));
    EXPECT_TRUE(world.Logs().Contains("Ad Request Npa false"));
}

TEST_F(AdUnitTest, AnAdDeliveredToAUnitThatIsGoneIsDestroyed) {
    auto unit = Make<Interstitial>(0, "sim/test/interstitial", false);
    unit->RequestAd(Recorder());
    // Lets the unit go while its load is under way. The ad arrives at 2 s with no unit to own it,
    // and the 2.5 s step covers that moment.
    unit.reset();
    StepReal(2.5);
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

TEST_F(AdUnitTest, AHandlerThatStartsANewRequestRunsToItsEnd) {
    auto unit = Make<Interstitial>(0, "sim/test/interstitial", false);
    Net().ScriptLoad(AdFormat::Interstitial, {LoadOutcome::NoFill, 0.5f});
    int ranToTheEnd = 0;
    std::string owned(64, 'x');  // a capture that dies with the handler
    // The handler takes the unit as a plain pointer, since a shared one stored inside the unit's
    // own handler would keep the unit alive for good. The string is captured by value, so it lives
    // exactly as long as the handler object does.
    unit->RequestAd([&, unit = unit.get(), owned](AdState s, IAd*) {
        if (s != AdState::OnAdFailedToLoad) return;
        unit->RequestAd(Recorder());  // replaces this very handler
        // Reads the capture after the handler has been replaced, so the running handler must be
        // kept alive until it returns. One full run adds 64; a second would make 128.
        ranToTheEnd += int(owned.size());
    });
    StepReal(0.7);
    EXPECT_EQ(ranToTheEnd, 64);
}

// Up to 20 characters stay whole, but a longer text is cut to 19, so one of 21 loses two. Dots,
// spaces, colons and angle brackets each become an underscore, which leaves the length unchanged.
TEST(AdBaseText, EventStringCutsAndReplaces) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"No fill.", "No_fill_"},
        {"12345678901234567890", "12345678901234567890"},     // 20: whole
        {"123456789012345678901", "1234567890123456789"},     // 21: first 19
        {"a.b c:d<e>f.g h:i<j>klmn", "a_b_c_d_e_f_g_h_i_j"},  // 24 characters: first 19, replaced
    };
    for (const Case& c : cases) EXPECT_EQ(AdBase::EventString(c.in), c.out) << c.in;
}

// The id given at construction settles the answer, with no request made. Each format is compared
// with its own configured id, so the interstitial's id does not make a rewarded unit a self ad.
TEST_F(AdUnitTest, IsSelfAdComparesWithTheConfiguredCrossPromotionIdOfTheFormat) {
    auto config = VkSDK::Config::SDKConfig::Instance();
    EXPECT_TRUE(Make<Reward>(0, config->SelfAds_RewardedAdID(), false)->IsSelfAd());
    EXPECT_FALSE(Make<Reward>(0, config->SelfAds_InterstitialAdID(), false)->IsSelfAd());
    EXPECT_TRUE(Make<Interstitial>(0, config->SelfAds_InterstitialAdID(), false)->IsSelfAd());
    EXPECT_FALSE(Make<Interstitial>(0, "selfad_inters", false)->IsSelfAd());  // case-sensitive
    EXPECT_FALSE(Make<AppOpen>(0, config->SelfAds_InterstitialAdID(), false)->IsSelfAd());
}

// The units speak only to the ad network's interface: any AdNetworkService serves them.
class RecordingNetwork : public AdNetwork::AdNetworkService {
public:
    void Initialize(std::function<void(const AdNetwork::InitializationStatus&)> done) override {
        if (done) done({true, "recording"});
    }
    // Answers within the call, with no ad and a no-fill error, so the unit's failure path runs
    // without any simulated loading time.
    void LoadInterstitial(const std::string& adUnitId, const AdNetwork::AdRequest& request,
                          AdNetwork::FullScreenAd::LoadCallback<AdNetwork::InterstitialAd> done) override {
        loads.push_back(adUnitId + " npa=" + request.Extra("npa"));
        done(nullptr, AdNetwork::AdError{AdNetwork::AdError::kNoFill, "recording", "nothing here"});
    }
    // Never calls back, so a rewarded request over this network would stay unanswered.
    void LoadRewarded(const std::string&, const AdNetwork::AdRequest&,
                      AdNetwork::FullScreenAd::LoadCallback<AdNetwork::RewardedAd>) override {}
    void LoadAppOpen(const std::string&, AdNetwork::ScreenOrientation, const AdNetwork::AdRequest&,
                     AdNetwork::FullScreenAd::LoadCallback<AdNetwork::AppOpenAd>) override {}
    std::shared_ptr<AdNetwork::BannerView> CreateBanner(const std::string&, AdNetwork::AdSize,
                                                        AdNetwork::AdPosition) override {
        return nullptr;
    }
    std::vector<std::string> loads;
};

TEST(AdUnitOverAnyNetwork, AnInterstitialLoadsThroughTheWorldsAdNetworkService) {
    ads_test::ResetAdLayerState();
    TestWorld world;
    // The world owns the service; the plain pointer is kept to read the recorded loads and is good
    // only while the world lives.
    auto* network = static_cast<RecordingNetwork*>(world.GetWorld().AddService(std::make_unique<RecordingNetwork>()));
    // Brings the dispatcher into being before the unit needs it, as the fixture does for the other
    // tests.
    VkSDK::Tools::MainThreadDispatcher::Instance();
    auto unit = std::make_shared<Interstitial>(0, "any/interstitial", true);
    std::vector<AdState> states;
    unit->RequestAd([&](AdState s, IAd*) { states.push_back(s); });
    EXPECT_EQ(network->loads, (std::vector<std::string>{"any/interstitial npa=1"}));
    world.Step(2);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdLoading, AdState::OnAdFailedToLoad}));
    EXPECT_TRUE(world.Logs().Contains("AD: Interstitial AdFailedToLoad with message: Code: 3"));
    // The unit goes before the process-wide state it works with is reset.
    unit.reset();
    ads_test::ResetAdLayerState();
    // The reset turns console logging off, and there is no fixture here to turn it on again for
    // later tests.
    Log::SetConsoleEnabled(true);
}

}  // namespace
