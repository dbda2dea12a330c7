// SDKImp: the game's ISDK: after a successful remote-configuration fetch it logs the remote
// value "Key".
#pragma once

#include "sdk/core/i_sdk.h"

class SDKImp : public VkSDK::ISDK {
public:
    void FetchRemoteConfigSuccess(VkSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) override;
};
