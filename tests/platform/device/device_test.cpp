// Device: the URL policy table, the guarded opener behind Application::OpenURL, the keep-awake
// switch and the system language.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/device/sdl_device.h"
#include "platform/device/system_language.h"
#include "platform/device/url_policy.h"
#include "tests/support/test_world.h"

namespace {

// Checks what the device layer lets through to the operating system and what it reads back from
// it. URLs are tested first against the bare policy function, then through Application::OpenURL
// with a recording launcher in place of the real one. The sleep setting is checked through SDL's
// own screen saver state after a stepped frame. Language detection is tested on explicit locale
// lists, on a command line value and on the process environment, which that last test changes and
// puts back.
TEST(UrlPolicy, OpensOnlyPlainHttpHttpsAndMarketAddresses) {
    const std::pair<std::string, bool> cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://a.b", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=com.sortie.game", true},
        {"", false},
        {"https://", false},
        {"https:/example.org", false},
        {"httpsx://example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://" + std::string(MaxUrlLength, 'a'), false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(IsOpenableUrl(url), allowed) << url;
}

TEST(SdlDevice, OpenUrlReachesTheSystemOnlyThroughThePolicy) {
    // The world and the list are declared outside the inner scope so that they outlive the device,
    // whose launcher writes to the list by reference.
    TestWorld world;
    std::vector<std::string> launched;
    {
        SdlDevice device([&](const std::string& url) {
            launched.push_back(url);
            return true;
        });
        EXPECT_TRUE(Application::OpenURL("https://example.org"));
        EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));  // refused by the core's check
        // Passes the core's scheme check but carries a line break: the device refuses it.
        EXPECT_FALSE(Application::OpenURL("https://example.org/\nrm"));
        EXPECT_TRUE(world.Logs().Contains("OpenURL refused"));
    }
    // One entry for three calls: neither refused address got as far as the launcher.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org"}));
    EXPECT_FALSE(Application::Device().openUrl);  // handed back when the device goes
}

TEST(SdlDevice, KeepsTheScreenAwakeWhenAskedNeverToSleep) {
    // SDL reads the driver name when video is initialised, so it has to be set first. The dummy
    // driver lets the test run without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL dummy video: " << SDL_GetError();
    {
        TestWorld world;
        world.GetWorld().AddService(std::make_unique<SdlDevice>([](const std::string&) { return true; }));
        Screen::SetSleepTimeout(Screen::NeverSleep);
        // The screen saver state is checked after a frame has run, not straight after the setting
        // is changed.
        world.Step(1);
        EXPECT_FALSE(SDL_IsScreenSaverEnabled());
        Screen::SetSleepTimeout(-2);  // the system setting
        world.Step(1);
        EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    }
    // Comes after the inner scope, so the world and the device it owns are gone before SDL video
    // shuts down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SystemLanguage, FirstKnownLocaleWins) {
    // Entries that name no known language, such as "C", "POSIX" and "xx", are passed over in
    // favour of the next one. An encoding suffix does not prevent a match, and a list without any
    // match, even an empty one, gives English.
    const std::pair<std::vector<std::string>, SystemLanguage> cases[] = {
        {{"fr_FR", "en_US"}, SystemLanguage::French},
        {{"C", "POSIX", "ru_RU.UTF-8"}, SystemLanguage::Russian},
        {{"xx", "zh_TW"}, SystemLanguage::ChineseTraditional},
        {{"xx"}, SystemLanguage::English},
        {{}, SystemLanguage::English},
    };
    for (const auto& [locales, want] : cases) EXPECT_EQ(FirstKnownLanguage(locales), want) << locales.size();
}

TEST(SystemLanguage, CommandLineOverridesTheSystem) {
    LogCapture logs;
    EXPECT_EQ(DetectSystemLanguage("ko"), SystemLanguage::Korean);
    EXPECT_EQ(DetectSystemLanguage("zh-Hans"), SystemLanguage::ChineseSimplified);
    // A bad explicit value gives Unknown and a log line, not the English fallback used for system
    // locales.
    EXPECT_EQ(DetectSystemLanguage("klingon"), SystemLanguage::Unknown);
    EXPECT_TRUE(logs.Contains("--lang klingon"));
    // A 100 KB value is not copied whole into the line.
    EXPECT_EQ(DetectSystemLanguage(std::string(100000, 'x')), SystemLanguage::Unknown);
    EXPECT_TRUE(logs.Contains("... (100000 bytes) names no language"));
    EXPECT_LT(logs.Texts().back().size(), 200u);
}

TEST(SystemLanguage, ReadsTheEnvironmentsLocaleList) {
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Holds copies, because the pointers from getenv may become invalid once the variables are
    // changed.
    std::vector<std::pair<const char*, std::string>> saved;
    for (const char* v : vars)
        if (const char* value = std::getenv(v)) saved.emplace_back(v, value);
    // Clears all four, so that the machine's own settings cannot decide the result.
    for (const char* v : vars) unsetenv(v);

    // A colon separates the entries in order of preference, so German wins over English.
    setenv("LANGUAGE", "de_DE:en", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::German);
    unsetenv("LANGUAGE");
    setenv("LANG", "pt_BR.UTF-8", 1);
    EXPECT_EQ(DetectSystemLanguage(), SystemLanguage::Portuguese);

    // Variables that were unset at the start are not in the saved list, so they are cleared here
    // and stay unset.
    for (const char* v : vars) unsetenv(v);
    for (auto& [v, value] : saved) setenv(v, value.c_str(), 1);
}

}  // namespace
