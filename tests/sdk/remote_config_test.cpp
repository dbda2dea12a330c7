// Remote configuration: the log lines and events of each fetch outcome in their order, the
// handler called once with the status, and the start-up handler that hands a delivered games
// list to the cross-promotion catalogue one frame step after a successful fetch.
#include "sdk/analytics/fire_base_remote_config.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/application.h"
#include "platform/services/simulated_remote_config_service.h"
#include "sdk/analytics/analytics.h"
#include "sdk/analytics/fire_base_mgr.h"
#include "sdk/config/sdk_config.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/test_sdk.h"
#include "sdk/selfads/self_ads_mgr.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Analytics::Analytics;
using VkSDK::Analytics::EventName;

class RemoteConfigTest : public SdkTest {
protected:
    // The captured lines that start with "Firebase" (the wrapper's own), in order.
    std::vector<std::string> FirebaseLines() {
        // Searching backwards from position 0 can match only at the start of a line, so lines that
        // mention Firebase further on are left out.
        std::vector<std::string> out;
        for (const auto& line : LogLines())
            if (line.rfind("Firebase", 0) == 0) {
                // Times vary with the run: the lines are compared up to them.
                const size_t until = line.find(" until ");
                // The cut falls at the earlier of the two markers, and the 6 keeps the word "
                // until" itself: "Firebase: Fetch throttled until 12:00" becomes "Firebase: Fetch
                // throttled until". A missing marker must stay npos, since npos + 6 would wrap
                // round to 5. With neither marker present the whole line is kept.
                out.push_back(line.substr(
                    0, std::min(line.find(" (last fetch time"), until == std::string::npos ? until : until + 6)));
            }
        return out;
    }
};

TEST_F(RemoteConfigTest, EachOutcomeWritesItsLinesAndEventsInOrderAndTellsTheHandlerOnce) {
    // Outcome and status are set independently: the third expected line follows the outcome, the
    // last two follow the status. The last case shows a fetch that completed and still reports a
    // failure, and there the reason selects the final line.
    struct Case {
        FetchOutcome outcome;
        LastFetchStatus status;
        FetchFailureReason reason;
        std::vector<std::string> lines;
        std::string lastEvent;
    } cases[] = {
        {FetchOutcome::Completed,
         LastFetchStatus::Success,
         FetchFailureReason::Error,
         {"Firebase: Fetching data...", "Firebase: FetchComplete", "Firebase: Fetch completed successfully!",
          "Firebase LastFetchStatus: Success", "Firebase: Remote data loaded and ready"},
         "Firebase_FetchData_FetchComplete_Succes"},
        {FetchOutcome::Canceled,
         LastFetchStatus::Failure,
         FetchFailureReason::Error,
         {"Firebase: Fetching data...", "Firebase: FetchComplete", "Firebase: Fetch canceled.",
          "Firebase LastFetchStatus: Failure", "Firebase: Fetch failed for unknown reason"},
         "Firebase_FetchData_FetchComplete_Failur"},
        {FetchOutcome::Faulted,
         LastFetchStatus::Pending,
         FetchFailureReason::Error,
         {"Firebase: Fetching data...", "Firebase: FetchComplete", "Firebase: Fetch encountered an error.",
          "Firebase LastFetchStatus: Pending", "Firebase: Latest Fetch call still pending."},
         "Firebase_FetchData_FetchComplete_Pendin"},
        {FetchOutcome::Completed,
         LastFetchStatus::Failure,
         FetchFailureReason::Throttled,
         {"Firebase: Fetching data...", "Firebase: FetchComplete", "Firebase: Fetch completed successfully!",
          "Firebase LastFetchStatus: Failure", "Firebase: Fetch throttled until"},
         "Firebase_FetchData_FetchComplete_Failur"},
    };
    // One service for all: the throttled fetch comes last, since it blocks the fetches after it.
    auto& service = Add<SimulatedRemoteConfigService>(world.GetWorld());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[2] + " / " + c.lines[3]);
        // The log and the analytics state outlive a single pass, so both are emptied here;
        // otherwise the exact comparisons below would also see the lines and events of earlier
        // cases.
        world.Logs().Clear();
        Analytics::ResetProcessState();
        service.Settings().fetchDelaySeconds = 0.1;
        service.Settings().outcome = c.outcome;
        service.Settings().status = c.status;
        service.Settings().failureReason = c.reason;
        // The wrapper is new for each case, and it and `reported`, which the handler captures by
        // reference, have to live until the fetch has ended. The 0.3 s stepped below covers the
        // 0.1 s delay.
        VkSDK::RemoteConfig::FireBaseRemoteConfig remote;
        std::vector<LastFetchStatus> reported;
        remote.FetchDataAsync([&](LastFetchStatus s) { reported.push_back(s); });
        world.StepSeconds(0.3f);
        EXPECT_EQ(FirebaseLines(), c.lines);
        // The last name is cut to 39 characters: "Firebase_FetchData_FetchComplete_Success" has
        // 40, so it loses its final "s". "Failure" and "Pending" are as long as "Success" and lose
        // their last letter too.
        EXPECT_EQ(Analytics::EventList(),
                  (std::vector<EventName>{"Firebase_FetchData", "Firebase_FetchData_FetchComplete", c.lastEvent}));
        // Comparing the whole list also checks the number of calls, since a second report would
        // add an entry.
        EXPECT_EQ(reported, (std::vector<LastFetchStatus>{c.status}));
    }
}

TEST_F(RemoteConfigTest, TheTestPanelsFetchHandsTheDeliveredGamesListToTheCatalogueOneStepLater) {
    TempFolder folder;
    // The catalogue's file is written under this path, so it has to point at the temporary folder
    // before anything is fetched.
    world.Device().persistentDataPath = folder.Path().string();
    SimulatedRemoteConfigSettings settings;
    settings.fetchDelaySeconds = 0.1;
    settings.values = {{"Key", "k-42"},
                       {"SelfGamesConfig",
                        "<GamesConfig><Version>2</Version><Games><Game><Name>Canyon Rally</Name>"
                        "<Pacakge>com.maker.canyon</Pacakge><Icon>canyon.png</Icon><Weight>2</Weight></Game>"
                        "</Games></GamesConfig>"}};
    Add<SimulatedRemoteConfigService>(world.GetWorld(), settings);
    // The service is already in the world when the SDK starts, and the SDK is started before the
    // panel asks for a fetch.
    VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), VkSDK::Config::SDKConfig::Instance());
    auto* panel = world.GetWorld().CreateObject("TestSDK")->AddComponent<VkSDK::TestSDK>();
    panel->FetchRemoteConfig();
    // This leaves time for the 0.1 s delay and for the further frame step in which the list is
    // handed over.
    world.StepSeconds(0.3f);
    EXPECT_TRUE(world.Logs().Contains("FetchRemoteConfig Key: k-42"));
    EXPECT_TRUE(world.Logs().Contains("Firebase: RemoteSelfGamesConfig:<GamesConfig><Version>2</Version>"));
    // The log line above shows only that the text arrived. A single entry with the right name
    // shows that it was also parsed into the catalogue.
    const auto& remote = VkSDK::SelfAds::SelfAdsMgr::Instance()->RemoteSelfAdsList();
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0]->Name, "Canyon Rally");
    // The delivered list is also stored on disk, not just held in memory.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "RemoteSelfAdsXMLData"));
}

}  // namespace
