// SelfAdsMgr: the cross-promotion manager's persistent component (namespace VkSDK::SelfAds).
// The SDK's start-up creates it through Instance and does not start it; this version holds
// no catalogue yet, so a delivered games list is noted in the log and otherwise ignored.
#pragma once

#include <optional>
#include <string>

#include "platform/core/behaviour.h"

namespace VkSDK::SelfAds {

class SelfAdsMgr : public Behaviour {
public:
    // The kept manager, else one found in the loaded scenes, else a new object "SelfAdsMgr"
    // kept across scene loads. nullptr only without a current world.
    static SelfAdsMgr* Instance();

    // Offers a games list delivered by remote configuration; an absent list does nothing.
    void HandleRemoteSelfGamesConfig(const std::optional<std::string>& remoteSelfGamesConfig);
};

}  // namespace VkSDK::SelfAds
