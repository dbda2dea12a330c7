// SDKImp: the game's remote-configuration hook.
#include "sdk/core/sdk_imp.h"

#include "platform/core/log.h"
#include "sdk/analytics/fire_base_remote_config.h"

// Asks for the value with no default and turns a missing one into empty text, so the line is
// logged either way.
void SDKImp::FetchRemoteConfigSuccess(VkSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) {
    Log::Info("FetchRemoteConfig Key: " + fireBaseRemoteConfig.GetValue("Key", std::nullopt).value_or(""));
}
