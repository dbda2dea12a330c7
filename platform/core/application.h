// Application, Screen and SystemLanguage: what the game may ask of the device and the running
// program (paths, language, screen size, platform, quit, URLs). The values live in one
// process-wide DeviceInfo that app/ fills from the real device and tests set directly.
#pragma once

#include <functional>
#include <string>

enum class SystemLanguage {
    Unknown,
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Russian,
    Korean,
    Italian,
    Spanish,
    Portuguese,
    Japanese,
    Turkish,
    Polish,
    Dutch,
    Arabic,
};

// Maps a locale code ("en", "en_US", "zh-Hant", "zh_TW.UTF-8", "ru") to a language.
SystemLanguage LanguageFromLocale(const std::string& locale);

enum class RuntimePlatform { LinuxDesktop, Android, Headless };

struct DeviceInfo {
    SystemLanguage language = SystemLanguage::English;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96;
    RuntimePlatform platform = RuntimePlatform::Headless;
    std::string productName = "Sortie";
    std::string identifier = "com.sortie.game";  // the package id
    std::string version = "1.0.0";
    std::string persistentDataPath;  // the profile folder
    std::string assetsPath;          // the folder holding Scenes/, Resources/ and StreamingAssets/
    int sleepTimeout = -2;           // -1: never sleep, -2: the system setting
    // Opens an address outside the game; set by the device back end. Returns false when refused.
    std::function<bool(const std::string&)> openUrl;
};

class Application {
public:
    static DeviceInfo& Device();
    static SystemLanguage GetSystemLanguage() { return Device().language; }
    static RuntimePlatform Platform() { return Device().platform; }
    static bool IsMobilePlatform() { return Device().platform == RuntimePlatform::Android; }
    static const std::string& ProductName() { return Device().productName; }
    static const std::string& Identifier() { return Device().identifier; }
    static const std::string& Version() { return Device().version; }
    static const std::string& PersistentDataPath() { return Device().persistentDataPath; }
    static const std::string& AssetsPath();
    static std::string StreamingAssetsPath() { return AssetsPath() + "/StreamingAssets"; }
    static std::string ResourcesPath() { return AssetsPath() + "/Resources"; }
    // Only http, https and market addresses are opened; anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    // Asks the frame loop to end after this frame.
    static void Quit();
};

class Screen {
public:
    static int Width() { return Application::Device().screenWidth; }
    static int Height() { return Application::Device().screenHeight; }
    static float Dpi() { return Application::Device().dpi; }
    static int SleepTimeout() { return Application::Device().sleepTimeout; }
    static void SetSleepTimeout(int value) { Application::Device().sleepTimeout = value; }
    static constexpr int NeverSleep = -1;
};
