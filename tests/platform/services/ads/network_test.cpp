// The simulated ad network: start-up, loads with their outcomes, the full-screen presentation
// with its timers and close button, show failures, banners and the count of live ad objects.
#include <gtest/gtest.h>

#include "platform/services/ads/app_open_ad.h"
#include "platform/services/ads/banner_view.h"
#include "platform/services/ads/mobile_ads.h"
#include "tests/platform/services/ads/network_fixture.h"

using namespace SimAds;
using simads_test::EventLog;
using simads_test::NetworkTest;

namespace {

// The tutorial: start the network, load an interstitial, show it, let the player close it.
TEST_F(NetworkTest, StartsLoadsShowsAndClosesAnInterstitialOnItsClock) {
    // The fixture's network starts after 1 s. Stepping 0.9 s stays short of that and a further 0.2
    // s makes 1.1 s, so the two checks bracket the delay without depending on the exact frame.
    bool started = false;
    MobileAds::Initialize([&](const InitializationStatus& s) { started = s.ready; });
    world.StepSeconds(0.9f);
    EXPECT_FALSE(started);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(started);
    EXPECT_TRUE(Net().IsInitialized());

    // The helper steps 2.1 s against a 2 s load delay, so the ad is already there when it returns.
    std::shared_ptr<InterstitialAd> ad = LoadInterstitial();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->CanShowAd());
    EXPECT_EQ(Net().LiveAdObjects(AdFormat::Interstitial), 1);

    // The subscribed call-backs keep a pointer to this log, so it has to stay in place for as long
    // as the ad may still report; Destroy at the end settles that.
    EventLog log;
    log.Subscribe(*ad);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd());  // shown once only
    // In pumped mode Show just queues its events. Without this frame the log would still be empty.
    world.Step();
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid"}));
    PresentationState on = Net().Presentation();
    EXPECT_TRUE(on.active);
    EXPECT_EQ(on.format, AdFormat::Interstitial);

    world.StepSeconds(5.0f);  // stays up for its display time, then the player closes it
    EXPECT_EQ(log.events.back(), "closed");
    EXPECT_FALSE(Net().IsFullScreenShowing());
    ad->Destroy();
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

// One scripted load and what must follow. The ad, the error code and the answer are separate
// expectations because a load may answer with neither ad nor error, which looks the same as no
// answer unless the call itself is checked.
struct LoadCase {
    const char* name;
    LoadScript script;
    bool expectAd;
    // Empty means that no error may arrive, which holds for a fill as well as for an answer with
    // nothing in it.
    std::optional<int> expectCode;
    bool expectAnswer;
};

// Each row is probed on both sides of its 0.5 s delay: nothing at 0.4 s, the scripted result by
// 0.6 s. The script's delay replaces the plan's 2 s, otherwise no row would have answered by then.
TEST_F(NetworkTest, ScriptedLoadsAnswerAsScriptedAfterTheirDelay) {
    const LoadCase cases[] = {
        {"fill", {LoadOutcome::Fill, 0.5f, {}}, true, std::nullopt, true},
        {"no fill", {LoadOutcome::NoFill, 0.5f, {}}, false, AdError::kNoFill, true},
        {"error",
         {LoadOutcome::Error, 0.5f, {AdError::kNetworkError, "sim.ads", "Network error."}},
         false,
         AdError::kNetworkError,
         true},
        {"neither ad nor error", {LoadOutcome::Nothing, 0.5f, {}}, false, std::nullopt, true},
        {"never answers", {LoadOutcome::NeverAnswers, 0.5f, {}}, false, std::nullopt, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Net().ScriptLoad(AdFormat::Rewarded, c.script);
        bool answered = false;
        std::shared_ptr<RewardedAd> got;
        std::optional<AdError> error;
        // The call-back writes to locals of this pass, so it must have run before the pass ends.
        // The row that never answers depends on its call-back staying silent in later passes too.
        RewardedAd::Load("sim/test/rewarded", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
            answered = true;
            got = ad;
            error = e;
        });
        world.StepSeconds(0.4f);
        EXPECT_FALSE(answered);
        world.StepSeconds(0.2f);
        EXPECT_EQ(answered, c.expectAnswer);
        EXPECT_EQ(bool(got), c.expectAd);
        // Comparing optionals makes an unexpected error fail just as a missing or different one
        // does.
        EXPECT_EQ(error ? std::optional<int>(error->code) : std::nullopt, c.expectCode);
        // Only the fill row hands over an ad. Leaving it undestroyed would keep it in the live
        // count checked after the loop.
        if (got) got->Destroy();
    }
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

TEST_F(NetworkTest, RequestsAreRecordedWithTheirExtrasAndAnEmptyUnitIsInvalid) {
    // No MobileAds::Initialize comes first: the network answers loads without it. The ad is
    // destroyed inside its own completion, so the test has nothing to clean up.
    RewardedAd::Load("sim/test/rewarded", AdRequest::Builder().AddExtra("npa", "1").Build(),
                     [](auto ad, auto) { ad->Destroy(); });
    std::optional<AdError> error;
    InterstitialAd::Load("", {}, [&](auto, std::optional<AdError> e) { error = e; });
    world.StepSeconds(2.1f);
    auto requests = Net().Requests();
    // The refused load is recorded as well, in call order. The size is asserted because the next
    // lines index both entries.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].request.Extra("npa"), "1");
    EXPECT_EQ(requests[1].request.Extra("npa"), "");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, AdError::kInvalidRequest);
}

// PlanLoad is asked directly, so the draws are tested without a world, a clock or any ad objects.
TEST(NetworkSettingsDraws, RatesDecideOutcomesAndTheSeedRepeatsThem) {
    // Every call builds a new network, so its random sequence starts again from the seed. Reusing
    // one network would continue the sequence and the repeat check below would compare different
    // draws.
    auto outcomes = [](float errorRate, float fillRate, uint32_t seed) {
        NetworkSettings s = simads_test::Settings();
        s.seed = seed;
        s.For(AdFormat::Interstitial).loadErrorRate = errorRate;
        s.For(AdFormat::Interstitial).fillRate = fillRate;
        auto n = Network::Create(s, DeliveryMode::Inline);
        std::string seen;
        for (int i = 0; i < 40; ++i) {
            Network::LoadPlan p = n->PlanLoad(AdFormat::Interstitial, "unit", {});
            // One letter per draw; E stands for whatever is neither a fill nor a no-fill.
            seen += p.outcome == LoadOutcome::Fill ? 'F' : p.outcome == LoadOutcome::NoFill ? 'N' : 'E';
        }
        return seen;
    };
    EXPECT_EQ(outcomes(0, 1, 3), std::string(40, 'F'));
    EXPECT_EQ(outcomes(0, 0, 3), std::string(40, 'N'));
    // With both rates at 1 the result is all errors, so an error takes precedence over a fill.
    EXPECT_EQ(outcomes(1, 1, 3), std::string(40, 'E'));
    // The seed is fixed, so this mix either passes on each run or fails on each run. Another seed
    // or another order of draws inside PlanLoad gives a different string, which still has to
    // contain all three letters.
    std::string mixed = outcomes(0.2f, 0.5f, 11);
    EXPECT_EQ(mixed, outcomes(0.2f, 0.5f, 11));
    EXPECT_NE(mixed.find('F'), std::string::npos);
    EXPECT_NE(mixed.find('N'), std::string::npos);
    EXPECT_NE(mixed.find('E'), std::string::npos);
}

// A rewarded show: the count-down runs out, the reward comes, then the ad closes. Leaving early
// (scripted, or by the close button) grants nothing.
TEST_F(NetworkTest, RewardedAdRewardsOnlyWhenWatchedToTheEnd) {
    // closeAfter is scripted into the show, pressCloseAt is when the test presses the button, and
    // closedBy is the expected closing time; all three are seconds counted from Show.
    struct Case {
        const char* name;
        std::optional<float> closeAfter;
        std::optional<float> pressCloseAt;
        bool rewarded;
        float closedBy;
    } cases[] = {
        {"watched", std::nullopt, std::nullopt, true, 10.0f},
        {"scripted early close", 4.0f, std::nullopt, false, 4.0f},
        {"close button at 3 s", std::nullopt, 3.0f, false, 3.0f},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Even with a delay of zero the pumped network needs a frame to deliver the ad, hence the
        // Step after Load.
        Net().ScriptLoad(AdFormat::Rewarded, {LoadOutcome::Fill, 0.0f, {}});
        // Only the early-close row scripts its show; the others run on the plan's 10 s display.
        if (c.closeAfter) Net().ScriptShow(AdFormat::Rewarded, {std::nullopt, std::nullopt, c.closeAfter, true});
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load("sim/test/rewarded", {}, [&](auto a, auto) { ad = a; });
        world.Step();
        ASSERT_TRUE(ad);
        EventLog log;
        log.Subscribe(*ad);
        bool rewarded = false;
        double t0 = world.GetWorld().Time().realtime;
        ad->Show([&](const Reward& r) {
            rewarded = true;
            log.events.push_back("reward:" + r.type);
        });
        world.Step();
        // The reward is due at the end of the 10 s display, and a single frame has taken only a
        // little off the count-down.
        EXPECT_GT(Net().Presentation().rewardInSeconds, 9.0);
        // Negative means not closed yet, so just the first close is timed.
        double closedAt = -1;
        // Running to 12 s goes past the full 10 s in the early-close rows too, so a reward timer
        // left running would be caught.
        while (world.GetWorld().Time().realtime - t0 < 12) {
            // The button is pressed once, at 3 s, well after the 1 s close-button delay. Resetting
            // the field marks it as done, which is why the loop takes its rows by non-const
            // reference.
            if (c.pressCloseAt && world.GetWorld().Time().realtime - t0 >= *c.pressCloseAt) {
                Net().CloseFullScreen();
                c.pressCloseAt.reset();
            }
            // Frames of 0.05 s explain the 0.11 tolerance: the press may come up to one frame
            // after 3 s and its event one frame later, so the close is seen by about 3.1 s.
            world.Step(1, 0.05f);
            if (closedAt < 0 && !log.events.empty() && log.events.back() == "closed")
                closedAt = world.GetWorld().Time().realtime - t0;
        }
        EXPECT_EQ(rewarded, c.rewarded);
        EXPECT_NEAR(closedAt, c.closedBy, 0.11);
        if (c.rewarded) {
            // The index below is size minus 2 in unsigned arithmetic, which would wrap around on a
            // shorter log.
            ASSERT_GE(log.events.size(), 2u);
            EXPECT_EQ(log.events[log.events.size() - 2], "reward:coins");
        }
        ad->Destroy();
    }
}

// The plan offers the button after 1 s. The first press comes at about 0.5 s, and the later 0.6 s
// brings the total past 1.1 s.
TEST_F(NetworkTest, CloseButtonIsOfferedOnlyAfterItsDelay) {
    auto ad = LoadInterstitial();
    EventLog log;
    log.Subscribe(*ad);
    ad->Show();
    world.StepSeconds(0.5f);
    EXPECT_FALSE(Net().Presentation().canClose);
    Net().CloseFullScreen();  // not offered yet: ignored
    world.Step();
    EXPECT_TRUE(Net().IsFullScreenShowing());
    world.StepSeconds(0.6f);
    EXPECT_TRUE(Net().Presentation().canClose);
    Net().CloseFullScreen();
    Net().CloseFullScreen();  // a second press changes nothing
    world.Step();
    EXPECT_FALSE(Net().IsFullScreenShowing());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "closed"), 1);
    // Six more seconds go beyond the 5 s display time, when the automatic close would have come.
    world.StepSeconds(6);
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "closed"), 1);  // the timer was cancelled
    ad->Destroy();
}

TEST_F(NetworkTest, ShowFailuresReportTheirCodeAndPutNothingOnScreen) {
    auto first = LoadInterstitial();
    auto second = LoadInterstitial();
    auto third = LoadInterstitial();
    EventLog a, b, c;
    a.Subscribe(*first);
    b.Subscribe(*second);
    c.Subscribe(*third);

    // The script is used up by the next interstitial show, so it hits the first ad and leaves the
    // second free to open.
    Net().ScriptShow(AdFormat::Interstitial, {AdError{AdError::kAdNotReady, "sim.ads", "not ready"}});
    first->Show();
    world.Step();
    // Comparing the whole list also proves that no opened or impression event came before the
    // failure.
    EXPECT_EQ(a.events, (std::vector<std::string>{"failed:" + std::to_string(AdError::kAdNotReady)}));
    EXPECT_FALSE(Net().IsFullScreenShowing());
    first->Show();  // the failed object was used up
    world.Step();
    EXPECT_EQ(a.events.back(), "failed:" + std::to_string(AdError::kAdReused));

    // Both shows come before the next frame. The second ad therefore holds the screen from its
    // Show call on, not from its opened event, and the third is refused.
    second->Show();
    third->Show();  // one full-screen ad at a time
    world.Step();
    EXPECT_EQ(c.events, (std::vector<std::string>{"failed:" + std::to_string(AdError::kAnotherAdShowing)}));
    EXPECT_EQ(b.events.front(), "opened");
    for (auto& ad : {first, second, third}) ad->Destroy();
}

TEST_F(NetworkTest, DestroyDropsPendingCallBacksAndTakesTheAdOffScreen) {
    auto ad = LoadInterstitial();
    EventLog log;
    log.Subscribe(*ad);
    ad->Show();
    // No frame runs between Show and Destroy, so the opening events are still queued here. The 6 s
    // that follow also cover the close due at 5 s.
    ad->Destroy();
    world.StepSeconds(6);
    EXPECT_TRUE(log.events.empty());
    EXPECT_FALSE(Net().IsFullScreenShowing());
    EXPECT_EQ(Net().LiveAdObjects(), 0);
    EXPECT_EQ(Net().PendingCallbacks(), 0u);
}

TEST_F(NetworkTest, AnAdObjectReleasedWithoutDestroyStaysCountedAndIsReported) {
    // The returned pointer is a temporary that dies at the end of this statement. The count stays
    // at 1 afterwards, which keeps a forgotten Destroy visible.
    LoadInterstitial();  // the caller drops it
    EXPECT_EQ(Net().LiveAdObjects(), 1);
    EXPECT_TRUE(world.Logs().Contains("was released without Destroy"));
}

TEST_F(NetworkTest, BannerViewsLoadShowHideAndAnswerOnlyTheirLatestLoad) {
    auto view = BannerView::Create("sim/test/banner", AdSize::MediumRectangle(), AdPosition::Top);
    int loaded = 0, failed = 0;
    BannerViewEvents e;
    e.onBannerAdLoaded = [&] { ++loaded; };
    e.onBannerAdLoadFailed = [&](const AdError&) { ++failed; };
    view->SetEvents(e);
    // Scripts for one format queue up in order: the first load would report no fill at 1 s, the
    // second fills at 2 s. Had the replaced load still answered, failed would be 1 by 2.1 s.
    Net().ScriptLoad(AdFormat::Banner, {LoadOutcome::NoFill, 1.0f, {}});
    Net().ScriptLoad(AdFormat::Banner, {LoadOutcome::Fill, 2.0f, {}});
    view->LoadAd({});
    view->LoadAd({});  // replaces the first load before it answered
    world.StepSeconds(2.1f);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 0);
    auto banners = Net().Banners();
    ASSERT_EQ(banners.size(), 1u);
    // The test never calls Show: a new banner view is visible by itself once loaded.
    EXPECT_TRUE(banners[0].loaded && banners[0].visible);
    EXPECT_EQ(banners[0].position, AdPosition::Top);
    EXPECT_EQ(banners[0].size, AdSize::MediumRectangle());
    view->Hide();
    // Hide acts at once, without a frame. The network is asked again because banners is a copy
    // taken before the call.
    EXPECT_FALSE(Net().Banners()[0].visible);
    view->Destroy();
    EXPECT_TRUE(Net().Banners().empty());
    EXPECT_EQ(Net().LiveAdObjects(), 0);
}

// This world has no network service, so the start-up call-back must stay silent while loads still
// answer with an error instead of leaving their callers waiting.
TEST(NetworkWithoutService, LoadsFailAtOnceAndStartUpNeverCompletes) {
    TestWorld world;
    bool started = false;
    MobileAds::Initialize([&](const InitializationStatus&) { started = true; });
    std::optional<AdError> error;
    AppOpenAd::Load("sim/test/appopen", ScreenOrientation::LandscapeLeft, {}, [&](auto ad, std::optional<AdError> e) {
        // This check counts only if the call-back runs, which the assertion on error below makes
        // certain.
        EXPECT_FALSE(ad);
        error = e;
    });
    int bannerFailures = 0;
    auto view = BannerView::Create("b", AdSize::Banner(), AdPosition::Bottom);
    // The loaded call-back is left empty; the failure one is the second member.
    view->SetEvents({nullptr, [&](const AdError&) { ++bannerFailures; }});
    view->LoadAd({});
    world.Step(10);
    EXPECT_FALSE(started);
    ASSERT_TRUE(error);
    EXPECT_EQ(bannerFailures, 1);
    view->Destroy();
}

// The same world and settings as the base fixture, with the delivery mode as the sole difference.
class InlineNetworkTest : public NetworkTest {
protected:
    InlineNetworkTest() : NetworkTest(DeliveryMode::Inline) {}
};

// No frame is stepped anywhere in this test. The 1 s start, the 2 s load and the 10 s display all
// collapse into the calls themselves.
TEST_F(InlineNetworkTest, RunsEveryCallBackInsideTheCallThatCausedIt) {
    bool started = false;
    MobileAds::Initialize([&](const InitializationStatus&) { started = true; });
    EXPECT_TRUE(started);
    std::shared_ptr<RewardedAd> ad;
    RewardedAd::Load("sim/test/rewarded", {}, [&](auto a, auto) { ad = a; });
    ASSERT_TRUE(ad);
    EventLog log;
    // Subscribing has to come before Show, since the whole presentation is over when Show returns.
    log.Subscribe(*ad);
    ad->Show([&](const Reward&) { log.events.push_back("reward"); });
    EXPECT_EQ(log.events, (std::vector<std::string>{"opened", "impression", "paid", "reward", "closed"}));
    EXPECT_FALSE(Net().IsFullScreenShowing());
    ad->Destroy();
}

}  // namespace
