// AppConfig: parsing the switch file.
#include "sdk/config/app_config.h"

#include <nlohmann/json.hpp>

namespace VkSDK::Config {

std::optional<AppConfig> AppConfig::Parse(const std::string& text, std::string& why, std::string& warning) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        why = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    AppConfig config;
    for (auto [name, out] : {std::pair{"IsTestAd", &config.IsTestAd}, std::pair{"LogEnable", &config.LogEnable}}) {
        if (!root.contains(name)) continue;
        if (root[name].is_boolean()) *out = root[name].get<bool>();
        else warning += std::string(warning.empty() ? "" : ", ") + name + " is not a boolean and reads false";
    }
    return config;
}

}  // namespace VkSDK::Config
