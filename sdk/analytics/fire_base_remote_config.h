// FireBaseRemoteConfig: the SDK's wrapper of the remote-configuration service (namespace
// VkSDK::RemoteConfig): fetch and activate the remote values, report the fetch result to one
// handler, read string values by key. Owned by FireBaseMgr; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/remote_config_service.h"

namespace VkSDK::RemoteConfig {

// Receives the service's last fetch status after a fetch has ended.
using RemoteConfigFetchCallBack = std::function<void(LastFetchStatus fetchStatus)>;

class FireBaseRemoteConfig {
public:
    // Starts a fetch that ignores the cache; the handler replaces any earlier one.
    void FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack);
    // The continuation of a fetch, on the main thread.
    void FetchComplete(FetchOutcome outcome);
    // The remote value of `key`, or `defaultValue` when it is missing or empty.
    std::optional<std::string> GetValue(const std::string& key, const std::optional<std::string>& defaultValue);

private:
    RemoteConfigFetchCallBack m_RemoteConfigFetchCallBack_;
    std::string m_Key_;
    // Lets a late service answer find out that this wrapper is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace VkSDK::RemoteConfig
