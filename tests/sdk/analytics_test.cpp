// Analytics names: joining parts with their prefixes, the 39-character cut, queueing until the
// analytics service's start-up check has reported, and the log line one dispatcher step later.
#include "sdk/analytics/analytics.h"

#include "platform/core/time.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;

class AnalyticsTest : public SdkTest {
protected:
    // Starts the check of the shared manager and steps until it has reported.
    void RunCheck(SimulatedAnalyticsService&) {
        VkSDK::FireBaseMgr::Instance()->Init(nullptr);
        world.StepSeconds(0.6f);
    }
};

struct JoinCase {
    std::vector<EventName> parts;
    std::vector<int> startIn;
    std::vector<EventName> raised;
};

TEST_F(AnalyticsTest, JoinsPartsAndRaisesTheListedPrefixes) {
    const JoinCase cases[] = {
        {{"AD", "Banner", "TriggerShow", "LoadWindow"},
         {2},
         {"AD_Banner_TriggerShow", "AD_Banner_TriggerShow_LoadWindow"}},
        {{"InitSDK", "InitFirebase", "Available"}, {}, {"InitSDK_InitFirebase_Available"}},
        {{"AD", "Itt", "Create", "Id_0", "None"},
         {2, 3},
         {"AD_Itt_Create", "AD_Itt_Create_Id_0", "AD_Itt_Create_Id_0_None"}},
        {{"A", "B"}, {1}, {"A_B"}},  // the full name is not raised twice
        {{"A", std::nullopt}, {}, {"A_"}},
        {{std::nullopt, "B"}, {0}, {std::nullopt, "_B"}},
        {{}, {}, {std::nullopt}},
    };
    for (const JoinCase& c : cases) {
        Analytics::ResetProcessState();
        Analytics::Event(c.parts, c.startIn);
        EXPECT_EQ(Analytics::EventList(), c.raised) << "first part: " << c.parts.size();
    }
}

TEST_F(AnalyticsTest, NamesOfFortyCharactersOrMoreKeepTheirFirstThirtyNine) {
    const std::string n39(39, 'x');
    EXPECT_EQ(Analytics::CheckEventNameLength(n39), n39);
    EXPECT_EQ(Analytics::CheckEventNameLength(n39 + "y"), n39);
    EXPECT_EQ(Analytics::CheckEventNameLength(n39 + "yyyyyy"), n39);
    EXPECT_EQ(Analytics::CheckEventNameLength(std::nullopt), std::nullopt);
    // Characters, not bytes: 38 letters and two-byte letters are cut after the first of those.
    EXPECT_EQ(Analytics::CheckEventNameLength(std::string(38, 'x') + "ééé"), std::string(38, 'x') + "é");
    Analytics::Event(n39 + "tail");
    EXPECT_EQ(Analytics::EventList().back(), n39);
}

TEST_F(AnalyticsTest, NamesWaitForTheCheckAndAreWrittenInOrderOneStepAfterTheNextName) {
    auto& service = AddAnalytics(0.5);
    Analytics::Event("First");
    Analytics::Event("Second.Part");
    world.Step(3);
    EXPECT_TRUE(EventLines().empty());
    RunCheck(service);
    // The check's own event flushed the queue, oldest first, through the dispatcher.
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"First", "Second_Part", "InitSDK_InitFirebase",
                                                      "InitSDK_InitFirebase_Available"}));
    EXPECT_TRUE(world.Logs().Contains("Firebase: Available"));
    EXPECT_TRUE(service.CollectionEnabled());
    EXPECT_DOUBLE_EQ(service.SessionTimeoutSeconds(), 1800);

    Analytics::Event("Later");
    EXPECT_EQ(EventLines().size(), 4u);  // not in the same call
    world.Step(1);
    EXPECT_EQ(EventLines().back(), "Later");
}

TEST_F(AnalyticsTest, TheCheckAnswersAfterItsRealTimeDelayEvenWhileTheGameIsPaused) {
    AddAnalytics(0.5);
    Time::SetTimeScale(0);
    VkSDK::FireBaseMgr::Instance()->Init(nullptr);
    world.StepWithRealTime(20, 1.0f / 60, 1.0 / 60);  // a third of a second
    EXPECT_FALSE(VkSDK::FireBaseMgr::Instance()->FirebaseInitialized);
    world.StepWithRealTime(12, 1.0f / 60, 1.0 / 60);
    EXPECT_TRUE(VkSDK::FireBaseMgr::Instance()->FirebaseInitialized);
}

TEST_F(AnalyticsTest, WhileDisabledAfterTheCheckNamesAreDroppedAndTheQueueWaitsForReEnabling) {
    auto& service = AddAnalytics(0.5);
    Analytics::Event("Queued");
    Analytics::SetIsEnableAnalytics(false);
    RunCheck(service);
    Analytics::Event("Dropped");
    world.Step(2);
    EXPECT_TRUE(EventLines().empty());
    EXPECT_EQ(Analytics::EventList(), (std::vector<EventName>{"Queued", "InitSDK_InitFirebase"}));
    Analytics::SetIsEnableAnalytics(true);
    Analytics::Event("Again");
    world.Step(1);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{"Queued", "InitSDK_InitFirebase", "Again"}));
}

TEST_F(AnalyticsTest, AFailedCheckIsLoggedAndRaisedAndStillEndsTheQueueing) {
    auto& service = AddAnalytics(0.1, DependencyStatus::UnavailableMissing);
    RunCheck(service);
    EXPECT_TRUE(world.Logs().Contains("Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_FALSE(VkSDK::FireBaseMgr::Instance()->FirebaseInitializedAvailable);
    EXPECT_FALSE(service.CollectionEnabled());
    EXPECT_EQ(EventLines().back(), "InitSDK_InitFirebase_UnavailableMissing");
    // A second Init runs the check again, since the service was not found available.
    VkSDK::FireBaseMgr::Instance()->Init(nullptr);
    EXPECT_EQ(service.ChecksStarted(), 2);
}

TEST_F(AnalyticsTest, WithoutAnAnalyticsServiceNamesStayQueued) {
    VkSDK::FireBaseMgr::Instance()->Init(nullptr);
    Analytics::Event("Waiting");
    world.Step(60);
    EXPECT_TRUE(world.Logs().Contains("no analytics service"));
    EXPECT_TRUE(EventLines().empty());
    EXPECT_EQ(Analytics::EventList().size(), 2u);
}

}  // namespace
