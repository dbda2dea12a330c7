// Reading the simulated network's settings: the shipped file, per-format members, bad members.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/services/ads/simulated/ad_network_settings.h"
#include "tests/support/test_world.h"

using namespace SimAds;

namespace {

TEST(NetworkSettings, TheShippedFileReadsWithoutComplaint) {
    TestWorld world;
    NetworkSettings s = NetworkSettings::LoadFile(NetworkSettings::DefaultPath());
    EXPECT_FALSE(world.Logs().Contains("ad network settings"));
    EXPECT_GT(s.For(AdFormat::Rewarded).displaySeconds, 0);
    EXPECT_FALSE(s.loadErrors.empty());
}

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
    EXPECT_EQ(s.For(AdFormat::Banner).fillRate, 0.25f);
    EXPECT_EQ(s.For(AdFormat::Rewarded).fillRate, 0.75f);
    EXPECT_EQ(s.For(AdFormat::Rewarded).loadDelaySeconds, 4);
    EXPECT_EQ(s.For(AdFormat::Rewarded).displaySeconds, 12);
    EXPECT_EQ(s.For(AdFormat::Interstitial).displaySeconds,
              NetworkSettings::Defaults().For(AdFormat::Interstitial).displaySeconds);
    ASSERT_EQ(s.loadErrors.size(), 1u);  // the entry without a code is skipped, with a line
    EXPECT_TRUE(world.Logs().Contains("test.json/loadErrors/1"));
}

TEST(NetworkSettings, BadMembersAndFilesKeepTheDefaultsWithOneLineEach) {
    TestWorld world;
    NetworkSettings s =
        NetworkSettings::FromJson(nlohmann::json::parse(R"({"fillRate": 1, "startDelaySeconds": "soon"})"), "bad.json");
    EXPECT_EQ(s.startDelaySeconds, NetworkSettings::Defaults().startDelaySeconds);
    EXPECT_EQ(world.Logs().Count("bad.json/startDelaySeconds"), 1);
    NetworkSettings missing = NetworkSettings::LoadFile("/nonexistent/ad_network.json");
    EXPECT_EQ(missing.startDelaySeconds, NetworkSettings::Defaults().startDelaySeconds);
    EXPECT_EQ(world.Logs().Count("cannot read /nonexistent/ad_network.json"), 1);
    EXPECT_EQ(NetworkSettings::FromJson(nlohmann::json::array(), "array.json").seed, 0u);
    EXPECT_TRUE(world.Logs().Contains("array.json is not a JSON object"));
}

}  // namespace
