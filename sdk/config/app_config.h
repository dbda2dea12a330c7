// AppConfig: the switch file "appConfig.json" among the streaming assets, a JSON object with
// the booleans "IsTestAd" (use the test ad-unit ids) and "LogEnable" (log output on). A member
// that is absent reads false; other members are ignored. Read once at start-up by
// SDKMgr::InitAppConfig (through the streaming-assets path rule), synchronously and without any
// busy wait; a file that cannot be read or parsed counts as a missing one.
#pragma once

#include <optional>
#include <string>

namespace VkSDK::Config {

struct AppConfig {
    bool IsTestAd = false;
    bool LogEnable = false;

    static constexpr const char* FileName = "appConfig.json";

    // The record in `text`; nullopt (with `why` set) when the text is not a JSON object. A
    // member that is not a boolean reads false and is named in `warning`.
    static std::optional<AppConfig> Parse(const std::string& text, std::string& why, std::string& warning);
};

}  // namespace VkSDK::Config
