// The configuration record, the switch file and the keys file: which id each composite getter
// returns in test and release mode, the game's overrides, the switch file's outcomes (with the
// failure event for anything unreadable) and keys that are never logged.
#include "sdk/config/sdk_config.h"

#include <algorithm>
#include <fstream>

#include "platform/core/application.h"
#include "sdk/config/app_config.h"
#include "sdk/config/sdk_config_imp.h"
#include "sdk/config/sdk_keys.h"
#include "sdk/core/sdk_mgr.h"
#include "sdk/core/sdk_imp.h"
#include "sdk/analytics/analytics.h"
#include "sdk/tools/sdk_tools.h"
#include "tests/platform/prefs/temp_folder.h"
#include "tests/sdk/sdk_fixture.h"

namespace {

using VkSDK::Config::SDKConfig;

// Gives each test its own temporary folder beside the inherited world. Until UseStreamingFile is
// called the device keeps the assets path the world began with, so tests that read a switch or
// keys file call it before the SDK code that reads the file.
class SdkConfigTest : public SdkTest {
protected:
    // Points the streaming assets at a temporary folder holding `name` with `text` (no file when
    // text is nullopt).
    void UseStreamingFile(const char* name, const std::optional<std::string>& text) {
        // The folder is made even when no file is wanted, so a missing-file case means an absent
        // file in a folder that exists.
        std::filesystem::create_directories(folder.Path() / "StreamingAssets");
        // The assets path is the parent folder, because the code under test adds the
        // StreamingAssets part itself.
        world.Device().assetsPath = folder.Path().string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it. An empty string still creates a file of zero bytes,
        // while nullopt creates none.
        if (text) std::ofstream(folder.Path() / "StreamingAssets" / name) << *text;
    }
    TempFolder folder;
};

// The release answers are checked first and then IsTest is flipped on the same record, which shows
// that the getters choose the id at each call and not once at construction.
TEST_F(SdkConfigTest, CompositeGettersFollowIsTestAndTheGamesOverrides) {
    // Held to the end of the test, so the record made after Reset can be compared with this one.
    auto config = SDKConfig::Instance();
    EXPECT_EQ(config, SDKConfig::Instance());
    // An assertion, since the release ids expected below mean nothing if the record starts in test
    // mode.
    ASSERT_FALSE(config->IsTest);
    EXPECT_EQ(config->BannerID(1), "sim-unit/5502317790/banner");
    EXPECT_EQ(config->InterstitialAdID(1), "sim-unit/5502317790/interstitial");
    EXPECT_EQ(config->RewardedAdID(1), "sim-unit/5502317790/rewarded");
    EXPECT_EQ(config->BannerID2(1), "");  // no second banner and no app-open unit in release
    EXPECT_EQ(config->OpenAdID1(), "");
    EXPECT_EQ(config->PackageName(), "com.sortie.game");
    EXPECT_EQ(config->SelfAds_RewardedAdID(), "SelfAd_Reward");
    config->IsTest = true;
    // Ad numbers count from 1 while the lists count from 0, so BannerID(1) reads element 0.
    EXPECT_EQ(config->BannerID(1), config->t.BannerID[0]);
    EXPECT_EQ(config->BannerID2(1), config->t.BannerID2[0]);
    EXPECT_FALSE(config->OpenAdID1().empty());
    // Number 10 exists for interstitials although 7 is already past the end for banners, so the
    // valid range belongs to each ad kind.
    EXPECT_FALSE(config->InterstitialAdID(10).empty());
    EXPECT_EQ(config->SelfAds_RewardedAdID(), "SelfAd_Reward");
    // A number past the end gives an empty id and a log line naming the getter and the number,
    // instead of reading beyond the list.
    EXPECT_EQ(config->BannerID(7), "");
    EXPECT_TRUE(world.Logs().Contains("SDKConfig: there is no BannerID7"));

    EXPECT_FALSE(config->IsLoadReward_AtClose);
    // A directly built record has true here and the shared one has false, which shows that
    // Instance carries the game's overrides and not the base defaults.
    EXPECT_TRUE(SDKConfig().IsLoadReward_AtClose);  // the base record
    EXPECT_FALSE(config->IsBannerLoadedShow);
    EXPECT_TRUE(SDKConfig().IsBannerLoadedShow);
    // Two more services' keys, carried and empty in this build.
    EXPECT_EQ(config->PangleAppId, "");
    EXPECT_EQ(config->AppsFlyerDevKey, "");
    // Reset drops the shared record, so the next Instance call builds another. The IsTest set to
    // true above must not carry over to it.
    SDKConfig::Reset();
    EXPECT_NE(SDKConfig::Instance(), config);
    EXPECT_FALSE(SDKConfig::Instance()->IsTest);
}

// One row of the switch-file table: what is on disk, whether it counts as read, and the resulting
// IsTest. A row that counts as unread expects IsTest to be false.
struct SwitchFileCase {
    const char* label;
    // nullopt means no file at all and an empty string means a file with nothing in it; both end
    // as unread.
    std::optional<std::string> text;
    bool read;
    bool isTest;
    const char* warning = nullptr;  // the line a readable file with a fault gives
};

// A misspelt or absent member still leaves the file readable, with the setting at false. Broken
// JSON, or JSON that is not an object, fails the whole file.
TEST_F(SdkConfigTest, TheSwitchFileSetsIsTestAndAnythingUnreadableCountsAsMissing) {
    const SwitchFileCase cases[] = {
        {"test ids", R"({"IsTestAd": true, "LogEnable": true})", true, true},
        {"release ids", R"({"IsTestAd": false, "LogEnable": true})", true, false},
        {"misspelt member", R"({"IsTestAd": false, "LogEnabel": true})", true, false,
         "VkSDK: appConfig.json: LogEnabel is not a known setting and is ignored"},
        {"absent members read false", R"({})", true, false},
        {"missing file", std::nullopt, false, false},
        {"empty file", "", false, false},
        {"malformed", R"({"IsTestAd": tru)", false, false},
        {"not an object", R"([true, true])", false, false},
    };
    for (const SwitchFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the events of the previous row would still be queued and the count of two
        // below would fail from the second row on.
        ResetSdkProcessState();
        // Removes the previous row's file. The missing-file row writes nothing, so it would
        // otherwise read the {} left by the row before it and count as read.
        std::filesystem::remove_all(folder.Path() / "StreamingAssets");
        UseStreamingFile("appConfig.json", c.text);
        // The checks below search the whole captured log, so lines from an earlier row could
        // satisfy them.
        world.Logs().Clear();
        VkSDK::SDKMgr::Instance()->InitAppConfig();
        // A row whose LogEnable reads false, such as {} or the misspelt one, has just switched the
        // console off for the whole process.
        Log::SetConsoleEnabled(true);
        // No analytics service was added, so the names stay in the queue where they can be read
        // back.
        const auto& queued = VkSDK::Analytics::Analytics::EventList();
        ASSERT_EQ(queued.size(), 2u);
        EXPECT_EQ(queued[0], "InitSDK_InitAppConfig");
        // The failure's name is 45 characters long, so it is raised cut to 39.
        EXPECT_EQ(queued[1], c.read ? "InitSDK_InitAppConfig_Success" : "InitSDK_InitAppConfig_Failed_ConfigFile");
        EXPECT_EQ(SDKConfig::Instance()->IsTest, c.isTest);
        // The warning is the whole line; the file and the reason follow on a line of their own.
        const auto lines = world.Logs().Lines();
        // Compares level and complete text, so a warning with the reason appended to it would not
        // match.
        const bool nullLine = std::any_of(lines.begin(), lines.end(), [](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text == "VkSDK: AppConfig is null";
        });
        EXPECT_EQ(nullLine, !c.read);
        // A line starting with the file's name appears in two cases: the file could not be read,
        // or it was read and has a fault to report.
        EXPECT_EQ(world.Logs().Contains("VkSDK: appConfig.json: "), !c.read || c.warning);
        if (c.warning) {
            EXPECT_EQ(world.Logs().Count(c.warning), 1);
        }
        if (c.read) {
            EXPECT_TRUE(world.Logs().Contains(c.isTest ? "VkSDK: 正在使用测试广告" : "VkSDK: 正在使用正式广告"));
        }
    }
}

// The package here is really the temporary folder: the reader maps an entry under !/assets/ to the
// file in StreamingAssets, so the Android path can be tested on a desktop.
TEST_F(SdkConfigTest, OnAndroidTheSwitchFileIsReadAsAnEntryInsideThePackage) {
    UseStreamingFile("appConfig.json", R"({"IsTestAd": true, "LogEnable": true})");
    world.Device().platform = RuntimePlatform::Android;
    const std::string package = folder.Path().string();
    EXPECT_EQ(VkSDK::Tools::SdkTools::GetDataFilePath("appConfig.json"),
              "jar:file://" + package + "!/assets/appConfig.json");
    VkSDK::SDKMgr::Instance()->InitAppConfig();
    EXPECT_TRUE(SDKConfig::Instance()->IsTest);
    EXPECT_FALSE(world.Logs().Contains("VkSDK: AppConfig is null"));

    const std::string text = R"({"IsTestAd": true, "LogEnable": true})";
    // Pairs a location with the text it should give. The nullopt rows are an entry that does not
    // exist, a package with no entry part, and an entry part with no name; the last two rows are
    // plain locations without a package.
    const std::pair<std::string, std::optional<std::string>> locations[] = {
        {"jar:file://" + package + "!/assets/appConfig.json", text},
        {"jar:file://" + package + "!/assets/../../appConfig.json", text},  // only the entry's plain name counts
        {"jar:file://" + package + "!/assets/other.json", std::nullopt},
        {"jar:file://" + package, std::nullopt},
        {"jar:file://" + package + "!/assets/", std::nullopt},
        {"file://" + package + "/StreamingAssets/appConfig.json", text},
        {package + "/StreamingAssets/appConfig.json", text},
    };
    for (const auto& [location, expected] : locations) {
        // Declared inside the loop so that a reason from one location cannot be taken for the next
        // one's.
        std::string why;
        EXPECT_EQ(VkSDK::Tools::SdkTools::ReadDataFile(location, why), expected) << location;
        // The reason is filled exactly when no text comes back, so a caller can rely on either one
        // to detect failure.
        EXPECT_EQ(why.empty(), expected.has_value()) << location;
    }
}

TEST_F(SdkConfigTest, LogEnableFalseSwitchesTheLogOutputOffAfterTheIdsLine) {
    UseStreamingFile("appConfig.json", R"({"IsTestAd": true, "LogEnable": false})");
    // The console switch acts on what is printed, so the test reads the process's error stream and
    // not the captured log.
    testing::internal::CaptureStderr();
    VkSDK::SDKMgr::Instance()->InitAppConfig();
    Log::Info("a line after the switch");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The switch is process-wide, so it is turned back on before the expectations, which would
    // report their failures with the log still off.
    Log::SetConsoleEnabled(true);
    EXPECT_NE(printed.find("VkSDK: 正在使用测试广告"), std::string::npos);
    EXPECT_EQ(printed.find("a line after the switch"), std::string::npos);
}

// The string "yes" is not converted to true; a value of the wrong type leaves the release ids in
// use.
TEST_F(SdkConfigTest, ASwitchOfTheWrongTypeReadsFalseWithAWarning) {
    UseStreamingFile("appConfig.json", R"({"IsTestAd": "yes", "LogEnable": true})");
    VkSDK::SDKMgr::Instance()->InitAppConfig();
    EXPECT_FALSE(SDKConfig::Instance()->IsTest);
    EXPECT_TRUE(world.Logs().Contains("IsTestAd is not a boolean"));
}

TEST_F(SdkConfigTest, KeysComeFromTheKeysFileAndAreNeverLogged) {
    // Both usable values contain the word SECRET, so one search of the log covers the two of them.
    // The number 42 stands where a string is required.
    UseStreamingFile(
        "sdk_keys.json",
        R"({"MediationKey": "MEDIATION-SECRET", "AttributionApiKey": 42, "SocialClientToken": "TOKEN-SECRET"})");
    const auto& keys = VkSDK::Config::SdkKeys::Get();
    EXPECT_EQ(keys.mediationKey, "MEDIATION-SECRET");
    // One member of the wrong type becomes empty without spoiling its neighbours, as the mediation
    // key above still loads.
    EXPECT_EQ(keys.attributionApiKey, "");
    EXPECT_EQ(SDKConfig::Instance()->ApplovinKey, "MEDIATION-SECRET");
    EXPECT_TRUE(world.Logs().Contains("AttributionApiKey is not a string"));
    // Runs the full start-up and then thirty frames, so that lines written later by the started
    // services are searched too.
    VkSDK::SDKMgr::Instance()->InitSDK(std::make_shared<SDKImp>(), SDKConfig::Instance());
    world.Step(30);
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
}

TEST_F(SdkConfigTest, AMissingKeysFileGivesEmptyKeys) {
    UseStreamingFile("sdk_keys.json", std::nullopt);
    // This call has to come before the log check, because asking for the keys is what reads the
    // file and writes the line.
    EXPECT_EQ(VkSDK::Config::SdkKeys::Get().socialClientToken, "");
    EXPECT_TRUE(world.Logs().Contains("no sdk_keys.json"));
}

}  // namespace
