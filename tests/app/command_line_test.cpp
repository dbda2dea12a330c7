// The program's options: what parses, what is refused, and a short headless run end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "platform/core/log.h"

namespace {
CommandLine Parse(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("sortie")};
    for (auto& a : args) argv.push_back(a.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, OptionsParse) {
    CommandLine c = Parse(
        {"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--lang", "ru", "--fullscreen", "--seed", "77"});
    EXPECT_TRUE(c.errors.empty());
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.fullscreen);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.lang, "ru");
    EXPECT_EQ(c.seed, 77u);
}

TEST(CommandLineTest, BadOptionsAreReported) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    for (const Case& c :
         {Case{{"--frames", "ten"}, "--frames takes a whole number"},
          Case{{"--frames", "-3"}, "--frames takes a whole number"}, Case{{"--frames"}, "--frames needs a value"},
          Case{{"--data-dir"}, "--data-dir needs a value"}, Case{{"--jump"}, "unknown option --jump"},
          Case{{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295"},
          Case{{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
          Case{{"--seed"}, "--seed needs a value"}}) {
        CommandLine parsed = Parse(c.args);
        ASSERT_EQ(parsed.errors.size(), 1u) << c.error;
        EXPECT_EQ(parsed.errors[0], c.error);
    }
}

TEST(HeadlessRunTest, BootsIntoTheMenuAndKeepsTheProfile) {
    auto dir = std::filesystem::temp_directory_path() / ("sortie-app-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    LogCapture log;
    CommandLine options = Parse({"--headless", "--frames", "150", "--data-dir", dir.string()});
    EXPECT_EQ(RunGame(options), 0);
    EXPECT_TRUE(log.Contains("InitSDK"));
    EXPECT_TRUE(log.Contains("sortie: stopped after 150 frames"));
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
    std::filesystem::remove_all(dir);
}
// The ad network's seed: the command line's, else the settings file's (0 there), else a fixed
// one in headless runs only; the window keeps a fresh seed.
TEST(CommandLineTest, HeadlessRunsGetAFixedAdSeedUnlessOneIsGiven) {
    struct Case {
        std::vector<std::string> args;
        uint32_t configured;  // the settings file's seed (0: none)
        bool fixed;           // a fixed seed other than the two given ones
        uint32_t seed;        // else this one
    };
    for (const Case& c : {Case{{"--headless"}, 0, true, 0}, Case{{"--headless"}, 12, false, 12},
                          Case{{"--headless", "--seed", "9"}, 12, false, 9}, Case{{"--seed", "9"}, 0, false, 9},
                          Case{{}, 0, false, 0}, Case{{}, 12, false, 12}}) {
        const uint32_t seed = AdNetworkSeed(Parse(c.args), c.configured);
        if (c.fixed) {
            EXPECT_NE(seed, 0u);
            EXPECT_EQ(seed, AdNetworkSeed(Parse(c.args), c.configured));
        } else {
            EXPECT_EQ(seed, c.seed);
        }
    }
}

// Two headless runs with the same arguments print the same lines.
TEST(HeadlessRunTest, TwoRunsWithTheSameArgumentsPrintTheSameLines) {
    auto dir = std::filesystem::temp_directory_path() / ("sortie-repeat-test-" + std::to_string(::getpid()));
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(dir);
        LogCapture log;
        EXPECT_EQ(RunGame(Parse({"--headless", "--frames", "600", "--data-dir", dir.string()})), 0);
        runs.push_back(log.Texts());
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "line " << i;
    // The run got far enough for the ad network to matter.
    EXPECT_NE(std::find_if(runs[0].begin(), runs[0].end(),
                           [](const std::string& l) { return l.find("AdLoaded") != std::string::npos; }),
              runs[0].end());
}
}  // namespace
