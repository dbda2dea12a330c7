// The program's options: what parses, what is refused, and a short headless run end to end.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "foundation/foundation_hooks.h"
#include "foundation/ui_controller.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
// Checks the options at two levels: argument lists turned into a CommandLine, and whole runs
// started from one. The run tests work in a folder of their own, which they remove at the end, and
// a LogCapture made before the run collects the lines they look for. The result of RunGame tells
// the outcomes apart: 0 for a finished run, 1 for a missing display or a screenshot frame never
// drawn, 2 for a malformed script. The argument pointers handed to the parser lead into this
// helper's own copy of the strings, which lives until it returns.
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

TEST(CommandLineTest, DevelopmentOptionsParse) {
    CommandLine c = Parse({"--input-script", "replay.txt", "--screenshot", "0:first.png", "--screenshot",
                           "120:shots/title.PNG", "--scene", "Factory", "--size", "2340x1080", "--frame-times"});
    EXPECT_TRUE(c.errors.empty());
    EXPECT_TRUE(c.frameTimes);
    EXPECT_EQ(c.inputScript, "replay.txt");
    // A repeated --screenshot adds to the list in the order given. Each value is split into a
    // frame, which may be 0, and a path whose letter case is kept.
    ASSERT_EQ(c.screenshots.size(), 2u);
    EXPECT_EQ(c.screenshots[0].frame, 0);
    EXPECT_EQ(c.screenshots[0].path, "first.png");
    EXPECT_EQ(c.screenshots[1].frame, 120);
    EXPECT_EQ(c.screenshots[1].path, "shots/title.PNG");
    EXPECT_EQ(c.scene, "Factory");
    EXPECT_EQ(c.size, (std::pair{2340, 1080}));
}

// Each list must give exactly one error, so a refused value isn't reported a second time as an
// option of its own. The seed has to fit 32 bits: 4294967295 is the largest allowed, and
// 4294967296 is refused instead of wrapping round to 0.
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
        // Stops here unless there is one error, because the next line reads the first entry.
        ASSERT_EQ(parsed.errors.size(), 1u) << c.error;
        EXPECT_EQ(parsed.errors[0], c.error);
    }
}

std::filesystem::path FreshFolder(const std::string& name) {
    // The process id keeps test programs running side by side out of each other's folders. Ids
    // come round again, so leftovers under the same name are cleared first.
    auto dir = std::filesystem::temp_directory_path() / ("sortie-app-test-" + name + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The stream is a temporary that closes at the end of the statement, so the text is on disk before
// a run opens the file.
void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(HeadlessRunTest, BootsIntoTheMenuAndKeepsTheProfile) {
    auto dir = FreshFolder("boot");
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
            // Asking twice shows that the seed is not drawn afresh. Its value is left open, apart
            // from not being 0.
            EXPECT_EQ(seed, AdNetworkSeed(Parse(c.args), c.configured));
        } else {
            EXPECT_EQ(seed, c.seed);
        }
    }
}

// Two headless runs with the same arguments print the same lines.
TEST(HeadlessRunTest, TwoRunsWithTheSameArgumentsPrintTheSameLines) {
    auto dir = FreshFolder("repeat");
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // Both runs get the same path, so lines that name it can match, and neither finds a
        // profile from the run before. The folder itself is gone too, so the run starts without
        // it.
        std::filesystem::remove_all(dir);
        // Made inside the loop so that each capture holds the lines of one run only.
        LogCapture log;
        EXPECT_EQ(RunGame(Parse({"--headless", "--frames", "600", "--data-dir", dir.string()})), 0);
        runs.push_back(log.Texts());
    }
    std::filesystem::remove_all(dir);
    // The sizes must agree first, since the loop uses one index for both lists. It then stops at
    // the first line that differs.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "line " << i;
    // The run got far enough for the ad network to matter.
    EXPECT_NE(std::find_if(runs[0].begin(), runs[0].end(),
                           [](const std::string& l) { return l.find("AdLoaded") != std::string::npos; }),
              runs[0].end());
}

TEST(HeadlessRunTest, AScriptAnswersTheConsentQuestionAndFramesAreSaved) {
    auto dir = FreshFolder("script");
    // Confirm sits at the bottom middle of the consent dialog, a sixth of the screen above its bottom.
    WriteFile(dir / "confirm.txt", "# accept personalised ads\n25 touch 0 50% 16% tap\n");
    LogCapture log;
    // The frames have to come in this order: the tap at 25, the picture at 30, the stop at 40. On
    // a 640x360 screen the tap lands 320 across and about 58 up from the bottom, close to the
    // sixth of the height, 60, where Confirm sits.
    CommandLine options = Parse({"--headless", "--frames", "40", "--data-dir", dir.string(), "--input-script",
                                 (dir / "confirm.txt").string(), "--screenshot", "30:" + (dir / "shot.png").string(),
                                 "--size", "640x360"});
    EXPECT_EQ(RunGame(options), 0);
    EXPECT_TRUE(log.Contains("AD: GDRP Accpet Personalized Ads :True"));
    EXPECT_TRUE(log.Contains("sortie: frame 30 saved as " + (dir / "shot.png").string()));
    int w = 0, h = 0, channels = 0;
    // Reads only the picture's header, which is enough for its size. The zeros above would fail
    // the checks below if the file could not be read.
    EXPECT_TRUE(stbi_info((dir / "shot.png").string().c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, AMalformedScriptOrAFrameNeverReachedFailsTheRun) {
    auto dir = FreshFolder("faults");
    WriteFile(dir / "bad.txt", "10 key Escape press\n20 touch 0 10 10 sideways\n");
    {
        LogCapture log;
        CommandLine options = Parse(
            {"--headless", "--frames", "5", "--data-dir", dir.string(), "--input-script", (dir / "bad.txt").string()});
        EXPECT_EQ(RunGame(options), 2);
        EXPECT_TRUE(
            log.Contains("bad.txt: line 2: touch phase 'sideways' is not began, moved, ended, canceled or tap"));
    }
    {
        LogCapture log;
        // Five frames never reach frame 9. The run itself ends normally, but the picture that was
        // asked for is missing, so the result is 1 and no file may be left behind.
        CommandLine options = Parse({"--headless", "--frames", "5", "--data-dir", dir.string(), "--screenshot",
                                     "9:" + (dir / "late.png").string()});
        EXPECT_EQ(RunGame(options), 1);
        EXPECT_TRUE(log.Contains("sortie: frame 9 was never drawn; " + (dir / "late.png").string() + " not saved"));
        EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    }
    std::filesystem::remove_all(dir);
}
// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const char* value) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer hold after setenv. A variable that was not set is kept as nullopt, apart from one
        // set to an empty text. A null value asks for the variable to be removed.
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnvironment() {
        // Goes backwards so that a name set twice ends at its first value: with 1 changed to 2 and
        // then 3, the list holds 1 and 2, and putting back 2 and then 1 leaves 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowRunTest, WithoutADisplayTheWindowModeSaysSoAndFails) {
    auto dir = FreshFolder("nodisplay");
    ScopedEnvironment env;
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    // SDL takes its video driver from this variable, so a value left over from the caller's shell
    // could let the window open without a display.
    env.Set("SDL_VIDEODRIVER", nullptr);
    LogCapture log;
    EXPECT_EQ(RunGame(Parse({"--frames", "3", "--data-dir", dir.string()})), 1);
    EXPECT_TRUE(log.Contains(
        "sortie: no display to open the window on (DISPLAY is not set); use --headless to run without one"));
    // The line about stopped frames belongs to a run that got as far as its frames, which this one
    // must not.
    EXPECT_FALSE(log.Contains("stopped after"));
    std::filesystem::remove_all(dir);
}

TEST(WindowRunTest, AnOffscreenDriverAskedForOnPurposeRunsTheWindowMode) {
    auto dir = FreshFolder("offscreen");
    ScopedEnvironment env;
    env.Set("DISPLAY", nullptr);
    // Naming the driver outright is what lets the window mode run here, although DISPLAY is
    // removed as in the test before.
    env.Set("SDL_VIDEODRIVER", "offscreen");
    LogCapture log;
    EXPECT_EQ(RunGame(Parse({"--frames", "3", "--data-dir", dir.string()})), 0);
    EXPECT_TRUE(log.Contains("on the offscreen video driver"));
    EXPECT_TRUE(log.Contains("sortie: stopped after 3 frames"));
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunTest, ASceneStartsInPlaceOfTheBootSceneWithTheSdkAndTheUiRoot) {
    auto dir = FreshFolder("scene");
    LogCapture log;
    // Builds the session by hand instead of calling RunGame, because the test looks at the world
    // between loading and tearing down.
    auto session = CreateSession(Parse({"--headless", "--data-dir", dir.string(), "--scene", "Desert"}));
    ASSERT_TRUE(LoadFirstScene(*session, Parse({"--scene", "Desert"})));
    for (int i = 0; i < 3; ++i) session->world->Step(1.0f / 60.0f, 1.0 / 60.0);
    EXPECT_EQ(session->world->ActiveScene().Name(), "Desert");
    EXPECT_NE(UIController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("InitSDK"));
    EXPECT_TRUE(log.Contains("sortie: --scene: the menu screens stay closed"));
    // An unknown name makes the load return false and log the scenes there are; it doesn't fall
    // back to another scene.
    EXPECT_FALSE(LoadFirstScene(*session, Parse({"--scene", "Nowhere"})));
    EXPECT_TRUE(log.Contains("sortie: there is no scene named 'Nowhere' (the scenes are Boot, Menu, Factory"));
    // The session goes first and the hooks are reset after it, so later tests in this process
    // start without either. The folder is removed last, once the session that used it is gone.
    session.reset();
    FoundationHooks::Reset();
    std::filesystem::remove_all(dir);
}
}  // namespace
