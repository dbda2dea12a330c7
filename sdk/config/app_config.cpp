// AppConfig: parsing the switch file.
#include "sdk/config/app_config.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_document.h"

namespace VkSDK::Config {

// Parses the text, rejects anything but a JSON object, then copies the two known booleans and
// collects remarks about the other members. Warnings are appended to the caller's string,
// separated by commas, and do not make parsing fail.
std::optional<AppConfig> AppConfig::Parse(const std::string& text, std::string& why, std::string& warning) {
    std::string error;
    std::optional<nlohmann::json> parsed = ParseJsonDocument(text, error);
    if (!parsed) {
        why = "not valid JSON (" + error + ")";
        return std::nullopt;
    }
    nlohmann::json& root = *parsed;
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    AppConfig config;
    for (auto [name, out] : {std::pair{"IsTestAd", &config.IsTestAd}, std::pair{"LogEnable", &config.LogEnable}}) {
        // This test must come first: operator[] on a mutable JSON object inserts a null for a
        // missing key, which would then be reported as not a boolean.
        if (!root.contains(name)) continue;
        if (root[name].is_boolean()) *out = root[name].get<bool>();
        else warning += std::string(warning.empty() ? "" : ", ") + name + " is not a boolean and reads false";
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "IsTestAd" && it.key() != "LogEnable")
            warning += (warning.empty() ? "" : ", ") + ClipForLog(it.key()) + " is not a known setting and is ignored";
    return config;
}

}  // namespace VkSDK::Config
