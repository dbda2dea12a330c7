// The rewarded slots' units.
#include "ads/reward_manager.h"

#include "ads/reward.h"
#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"

namespace VkSDK::Ad {

// Builds the single rewarded unit of a slot and hands it to the base manager. The public
// constructors only choose slot 1 or 2; the protected one looks up that slot's ad unit id, has the
// unit created through a callback and adds it.
RewardManager::RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : RewardManager(isLoadedShow, isLoadAdAtClose, isNpa, 1) {}

RewardManager2::RewardManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : RewardManager(isLoadedShow, isLoadAdAtClose, isNpa, 2) {}

RewardManager::RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa, int slot)
    : RewardManagerBase(isLoadedShow, isLoadAdAtClose) {
    std::vector<std::shared_ptr<IAd>> units;
    // The callback leaves its last two arguments unnamed because a Reward needs only the id, the
    // ad unit id and isNpa.
    CreateAds(units, {VkSDK::Config::SDKConfig::Instance()->RewardedAdID(slot)}, {}, {},
              [isNpa](int id, const std::string& adUnitId, auto, auto) -> std::shared_ptr<IAd> {
                  Log::Info("AD: Reward, AdId:" + std::to_string(id) + ", AdUnitId: " + adUnitId);
                  return std::make_shared<Reward>(id, adUnitId, isNpa);
              });
    AddAds(units);
}

}  // namespace VkSDK::Ad
