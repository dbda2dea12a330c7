// Reading the simulated network's settings: the shipped file, per-format members, bad members.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/services/ads/simulated/ad_network_settings.h"
#include "tests/support/test_world.h"

using namespace SimAds;

namespace {

// The reader's complaints start with this phrase, so its absence from the log means that the file
// was read without one. The world comes first because it owns the log capture.
TEST(NetworkSettings, TheShippedFileReadsWithoutComplaint) {
    TestWorld world;
    NetworkSettings s = NetworkSettings::LoadFile(NetworkSettings::DefaultPath());
    EXPECT_FALSE(world.Logs().Contains("ad network settings"));
    EXPECT_GT(s.For(AdFormat::Rewarded).displaySeconds, 0);
    EXPECT_FALSE(s.loadErrors.empty());
}

// Values are layered: the built-in ones, then the file's "defaults", then the format's own
// section. Rewarded thus gets fillRate 0.75 from its section, loadDelaySeconds 4 from "defaults"
// and displaySeconds 12 from its section, while Banner takes 0.25.
TEST(NetworkSettings, DefaultsApplyToEveryFormatAndAFormatOverridesThem) {
    auto json = nlohmann::json::parse(R"({
        "startDelaySeconds": 3, "neverStarts": true, "seed": 5,
        "defaults": {"fillRate": 0.25, "loadDelaySeconds": 4},
        "rewarded": {"fillRate": 0.75, "displaySeconds": 12},
        "loadErrors": [{"code": 2, "message": "Network error."}, {"message": "no code"}]
    })");
    TestWorld world;
    NetworkSettings s = NetworkSettings::FromJson(json, "test.json");
    EXPECT_EQ(s.startDelaySeconds, 3);
    EXPECT_TRUE(s.neverStarts);
    EXPECT_EQ(s.seed, 5u);
    // 0.25 and 0.75 are exact in binary, so comparing the floats for equality is sound.
    EXPECT_EQ(s.For(AdFormat::Banner).fillRate, 0.25f);
    EXPECT_EQ(s.For(AdFormat::Rewarded).fillRate, 0.75f);
    EXPECT_EQ(s.For(AdFormat::Rewarded).loadDelaySeconds, 4);
    EXPECT_EQ(s.For(AdFormat::Rewarded).displaySeconds, 12);
    // Neither "defaults" nor a section of its own sets this member for Interstitial, so the
    // built-in value must come through; the 12 given to Rewarded must not spread.
    EXPECT_EQ(s.For(AdFormat::Interstitial).displaySeconds,
              NetworkSettings::Defaults().For(AdFormat::Interstitial).displaySeconds);
    ASSERT_EQ(s.loadErrors.size(), 1u);  // the entry without a code is skipped, with a line
    // The index in the path counts from zero, so 1 is the second entry.
    EXPECT_TRUE(world.Logs().Contains("test.json/loadErrors/1"));
}

TEST(NetworkSettings, BadMembersAndFilesKeepTheDefaultsWithOneLineEach) {
    TestWorld world;
    // A text where a number belongs is refused for that member alone. The count below looks for
    // lines naming this member, so complaints about others do not disturb it.
    NetworkSettings s =
        NetworkSettings::FromJson(nlohmann::json::parse(R"({"fillRate": 1, "startDelaySeconds": "soon"})"), "bad.json");
    EXPECT_EQ(s.startDelaySeconds, NetworkSettings::Defaults().startDelaySeconds);
    EXPECT_EQ(world.Logs().Count("bad.json/startDelaySeconds"), 1);
    // A file that cannot be read gives the built-in settings and a log line, not an exception.
    NetworkSettings missing = NetworkSettings::LoadFile("/nonexistent/ad_network.json");
    EXPECT_EQ(missing.startDelaySeconds, NetworkSettings::Defaults().startDelaySeconds);
    EXPECT_EQ(world.Logs().Count("cannot read /nonexistent/ad_network.json"), 1);
    // Valid JSON that is not an object is handled like a bad file: the defaults come back, with
    // seed 0 among them.
    EXPECT_EQ(NetworkSettings::FromJson(nlohmann::json::array(), "array.json").seed, 0u);
    EXPECT_TRUE(world.Logs().Contains("array.json is not a JSON object"));
}

// Numbers a setting's type cannot hold and members no reader knows: one line each, with the file
// and the member's path, and the default kept.
struct BadNetworkSetting {
    // Becomes part of the generated test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* json;
    // A part of the expected log line is enough, as it is searched for as a substring.
    const char* line;
};

// Holds no state: the test body makes its own world, so one row's log lines cannot reach the next.
class NetworkSettingRefused : public ::testing::TestWithParam<BadNetworkSetting> {};

TEST_P(NetworkSettingRefused, WithOneLineAndTheDefaultKept) {
    TestWorld world;
    const NetworkSettings s = NetworkSettings::FromJson(nlohmann::json::parse(GetParam().json), "ad_network.json");
    const NetworkSettings defaults = NetworkSettings::Defaults();
    // Every row checks the same four members, so a bad value must neither be stored nor disturb
    // its neighbours.
    EXPECT_EQ(s.seed, defaults.seed);
    EXPECT_EQ(s.For(AdFormat::Rewarded).revenueMicros, defaults.For(AdFormat::Rewarded).revenueMicros);
    EXPECT_EQ(s.startDelaySeconds, defaults.startDelaySeconds);
    // In the ErrorCodeOutOfRange row the file's list replaces the built-in one. One of its three
    // entries is skipped and two remain, so the row relies on the built-in list having two entries
    // as well.
    EXPECT_EQ(s.loadErrors.size(), defaults.loadErrors.size());
    // Exactly one line: a member reported twice fails here. It is an assertion because the message
    // below reads the first text.
    ASSERT_EQ(world.Logs().Lines().size(), 1u);
    EXPECT_TRUE(world.Logs().Contains(GetParam().line)) << world.Logs().Texts()[0];
}

// The numbers are valid JSON that the member's type cannot hold: 1e300 and -1 for an unsigned
// 32-bit seed, 0.5 for a whole number, and 3000000000 for an int that ends at 2147483647. The last
// two rows misspell a name at the top level and inside a format. Only the first row spells out the
// line from its prefix on.
INSTANTIATE_TEST_SUITE_P(
    Members, NetworkSettingRefused,
    ::testing::Values(
        BadNetworkSetting{"HugeSeed", R"({"seed": 1e300})",
                          "ad network settings: ad_network.json/seed is not a whole number in range; default kept"},
        BadNetworkSetting{"NegativeSeed", R"({"seed": -1})", "ad_network.json/seed is not a whole number in range"},
        BadNetworkSetting{"HugeNegativeRevenue", R"({"rewarded": {"revenueMicros": -1e308}})",
                          "ad_network.json/rewarded/revenueMicros is not a whole number in range"},
        BadNetworkSetting{"FractionalRevenue", R"({"rewarded": {"revenueMicros": 0.5}})",
                          "ad_network.json/rewarded/revenueMicros is not a whole number in range"},
        BadNetworkSetting{"DelayOutOfRange", R"({"startDelaySeconds": 1e300})",
                          "ad_network.json/startDelaySeconds is out of range"},
        BadNetworkSetting{"ErrorCodeOutOfRange", R"({"loadErrors": [{"code": 3000000000}, {"code": 2}, {"code": 0}]})",
                          "ad_network.json/loadErrors/0 needs an integer \"code\"; skipped"},
        BadNetworkSetting{"MisspeltMember", R"({"startDelaySecs": 2})",
                          "ad_network.json/startDelaySecs is not a known setting; ignored"},
        BadNetworkSetting{"MisspeltFormatMember", R"({"banner": {"revenueMicro": 2}})",
                          "ad_network.json/banner/revenueMicro is not a known setting; ignored"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
