// The simulated outside services and what they share: package-id and address checks,
// replies due in real seconds, the Android bridge's desktop store page, and the settings file.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/services/http_client.h"
#include "platform/services/package_id.h"
#include "platform/services/real_time_replies.h"
#include "platform/services/simulated_android_bridge.h"
#include "platform/services/simulated_services.h"
#include "tests/support/test_world.h"

namespace {

// A valid id has at least two segments joined by dots, each starting with a letter.
TEST(PackageIdTest, OnlyDottedSegmentsOfLettersDigitsAndUnderscoresPass) {
    for (const char* good : {"com.sortie.game", "a.b", "com.maker.other_game", "Com.Maker.Game2"})
        EXPECT_TRUE(IsValidPackageId(good)) << good;
    // The list covers a missing dot, empty segments at the start, middle and end, a digit or
    // underscore in first place, and characters outside the set. The trailing newline is there
    // because a check that stops at the line's end would miss it.
    for (const char* bad : {"", "com", "com.", ".com", "com..game", "1com.game", "com.1game", "com.game-x",
                            "com.game&id=x", "com.game\n", "com game.x", "com/game.x", "_com.game"})
        EXPECT_FALSE(IsValidPackageId(bad)) << bad;
    // These 302 characters are well formed, so only a length limit can refuse them.
    EXPECT_FALSE(IsValidPackageId("a." + std::string(300, 'b')));
}

// The scheme is matched without regard to case, as the HTTPS row shows.
TEST(HttpAddressTest, OnlyPlainHttpAndHttpsAddressesAreFetched) {
    for (const char* good : {"http://example.test/a", "https://example.test", "HTTPS://example.test/x?y=1"})
        EXPECT_TRUE(IsFetchableUrl(good)) << good;
    // Besides other schemes, an address without a host is refused, with or without a path after
    // it. So are spaces and line breaks; a line break could otherwise start a new header line in
    // the request.
    for (const char* bad :
         {"", "file:///etc/passwd", "ftp://example.test", "market://details?id=a.b", "https://", "https:///path",
          "https://exa mple.test", "https://example.test/\r\nX: y", "example.test", "gopher://example.test"})
        EXPECT_FALSE(IsFetchableUrl(bad)) << bad;
    // The address is 3021 characters long and otherwise acceptable, so its length alone decides.
    EXPECT_FALSE(IsFetchableUrl("https://example.test/" + std::string(3000, 'a')));
}

TEST(RealTimeRepliesTest, RepliesRunWhenTheirRealDelayHasPassedInTheOrderTheyFellDue) {
    TestWorld world;
    RealTimeReplies replies(world.GetWorld());
    std::vector<std::string> ran;
    // Scheduled first but due last, so running in order of scheduling would fail the test.
    replies.Schedule(0.5, [&] { ran.push_back("late"); });
    // Scheduling from inside a running reply must work. The chained reply has no delay, yet it
    // waits for a later RunDue, as the two-entry list below shows; otherwise replies that keep
    // chaining could hold one call forever.
    replies.Schedule(0.2, [&] {
        ran.push_back("early");
        replies.Schedule(0, [&] { ran.push_back("chained"); });
    });
    // Due at the same moment as the one above, so the order of scheduling breaks the tie.
    replies.Schedule(0.2, [&] { ran.push_back("early too"); });
    Time::SetTimeScale(0);                            // scaled time stands still, real time does not
    world.StepWithRealTime(15, 1.0f / 60, 1.0 / 60);  // 0.25 s
    replies.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "early too"}));
    world.StepWithRealTime(1, 1.0f / 60, 1.0 / 60);
    replies.RunDue();
    EXPECT_EQ(ran.back(), "chained");
    world.StepWithRealTime(15, 1.0f / 60, 1.0 / 60);
    replies.RunDue();
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(replies.Pending(), 0u);
}

class AndroidBridgeTest : public ::testing::Test {
protected:
    // The device's way of opening addresses is replaced by a recorder, so no browser starts and
    // the tests can see what was asked for. Returning true reports the page as opened.
    AndroidBridgeTest() {
        world.Device().openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // Builds the view intent the tests need. The package may be left out, and then the intent
    // names no particular app.
    AndroidIntent View(std::string data, std::string package = {}) {
        AndroidIntent intent;
        intent.action = "ACTION_VIEW";
        intent.data = std::move(data);
        intent.package = std::move(package);
        return intent;
    }
    TestWorld world;
    SimulatedAndroidBridge bridge;
    std::vector<std::string> opened;
};

TEST_F(AndroidBridgeTest, AStorePageOpensAsAWebPageAndEveryIntentIsRecordedAndLogged) {
    // A desktop has no store app, so the market address is turned into a web page with the same
    // id.
    EXPECT_TRUE(bridge.StartActivity(View("market://details?id=com.maker.game", "com.android.vending")).ok);
    ASSERT_EQ(opened.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened[0].find("id=com.maker.game"), std::string::npos);
    EXPECT_TRUE(bridge.StartActivity(View("https://sortie-games.example/")).ok);
    // An ordinary web address is handed on unchanged.
    EXPECT_EQ(opened.back(), "https://sortie-games.example/");
    EXPECT_EQ(bridge.StartedIntents().size(), 2u);
    EXPECT_TRUE(
        world.Logs().Contains("Android: start ACTION_VIEW market://details?id=com.maker.game for com.android.vending"));
}

TEST_F(AndroidBridgeTest, IntentsNoAppHandlesFailAndOpenNothing) {
    // The reasons differ: a package that is not installed, an extra parameter after a valid id,
    // and two schemes the bridge does not open.
    const AndroidIntent refused[] = {
        View("market://details?id=com.maker.game", "com.not.installed"),
        View("market://details?id=com.maker.game&x=javascript:1"),
        View("intent://evil"),
        View("file:///etc/passwd"),
    };
    for (const AndroidIntent& intent : refused) {
        IntentResult result = bridge.StartActivity(intent);
        EXPECT_FALSE(result.ok) << intent.data;
        EXPECT_FALSE(result.error.empty());
    }
    // Checked after the loop, so it covers the four intents together: a refusal must come before
    // the device is asked to open anything.
    EXPECT_TRUE(opened.empty());
    // The store app counts as installed without any set-up, which is why the first refusal above
    // needs another package name.
    EXPECT_TRUE(bridge.HasLaunchIntent("com.android.vending"));
    EXPECT_FALSE(bridge.HasLaunchIntent("com.not.installed"));
}

// A chooser is accepted and recorded but opens no address, since the intent carries content to
// share and no data to view.
TEST_F(AndroidBridgeTest, AChooserIsRecordedWithItsTitle) {
    AndroidIntent send;
    send.action = "ACTION_SEND";
    send.type = "text/plain";
    EXPECT_TRUE(bridge.StartChooser(send, "Share Games").ok);
    ASSERT_EQ(bridge.StartedIntents().size(), 1u);
    EXPECT_EQ(bridge.StartedIntents()[0].chooserTitle, "Share Games");
    EXPECT_TRUE(opened.empty());
}

TEST(ServicesSettingsTest, TheFileSetsEachServiceAndBadMembersKeepTheirDefaults) {
    LogCapture log;
    // Good and bad members are mixed to show that one bad member does not cost its section or the
    // rest of the file. Four are bad: a number among the values, a text for a flag, an unknown
    // enum name, and a text where a section belongs.
    auto s = SimulatedServicesSettings::Parse(R"({
        "analytics": {"checkDelaySeconds": 1.5, "checkStatus": "UnavailableMissing"},
        "remoteConfig": {"status": "Pending", "values": {"Key": "v", "Bad": 3}},
        "social": {"initSucceeds": "no"},
        "review": {"requestFails": true, "flowSeconds": 2},
        "gameAnalytics": {"trackingAnswer": "Maybe"},
        "android": {"installedPackages": ["com.a.b"]},
        "http": "fast"
    })",
                                              "services.json");
    EXPECT_DOUBLE_EQ(s.analytics.checkDelaySeconds, 1.5);
    EXPECT_EQ(s.analytics.checkStatus, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(s.remoteConfig.status, LastFetchStatus::Pending);
    // The entry that is not a text is left out of the map and its neighbour is kept.
    EXPECT_EQ(s.remoteConfig.values, (std::map<std::string, std::string>{{"Key", "v"}}));
    EXPECT_TRUE(s.social.initSucceeds);
    EXPECT_TRUE(s.review.requestFails);
    EXPECT_DOUBLE_EQ(s.review.flowSeconds, 2);
    EXPECT_EQ(s.gameAnalytics.trackingAnswer, TrackingAuthorization::NotDetermined);
    EXPECT_EQ(s.android.installedPackages, (std::vector<std::string>{"com.a.b"}));
    // The whole section had the wrong kind, so its members stay as a default-constructed struct
    // has them.
    EXPECT_EQ(s.http.timeoutMs, CurlHttpSettings{}.timeoutMs);
    // These paths join file and members with dots, unlike the slashes of the ad network's
    // settings.
    for (const char* path : {"services.json.remoteConfig.values.Bad", "services.json.social.initSucceeds",
                             "services.json.gameAnalytics.trackingAnswer", "services.json.http"})
        EXPECT_TRUE(log.Contains(path)) << path;
    // One line for each of the four bad members, and none for the good ones.
    EXPECT_EQ(log.Count("the default is kept"), 4);
}

TEST(ServicesSettingsTest, TheShippedFileIsCleanAndAMissingOrBrokenOneGivesTheDefaults) {
    LogCapture log;
    auto shipped = SimulatedServicesSettings::Load(Application::StreamingAssetsPath() + "/services.json");
    EXPECT_EQ(log.Count("warning"), 0);
    // Stricter than counting warnings: reading the shipped file must log nothing at all.
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(shipped.analytics.checkStatus, DependencyStatus::Available);
    auto missing = SimulatedServicesSettings::Load("/nonexistent/services.json");
    EXPECT_TRUE(log.Contains("no /nonexistent/services.json"));
    // The literal pins the built-in delay itself; comparing with a default object would let it
    // change unnoticed.
    EXPECT_DOUBLE_EQ(missing.analytics.checkDelaySeconds, 0.5);
    // The result is dropped on purpose. Broken text must be reported in the log rather than thrown
    // to the caller.
    SimulatedServicesSettings::Parse("{ not json", "broken.json");
    EXPECT_TRUE(log.Contains("broken.json is not a JSON object"));
}

// Numbers a setting's type cannot hold, and members no reader knows: one line each, with the
// file and the member's path, and the default kept.
struct BadSetting {
    // Appended to the test's name, so it is limited to letters, digits and underscores and must be
    // unique.
    const char* name;
    // May be null, which asks the test to build its oversized document itself.
    const char* json;
    const char* line;
};

class ServicesSettingRefused : public ::testing::TestWithParam<BadSetting> {};

TEST_P(ServicesSettingRefused, WithOneLineAndTheDefaultKept) {
    // Parse works on text alone, so a log capture is enough and no world is needed. It has to
    // exist before the parse to catch the line.
    LogCapture log;
    // A null text stands for a document with a 50 MB key, made here.
    const std::string text = GetParam().json ? GetParam().json : "{\"" + std::string(50000000, 'k') + "\": 1}";
    const SimulatedServicesSettings s = SimulatedServicesSettings::Parse(text, "services.json");
    const SimulatedServicesSettings defaults;
    // The bad numbers in the rows aim at these three members, so checking them together also shows
    // that a refused one leaves the others alone.
    EXPECT_EQ(s.http.timeoutMs, defaults.http.timeoutMs);
    EXPECT_EQ(s.http.maxBodyBytes, defaults.http.maxBodyBytes);
    EXPECT_EQ(s.http.maxRedirects, defaults.http.maxRedirects);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The failure message is cut to 300 characters so that a huge key cannot flood the test
    // output.
    EXPECT_TRUE(log.Contains(GetParam().line)) << log.Texts()[0].substr(0, 300);
    // Matters for the 50 MB key: the line must shorten it and give its size instead of repeating
    // it.
    EXPECT_LT(log.Texts()[0].size(), 300u);
}

// 1e300 and -1e308 lie outside any integer type, 2.5 must not be rounded to 2, and -1 must not
// wrap into a huge size. Names are case-sensitive, so timeoutMS is unknown although timeoutMs
// exists. The null row expects the tail of a shortened key with its length of 50000000 bytes.
INSTANTIATE_TEST_SUITE_P(
    Members, ServicesSettingRefused,
    ::testing::Values(BadSetting{"HugeInteger", R"({"http": {"timeoutMs": 1e300}})",
                                 "services.json.http.timeoutMs is not a whole number in range; the default is kept"},
                      BadSetting{"HugeNegativeInteger", R"({"http": {"maxRedirects": -1e308}})",
                                 "services.json.http.maxRedirects is not a whole number in range"},
                      BadSetting{"Fraction", R"({"http": {"maxRedirects": 2.5}})",
                                 "services.json.http.maxRedirects is not a whole number in range"},
                      BadSetting{"NegativeSize", R"({"http": {"maxBodyBytes": -1}})",
                                 "services.json.http.maxBodyBytes is not a whole number in range"},
                      BadSetting{"MisspeltMember", R"({"http": {"timeoutMS": 5}})",
                                 "services.json.http.timeoutMS is not a known setting; ignored"},
                      BadSetting{"UnknownSection", R"({"reviews": {}})",
                                 "services.json.reviews is not a known setting"},
                      BadSetting{"HugeKeyIsCut", nullptr, "... (50000000 bytes) is not a known setting"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
