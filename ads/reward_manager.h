// RewardManager and RewardManager2: the rewarded slots (namespace VkSDK::Ad), one Reward unit
// each from RewardedAdID1 or RewardedAdID2 (unit ids 0, 1, ...). The ad layer creates the first
// only.
#pragma once

#include "ads/reward_manager_base.h"

namespace VkSDK::Ad {

class RewardManager : public RewardManagerBase {
public:
    RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);

protected:
    RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa, int slot);
};

class RewardManager2 : public RewardManager {
public:
    RewardManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

}  // namespace VkSDK::Ad
