// The program's options: what parses, what is refused, and a short headless run end to end.
#include <gtest/gtest.h>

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
    CommandLine c = Parse({"--headless", "--frames", "120", "--data-dir", "/tmp/x", "--lang", "ru", "--fullscreen"});
    EXPECT_TRUE(c.errors.empty());
    EXPECT_TRUE(c.headless);
    EXPECT_TRUE(c.fullscreen);
    EXPECT_EQ(c.frames, 120);
    EXPECT_EQ(c.dataDir, "/tmp/x");
    EXPECT_EQ(c.lang, "ru");
}

TEST(CommandLineTest, BadOptionsAreReported) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    for (const Case& c :
         {Case{{"--frames", "ten"}, "--frames takes a whole number"},
          Case{{"--frames", "-3"}, "--frames takes a whole number"}, Case{{"--frames"}, "--frames needs a value"},
          Case{{"--data-dir"}, "--data-dir needs a value"}, Case{{"--jump"}, "unknown option --jump"}}) {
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
}  // namespace
