// SdkKeys: reading the keys file.
#include "sdk/config/sdk_keys.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/application.h"
#include "platform/core/json_document.h"
#include "platform/core/log.h"

namespace VkSDK::Config {

namespace {
// Reads the service keys once and hands out the same object afterwards. Get looks in the cache
// held here, loads the file on a miss and lets Parse turn its text into an SdkKeys; Parse itself
// touches no cache, so it can be called on its own. Failures never reach the caller as errors:
// they leave the keys concerned empty and write a log line.
std::optional<SdkKeys>& Cached() {
    static std::optional<SdkKeys> keys;
    return keys;
}
}  // namespace

SdkKeys SdkKeys::Parse(const std::string& text, const std::string& file) {
    SdkKeys keys;
    std::string error;
    const std::optional<nlohmann::json> parsed = ParseJsonDocument(text, error);
    // Valid JSON of another kind, such as an array, also ends here; the parser's error text is
    // added only when parsing itself failed.
    if (!parsed || !parsed->is_object()) {
        Log::Warning("VkSDK: " + file + " is not a JSON object" + (parsed ? "" : " (" + error + ")") +
                     "; every service key is empty");
        return keys;
    }
    const nlohmann::json& root = *parsed;
    // Both loops below use this table, so a new key needs a field and one row here. The pointers
    // write straight into the local result.
    const std::pair<const char*, std::string*> members[] = {{"MediationKey", &keys.mediationKey},
                                                            {"AttributionApiKey", &keys.attributionApiKey},
                                                            {"SocialAppId", &keys.socialAppId},
                                                            {"SocialClientToken", &keys.socialClientToken}};
    for (const auto& [name, out] : members) {
        // An absent member is no fault: its key stays empty without a warning.
        if (!root.contains(name)) continue;
        if (root[name].is_string()) *out = root[name].get<std::string>();
        else Log::Warning(std::string("VkSDK: ") + file + ": " + name + " is not a string; that key is empty");
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const bool known = std::any_of(std::begin(members), std::end(members),
                                       [&](const auto& member) { return it.key() == member.first; });
        if (!known) Log::Warning("VkSDK: " + file + ": " + ClipForLog(it.key()) + " is not a known key; ignored");
    }
    return keys;
}

const SdkKeys& SdkKeys::Get() {
    auto& cached = Cached();
    if (cached) return *cached;
    const std::string path = Application::StreamingAssetsPath() + "/" + FileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Info(std::string("VkSDK: no ") + FileName + "; every service key is empty");
        // Caching the empty result too means a missing file is looked for and logged once, not on
        // each call.
        cached = SdkKeys{};
        return *cached;
    }
    std::stringstream text;
    text << in.rdbuf();
    cached = Parse(text.str(), FileName);
    return *cached;
}

// Destroys the cached object, so references returned by Get earlier must not be used afterwards.
void SdkKeys::ResetProcessState() { Cached().reset(); }

}  // namespace VkSDK::Config
