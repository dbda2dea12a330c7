// The banner slots' units.
#include "ads/banner_manager.h"

#include "ads/banner.h"
#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"

namespace VkSDK::Ad {

// Builds the units of both banner slots. Each constructor reads its own configured id and hands it
// to the shared BuildUnits, which creates the Banner objects through a factory and registers them
// with AddAds.
BannerManager::BannerManager(bool isLoadedShow, VkSDK::Config::AdBannerSize size,
                             VkSDK::Config::AdBannerPosition position, bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {
    BuildUnits(VkSDK::Config::SDKConfig::Instance()->BannerID(1), size, position, isNpa);
}

// Goes through the protected constructor, which builds nothing; the public one would also add
// units for the first slot's BannerID(1) to this slot.
BannerManager2::BannerManager2(bool isLoadedShow, VkSDK::Config::AdBannerSize size,
                               VkSDK::Config::AdBannerPosition position, bool isLoadAdAtClose, bool isNpa)
    : BannerManager(isLoadedShow, isLoadAdAtClose) {
    BuildUnits(VkSDK::Config::SDKConfig::Instance()->BannerID2(1), size, position, isNpa);
}

void BannerManager::BuildUnits(const std::string& configuredId, VkSDK::Config::AdBannerSize size,
                               VkSDK::Config::AdBannerPosition position, bool isNpa) {
    std::vector<std::shared_ptr<IAd>> units;
    // The factory receives size and position as parameters and captures only isNpa, by value.
    CreateAds(units, {configuredId}, size, position,
              [isNpa](int id, const std::string& adUnitId, VkSDK::Config::AdBannerSize s,
                      VkSDK::Config::AdBannerPosition p) -> std::shared_ptr<IAd> {
                  Log::Info("AD: Banner, AdId:" + std::to_string(id) + ", AdUnitId: " + adUnitId);
                  return std::make_shared<Banner>(id, adUnitId, isNpa, s, p);
              });
    AddAds(units);
}

}  // namespace VkSDK::Ad
