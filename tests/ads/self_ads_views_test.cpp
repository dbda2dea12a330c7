// The cross-promotion views on their shipped layouts: the full-screen panel's count-downs (the
// rewarded length by draw, the ring and text, the cover over the close button), closing early
// through the confirm window, the reward and its report one frame step after the close, shows
// while a panel is up, the click events before the caller hears the click, the more-games exit
// at time scale 0, the buttons' refresh, and the anchor presets.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "sdk/analytics/analytics.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/ads/ads_fixture.h"

namespace {

using VkSDK::Ad::AdState;
using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;
using VkSDK::SelfAds::AnchorPresets;
using VkSDK::SelfAds::FullSelfAdsPanel;
using VkSDK::SelfAds::RectTransformExtensions;
using VkSDK::SelfAds::SdkSelfAds;
using VkSDK::SelfAds::SelfAdsMgr;

// Shows self ads through the shared SelfAdsMgr, clicks their buttons by transform path and checks
// what the callers hear. A test asks the manager for a show, reads the panel back from it, then
// steps frames so that count-downs run and delayed reports arrive. Reports gather in states in the
// order they come and earned rewards are counted in rewards, so an expectation on either covers
// everything since the test began or last cleared it. Where the time scale matters, a test sets it
// before the show, because closing a rewarded panel must bring that value back.
class SelfAdsViewsTest : public ads_test::AdsTest {
protected:
    SelfAdsViewsTest() : AdsTest(SimAds::DeliveryMode::Pumped, false) {}

    SelfAdsMgr& Mgr() { return *SelfAdsMgr::Instance(); }
    VkSDK::SelfAds::ActionAdState Recorder() {
        return [this](AdState s) { states.push_back(s); };
    }
    // Gives null when the path is missing or its object has no Button. The tests click the result
    // directly, so each path here has to match the layout.
    static Button* ButtonAt(Behaviour& view, const char* path) {
        Transform* t = view.GetTransform()->Find(path);
        return t ? t->Owner()->GetComponent<Button>() : nullptr;
    }
    // Reads the object's own active flag, not its parents'. A missing path also counts as
    // inactive, so a false answer tells something only where the same path was seen active before,
    // as with CloseDisable and ImgCountDown below.
    static bool ActiveAt(Behaviour& view, const char* path) {
        Transform* t = view.GetTransform()->Find(path);
        return t && t->Owner()->ActiveSelf();
    }
    FullSelfAdsPanel& ShowReward(int draw) {
        // The draw has to be in place before the show, which picks the rewarded length from it.
        world.SetRandomSequence({0.0f}, {draw});
        Mgr().ShowRewardSelfAds(
            Recorder(), [this] { ++rewards; }, nullptr, 10);
        FullSelfAdsPanel* panel = Mgr().FullSelfAdsPanelFor(false);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Steps frames of 0.1 real seconds; the game's time scale leaves them alone.
    void StepRealTime(double seconds) { StepReal(seconds, 0.1f); }

    std::vector<AdState> states;
    int rewards = 0;
};

// The draws sit on both sides of each boundary: 14 gives 15 s and 15 gives 20 s, 29 still gives 20
// s and 30 gives 30 s, with 0 and 99 towards the ends.
TEST_F(SelfAdsViewsTest, ARewardedShowCountsDownItsDrawnLengthInRealTime) {
    const std::pair<int, float> lengths[] = {{14, 15}, {15, 20}, {29, 20}, {30, 30}, {99, 30}, {0, 15}};
    for (const auto& [draw, seconds] : lengths) {
        SCOPED_TRACE(draw);
        FullSelfAdsPanel& panel = ShowReward(draw);
        EXPECT_EQ(panel.MaxCountDown(), seconds);
        // A rewarded show stops the game, so its count-down can't run on game time.
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        // The panel must be down before the next round, since a show while it is up is ignored and
        // the old length would stay.
        panel.Hide();
    }
    FullSelfAdsPanel& panel = ShowReward(14);
    EXPECT_TRUE(ActiveAt(panel, "CloseDisable"));
    world.Step(3, 0.1f);  // 14.7 s left
    // The text drops the fraction, so 14.7 reads 14 and not 15, while the ring below keeps it:
    // 14.7 of 15 is a fill of 0.98.
    EXPECT_EQ(panel.GetTransform()->Find("ImgCountDown/TxtCountDown")->Owner()->GetComponent<Text>()->text, "14");
    auto* ring =
        panel.GetTransform()->Find("ImgCountDown/ImgCountDownBg/ImgCountDown")->Owner()->GetComponent<UiImage>();
    EXPECT_NEAR(ring->FillAmount(), 14.7f / 15.0f, 1e-4f);
    EXPECT_FALSE(ActiveAt(panel, "CloseDisable"));  // only over the first tenth of a second
    EXPECT_TRUE(ActiveAt(panel, "ImgCountDown"));
    // 14.7 s were left, so this ends about 0.1 s below zero, enough to hide the count-down.
    StepRealTime(14.8);
    EXPECT_FALSE(ActiveAt(panel, "ImgCountDown"));
    EXPECT_LT(panel.CountDownLeft(), 0.0f);  // it keeps counting below 0 while open
}

TEST_F(SelfAdsViewsTest, ClosingEarlyAsksFirstAndThenEndsWithoutTheReward) {
    // A value other than the usual 1 shows that closing restores what was set before the show, not
    // a fixed default.
    Time::SetTimeScale(0.5f);
    FullSelfAdsPanel& panel = ShowReward(50);  // 30 s
    ButtonAt(panel, "BtnClose")->Click();
    EXPECT_TRUE(panel.IsConfirmWindowShown());
    const float left = panel.CountDownLeft();
    StepRealTime(2);
    // Exact equality is meant: a paused count must not move at all, even over 2 s of frames.
    EXPECT_EQ(panel.CountDownLeft(), left);  // paused while the window asks
    ButtonAt(panel, "ImgConfirmWindow/ImgBg/BtnResume")->Click();
    EXPECT_FALSE(panel.IsConfirmWindowShown());
    StepRealTime(1);
    EXPECT_LT(panel.CountDownLeft(), left);
    // Two buttons are named BtnClose. The panel's own one only opens the confirm window again; the
    // one inside the window ends the show.
    ButtonAt(panel, "BtnClose")->Click();
    ButtonAt(panel, "ImgConfirmWindow/ImgBg/BtnClose")->Click();
    // A reward report would come one step after the close, so these steps give a wrong one time to
    // arrive before states is compared.
    world.Step(3);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FALSE(panel.IsUp());
}

TEST_F(SelfAdsViewsTest, ClosedAfterTheCountDownTheRewardRunsAtOnceAndItsReportFollowsOneStepLater) {
    Time::SetTimeScale(0.5f);
    FullSelfAdsPanel& panel = ShowReward(14);
    // 15.1 s is just past the 15 s that draw 14 gives, so the close button now ends the show
    // without asking.
    StepRealTime(15.1);
    ButtonAt(panel, "BtnClose")->Click();
    // No frame has run since the click: the reward callback, OnAdClosed and the restored time
    // scale all belong to the click itself. Only OnAdReward waits for the next step.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    world.Step(1);
    EXPECT_EQ(states.back(), AdState::OnAdReward);
    panel.Hide();  // a second end does nothing
    world.Step(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(states.size(), 3u);
}

TEST_F(SelfAdsViewsTest, AnInterstitialShowCountsFiveSecondsAndAlsoReportsTheRewardAfterThem) {
    Mgr().ShowFullSelfAds(Recorder(), nullptr, 10);
    FullSelfAdsPanel& panel = *Mgr().FullSelfAdsPanelFor(false);
    EXPECT_EQ(panel.MaxCountDown(), 5.0f);
    // An interstitial has a set length of 5 s and, unlike a rewarded show, leaves the game's time
    // scale at 1.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NeverSleep);
    // Only 0.2 of the 5 s pass, so this close comes too early for OnAdReward, and the two steps
    // after it must not bring one.
    StepRealTime(0.2);
    ButtonAt(panel, "BtnClose")->Click();  // no confirm window for an interstitial
    world.Step(2);
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClosed}));

    // Starts the record anew for the second show. The manager shows the same panel object again,
    // so the reference taken above stays in use.
    states.clear();
    Mgr().ShowFullSelfAds(Recorder(), nullptr, 10);
    StepRealTime(5.1);
    ButtonAt(panel, "BtnClose")->Click();
    EXPECT_EQ(states.back(), AdState::OnAdClosed);
    world.Step(1);
    EXPECT_EQ(states.back(), AdState::OnAdReward);
}

// The first show sets the time scale to 0. Were a second one accepted, it would remember that 0 as
// the value to restore, and closing would leave the game stopped instead of at 0.75.
TEST_F(SelfAdsViewsTest, AShowWhileThePanelIsUpIsIgnoredSoTheTimeScaleComesBack) {
    Time::SetTimeScale(0.75f);
    FullSelfAdsPanel& panel = ShowReward(50);
    ShowReward(50);
    Mgr().ShowFullSelfAds(Recorder(), nullptr, 10);
    // Three shows were asked for, but only the first reports an impression.
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression}));
    ButtonAt(panel, "BtnClose")->Click();
    ButtonAt(panel, "ImgConfirmWindow/ImgBg/BtnClose")->Click();
    EXPECT_EQ(Time::TimeScale(), 0.75f);
}

TEST_F(SelfAdsViewsTest, AClickRaisesTheViewsEventsBeforeTheCallerHearsIt) {
    Mgr().Init();
    // Each entry is a copy of the event list taken while the caller's click callback runs, so
    // whatever it holds was raised before the caller heard the click.
    std::vector<std::vector<EventName>> heard;
    auto caller = [&](AdState s) {
        if (s == AdState::OnAdClick) heard.push_back(Analytics::EventList());
    };
    SdkSelfAds* banner = Mgr().ShowBannerSelfAdCanvas(caller, SdkSelfAds::BannerPosition::BOTTOM,
                                                      SdkSelfAds::BannerSize::Banner, nullptr, 10);
    ASSERT_NE(banner, nullptr);
    // The button takes its game on its first frame, and the click needs one for the Download line
    // checked below.
    world.Step(1);
    banner->GetComponent<Button>()->Click();
    ASSERT_EQ(heard.size(), 1u);
    const auto& names = heard[0];
    // On a click the button's own event comes first and the canvas event last. On a show the order
    // is the other way round, with the canvas event directly before the banner's, as checked next.
    const std::vector<EventName> last(names.end() - 2, names.end());
    EXPECT_EQ(last, (std::vector<EventName>{"SelfAds_ShowSelfAdBanner_Click", "SelfAds_ShowBannerSelfAdCanvas_Click"}));
    const auto shown = std::find(names.begin(), names.end(), EventName("SelfAds_ShowBannerSelfAdCanvas"));
    ASSERT_NE(shown, names.end());
    EXPECT_EQ(*(shown + 1), EventName("SelfAds_ShowSelfAdBanner"));
    EXPECT_TRUE(world.Logs().Contains("Download: " + banner->ShownSelfAd()->Pacakge));

    Mgr().ShowFullSelfAds(caller, nullptr, 10);
    ButtonAt(*Mgr().FullSelfAdsPanelFor(false), "ImgBg/BtnGame2")->Click();
    EXPECT_EQ(heard.back().back(), EventName("SelfAds_ShowSelfFullAd_Click"));
}

// Nothing calls Init or steps a frame before this click. The panel still reports OnAdClick to its
// caller, but logs that it has no game instead of going on to a download.
TEST_F(SelfAdsViewsTest, AClickWithoutAGameIsReportedAndOpensNoStorePage) {
    Mgr().ShowFullCenterSelfAds(Recorder(), nullptr, 10);
    auto* panel = Mgr().FullCenterSelfAdsPanelFor(false);
    ASSERT_NE(panel, nullptr);
    ButtonAt(*panel, "BtnGame1")->Click();
    EXPECT_EQ(states, (std::vector<AdState>{AdState::OnAdDidRecordImpression, AdState::OnAdClick}));
    EXPECT_TRUE(world.Logs().Contains("SelfAds: FullCenterSelfAdsPanel was clicked without a game"));
    EXPECT_FALSE(world.Logs().Contains("Download: "));
    ButtonAt(*panel, "BtnClose")->Click();
    EXPECT_EQ(states.back(), AdState::OnAdClosed);
    EXPECT_FALSE(panel->IsUp());
}

TEST_F(SelfAdsViewsTest, TheMoreGamesExitQuitsTwoRealSecondsLaterEvenAtTimeScaleZero) {
    Mgr().ShowMoreSelfAd(false, nullptr, 10);
    auto* panel = Mgr().MoreSelfAdsPanelFor(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsExitShown());
    ButtonAt(*panel, "BtnClose")->Click();
    // The same panel is shown twice, and the first argument alone decides whether the exit button
    // is there.
    Mgr().ShowMoreSelfAd(true, nullptr, 10);
    ASSERT_TRUE(panel->IsExitShown());
    Time::SetTimeScale(0);
    ButtonAt(*panel, "ImgBg/BtnExit")->Click();
    // 1.9 s is just short of the 2 s wait and the 0.2 s after it makes 2.1, so the quit must fall
    // between the two checks.
    StepRealTime(1.9);
    EXPECT_FALSE(world.GetWorld().QuitRequested());
    StepRealTime(0.2);
    EXPECT_TRUE(world.GetWorld().QuitRequested());
}

TEST_F(SelfAdsViewsTest, AButtonChangesItsGameOnItsFirstFrameAndThenEveryRefreshInterval) {
    Mgr().Init();
    auto* parent = world.GetWorld().CreateObject("Panel");
    SdkSelfAds* icon = Mgr().ShowSelfAdIcon(AnchorPresets::TopLeft, {100.7f, -100.2f}, parent->GetTransform(),
                                            Vector3::One(), nullptr, 10);
    ASSERT_NE(icon, nullptr);
    auto* rect = dynamic_cast<RectTransform*>(icon->GetTransform());
    ASSERT_NE(rect, nullptr);
    // The fractions are cut towards zero: 100.7 becomes 100 and -100.2 becomes -100, where
    // rounding down would give -101.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(100, -100));
    EXPECT_EQ(rect->AnchorMin(), Vector2(0, 1));
    EXPECT_TRUE(world.Logs().Contains("SelfAds: RefreshTime: 10"));
    // Picks are counted by the log line that goes with each one.
    const auto picks = [&] { return world.Logs().Count("SelfAds: TotalWeight:"); };
    world.Step(1);
    EXPECT_EQ(picks(), 1);
    ASSERT_TRUE(icon->ShownSelfAd());
    Time::SetTimeScale(0);
    // With the game stopped, 9.8 s stays inside the 10 s interval and 0.4 s more crosses it, so
    // the second pick can only come from real time.
    StepRealTime(9.8);
    EXPECT_EQ(picks(), 1);
    StepRealTime(0.4);
    EXPECT_EQ(picks(), 2);
}

// The small pulsing icon of the more-games and full-screen panels takes a game when the panel
// shows and the next one every refresh interval of real time, until the panel hides.
TEST_F(SelfAdsViewsTest, APanelsIconTakesTheNextGameEveryRefreshIntervalWhileItIsUp) {
    Mgr().Init();
    const auto picks = [&] { return world.Logs().Count("SelfAds: TotalWeight:"); };
    struct Case {
        const char* panel;
        std::function<Behaviour*()> show;
        std::function<void()> hide;
        std::function<bool()> hasIcon;
    };
    const Case cases[] = {
        {"more games",
         [&]() -> Behaviour* {
             Mgr().ShowMoreSelfAd(false, nullptr, 10);
             return Mgr().MoreSelfAdsPanelFor(false);
         },
         [&] { Mgr().MoreSelfAdsPanelFor(false)->Hide(); },
         [&] { return Mgr().MoreSelfAdsPanelFor(false)->IconSelfAd2() != nullptr; }},
        {"full screen",
         [&]() -> Behaviour* {
             Mgr().ShowFullSelfAds(Recorder(), nullptr, 10);
             return Mgr().FullSelfAdsPanelFor(false);
         },
         [&] { Mgr().FullSelfAdsPanelFor(false)->Hide(); },
         [&] { return Mgr().FullSelfAdsPanelFor(false)->IconSelfAd2() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // The case before left the time scale at 0.
        Time::SetTimeScale(1);
        // The log keeps growing over both cases, so each one counts from its own start.
        const int before = picks();
        Behaviour* panel = c.show();
        ASSERT_NE(panel, nullptr);
        world.Step(1);
        const int shown = picks();
        EXPECT_EQ(shown, before + 3);  // the two large pictures and the icon
        EXPECT_TRUE(c.hasIcon());
        const Transform* icon = panel->GetTransform()->Find("BtnSelfAd/ImgIcon");
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->Owner()->GetComponent<UiImage>(), nullptr);
        EXPECT_NE(icon->Owner()->GetComponent<UiImage>()->sprite, nullptr);
        Time::SetTimeScale(0);
        StepRealTime(9.8);
        EXPECT_EQ(picks(), shown);
        StepRealTime(0.4);
        // One more pick, not three: only the small icon changes its game, while the two large
        // pictures keep theirs.
        EXPECT_EQ(picks(), shown + 1);
        c.hide();
        // Longer than a whole interval, so a refresh still running on the hidden panel would show
        // up as another pick.
        StepRealTime(10.5);
        EXPECT_EQ(picks(), shown + 1) << "a hidden panel picks no more games";
    }
}

TEST_F(SelfAdsViewsTest, AnchorPresetsSetTheAnchorsAndBottomStretchLeavesThem) {
    auto* object = world.GetWorld().CreateObject("R");
    auto* rect = object->UseTransform<RectTransform>();
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    } cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},          {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {AnchorPresets::BottomRight, {1, 0}, {1, 0}},      {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}}, {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
        {AnchorPresets::BottomStretch, {0, 0}, {1, 1}},  // as the case before left them
    };
    // No preset here has a pivot like this one, so a SetAnchor that touched the pivot would be
    // noticed.
    rect->SetPivot({0.2f, 0.3f});
    // All cases work on the same rect and their order matters: BottomStretch changes no anchors,
    // so it must come right after StretchAll to find 0,0 and 1,1.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        RectTransformExtensions::SetAnchor(*rect, c.preset, 7, -9);
        EXPECT_EQ(rect->AnchorMin(), c.min);
        EXPECT_EQ(rect->AnchorMax(), c.max);
        EXPECT_EQ(rect->AnchoredPosition(), Vector2(7, -9));
        EXPECT_EQ(rect->Pivot(), Vector2(0.2f, 0.3f));
    }
}

}  // namespace
