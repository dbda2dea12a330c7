// Application: device values, the assets folder and the guarded URL opener.
#include "platform/core/application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace {
// Device values live in one function-local static record, and the first call of Device hands
// ResetDevice to ProcessState so that the defaults can be put back. The assets path is worked out
// on first use and kept in that same record, so a reset forgets it too. OpenURL checks the scheme
// before it reaches the record's callback, while LanguageFromLocale depends on nothing but its
// text.
void ResetDevice() { Application::Device() = DeviceInfo{}; }
}  // namespace

DeviceInfo& Application::Device() {
    static DeviceInfo info;
    // A static initializer runs once, so the reset is registered a single time however often
    // Device is called.
    static const bool tracked = ProcessState::AddReset(&ResetDevice);
    (void)tracked;
    return info;
}

const std::string& Application::AssetsPath() {
    DeviceInfo& d = Device();
    // A path already set wins, then a non-empty SORTIE_ASSETS, then assets/Scenes under the
    // working directory, then the built-in path. The choice is stored, so later changes to the
    // environment or working directory count only once the field is empty again.
    if (d.assetsPath.empty()) {
        if (const char* env = std::getenv("SORTIE_ASSETS"); env && *env) d.assetsPath = env;
        else if (std::filesystem::exists("assets/Scenes")) d.assetsPath = std::filesystem::absolute("assets").string();
        else d.assetsPath = SORTIE_SOURCE_ASSETS;
    }
    return d.assetsPath;
}

bool Application::OpenURL(const std::string& url) {
    auto lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    bool allowed = lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("market://");
    if (!allowed) {
        Log::Warning("OpenURL refused an address that is not http, https or market");
        return false;
    }
    DeviceInfo& d = Device();
    if (!d.openUrl) {
        Log::Warning("OpenURL: nothing on this platform opens addresses");
        return false;
    }
    return d.openUrl(url);
}

void Application::Quit() {
    if (World* w = World::Current()) w->RequestQuit();
}

SystemLanguage LanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    std::replace(l.begin(), l.end(), '-', '_');
    // "pt_BR.UTF-8" is cut to "pt"; without a separator, npos keeps the whole text.
    auto lang = l.substr(0, l.find_first_of("_.@"));
    if (lang == "zh") {
        if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
            l.find("_hk") != std::string::npos || l.find("_mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (l.find("hans") != std::string::npos || l.find("_cn") != std::string::npos ||
            l.find("_sg") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
        {"ru", SystemLanguage::Russian}, {"ko", SystemLanguage::Korean},     {"it", SystemLanguage::Italian},
        {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese}, {"ja", SystemLanguage::Japanese},
        {"tr", SystemLanguage::Turkish}, {"pl", SystemLanguage::Polish},     {"nl", SystemLanguage::Dutch},
        {"ar", SystemLanguage::Arabic},
    };
    for (auto& [code, value] : table)
        if (lang == code) return value;
    return SystemLanguage::Unknown;
}
