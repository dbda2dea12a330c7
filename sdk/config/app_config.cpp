// AppConfig: parsing the switch file.
#include "sdk/config/app_config.h"

#include <fstream>
#include <sstream>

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

std::optional<AppConfig> AppConfig::Read(const std::string& path, std::string& why, std::string& warning) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        why = "the file cannot be read";
        return std::nullopt;
    }
    return Parse(text.str(), why, warning);
}

}  // namespace VkSDK::Config
