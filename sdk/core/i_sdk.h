// ISDK: the call-back object the game hands to SDKMgr::InitSDK (namespace VkSDK). Its one
// operation runs on the main thread after a successful remote-configuration fetch.
#pragma once

namespace VkSDK {

namespace RemoteConfig {
class FireBaseRemoteConfig;
}

class ISDK {
public:
    virtual ~ISDK() = default;
    virtual void FetchRemoteConfigSuccess(RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) = 0;
};

}  // namespace VkSDK
