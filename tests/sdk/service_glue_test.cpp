// Service glue: the social SDK's start (or only its activation when it is already up), its
// failure line and the time scale while it covers the game; the game-analytics start; the
// remote-configuration wrapper's lines, events and handler on a throttled fetch.
#include "platform/core/time.h"
#include "platform/services/simulated_game_analytics_package.h"
#include "platform/services/simulated_remote_config_service.h"
#include "platform/services/simulated_social_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_remote_config.h"
#include "sdk/tools/facebook_sdk_script.h"
#include "sdk/tools/game_analytics_script.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;

// The simulated services answer after a delay, so the tests first check what happens at once and
// then step the world to let the answer arrive.
class ServiceGlueTest : public SdkTest {
protected:
    // Makes a new object and component on each call, as entering the boot scene again would. The
    // social service must have been added to the world before.
    void StartSocial() { world.GetWorld().CreateObject("sdk")->AddComponent<VkSDK::FacebookSDKScript>(); }
};

// The start call is made while the component is being added, before any frame is stepped.
// Activation waits for the completion the first time; the second time the SDK is already up, so
// activation follows at once and the start count stays at 1.
TEST_F(ServiceGlueTest, TheSocialSdkStartsOnceAndIsOnlyActivatedWhenAlreadyUp) {
    auto& social = Add<SimulatedSocialService>(world.GetWorld());
    StartSocial();
    EXPECT_EQ(social.InitCalls(), 1);
    EXPECT_EQ(social.Locale(), "en_US");
    EXPECT_EQ(social.Activations(), 0);
    world.StepSeconds(0.3f);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);  // the completion activates the application

    StartSocial();  // the boot scene entered again
    EXPECT_EQ(social.InitCalls(), 1);
    EXPECT_EQ(social.Activations(), 2);
}

// The failure is logged and nothing is activated, since activation belongs to a successful
// completion.
TEST_F(ServiceGlueTest, AFailedSocialStartIsAnErrorAndTheGameGoesOn) {
    SimulatedSocialSettings settings;
    settings.initSucceeds = false;
    auto& social = Add<SimulatedSocialService>(world.GetWorld(), settings);
    StartSocial();
    world.StepSeconds(0.3f);
    EXPECT_TRUE(world.Logs().Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(social.Activations(), 0);
}

// One sequence of visibility reports, with the time scale before the first and the one expected
// after the last.
struct CoverCase {
    const char* label;
    float scaleBefore;          // the game's time scale when the social SDK covers it
    std::vector<bool> reports;  // isGameShown, in order
    float scaleAfter;
};

// Covering the game remembers its time scale and sets it to 0; showing it puts the remembered
// value back. In the case covered twice, the second report must not remember the 0 set by the
// first, or the game would stay frozen instead of returning to 1. A report of being shown with no
// cover before it changes nothing.
TEST_F(ServiceGlueTest, TheGameIsPausedWhileTheSocialSdkCoversItAndGetsItsOwnTimeScaleBack) {
    const CoverCase cases[] = {
        {"running game", 1.0f, {false, true}, 1.0f},
        {"paused game stays paused", 0.0f, {false, true}, 0.0f},
        {"slowed game", 0.5f, {false, true}, 0.5f},
        {"covered twice, then shown", 1.0f, {false, false, true}, 1.0f},
        {"shown without being covered", 0.0f, {true}, 0.0f},
    };
    auto& social = Add<SimulatedSocialService>(world.GetWorld());
    StartSocial();
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.label);
        // What is remembered about the time scale is process-wide, so it is cleared before each
        // case; the component and the service are shared by all cases.
        VkSDK::FacebookSDKScript::ResetProcessState();
        Time::SetTimeScale(c.scaleBefore);
        for (bool shown : c.reports) {
            social.SimulateGameVisibility(shown);
            if (!shown) {
                EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
            }
        }
        EXPECT_FLOAT_EQ(Time::TimeScale(), c.scaleAfter);
    }
}

// The settings come from an authored object in the scene, spawned before the script is added.
// Adding the script does not start the package yet; the first frame does, and by then the settings
// object is there to be read.
TEST_F(ServiceGlueTest, TheGameAnalyticsPackageStartsOnTheFirstFrameWithTheAuthoredSettings) {
    auto& package = Add<SimulatedGameAnalyticsPackage>(world.GetWorld());
    world.Spawn(R"({"name": "GameAnalytics", "components": [{"type": "GameAnalyticsSettings", "build": "2.5.1"}]})");
    world.GetWorld().CreateObject("sdk")->AddComponent<VkSDK::GameAnalyticsScript>();
    EXPECT_EQ(package.InitializeCalls(), 0);
    world.Step(1);
    EXPECT_EQ(package.InitializeCalls(), 1);
    EXPECT_EQ(package.LastSettings().build, "2.5.1");
}

// The fetch ending and the fetch succeeding are separate matters: the "completed successfully"
// line is logged first, and the status that follows says Failure. The handler still gets called,
// once, with that status.
TEST_F(ServiceGlueTest, AThrottledFetchIsReportedAsAFailure) {
    SimulatedRemoteConfigSettings settings;
    settings.fetchDelaySeconds = 0.1;
    settings.status = LastFetchStatus::Failure;
    settings.failureReason = FetchFailureReason::Throttled;
    Add<SimulatedRemoteConfigService>(world.GetWorld(), settings);
    VkSDK::RemoteConfig::FireBaseRemoteConfig remote;
    std::vector<LastFetchStatus> reported;
    remote.FetchDataAsync([&](LastFetchStatus s) { reported.push_back(s); });
    world.StepSeconds(0.2f);
    const auto lines = LogLines();
    // Gives the position of the first log line equal to the text, so that the order of lines can
    // be compared.
    auto at = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("Firebase: FetchComplete"), at("Firebase: Fetch completed successfully!"));
    EXPECT_LT(at("Firebase: Fetch completed successfully!"), at("Firebase LastFetchStatus: Failure"));
    EXPECT_TRUE(world.Logs().Contains("Firebase: Fetch throttled until "));
    EXPECT_EQ(Analytics::EventList(),
              (std::vector<EventName>{"Firebase_FetchData", "Firebase_FetchData_FetchComplete",
                                      "Firebase_FetchData_FetchComplete_Failur"}));  // cut to 39
    EXPECT_EQ(reported, (std::vector<LastFetchStatus>{LastFetchStatus::Failure}));
}

// Fetched values can be read only once they are active: right after the call, "Key" still gives
// the default, and after the 0.1 s delay has passed it gives "remote".
TEST_F(ServiceGlueTest, ASuccessfulFetchActivatesTheValuesThatGetValueReads) {
    SimulatedRemoteConfigSettings settings;
    settings.fetchDelaySeconds = 0.1;
    settings.values = {{"Key", "remote"}, {"Empty", ""}};
    Add<SimulatedRemoteConfigService>(world.GetWorld(), settings);
    VkSDK::RemoteConfig::FireBaseRemoteConfig remote;
    std::vector<LastFetchStatus> reported;
    remote.FetchDataAsync([&](LastFetchStatus s) { reported.push_back(s); });
    EXPECT_EQ(remote.GetValue("Key", "default"), "default");  // nothing active yet
    world.StepSeconds(0.3f);
    EXPECT_EQ(reported, (std::vector<LastFetchStatus>{LastFetchStatus::Success}));
    EXPECT_TRUE(world.Logs().Contains("Firebase: Remote data loaded and ready"));
    EXPECT_EQ(remote.GetValue("Key", "default"), "remote");
    // A value that is present but empty counts as absent, so the caller's default is returned.
    EXPECT_EQ(remote.GetValue("Empty", "default"), "default");
    // An absent key with no default stays nullopt, the form in which the games list handler
    // accepts a missing list.
    EXPECT_EQ(remote.GetValue("SelfGamesConfig", std::nullopt), std::nullopt);
    EXPECT_TRUE(world.Logs().Contains("Firebase: Fetching Data: remote"));
}

}  // namespace
