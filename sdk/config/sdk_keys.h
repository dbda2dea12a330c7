// SdkKeys: the secret keys of the outside services (the mediation network's key, the
// attribution key, the social SDK's application id and client token). They are not built in:
// they are read once from "sdk_keys.json" among the streaming assets, which ships with empty
// values. No key is ever logged, only whether it is set. Main thread only.
#pragma once

#include <string>

namespace VkSDK::Config {

struct SdkKeys {
    std::string mediationKey;
    std::string attributionApiKey;
    std::string socialAppId;
    std::string socialClientToken;

    // The keys, read from the file on first use. A missing file gives empty keys with one info
    // line; a malformed file or a member that is not a string gives empty keys for it with one
    // warning that names the member.
    static const SdkKeys& Get();
    static SdkKeys Parse(const std::string& text, const std::string& file);
    // Forgets the keys read so far (tests).
    static void ResetProcessState();

    static constexpr const char* FileName = "sdk_keys.json";
};

}  // namespace VkSDK::Config
