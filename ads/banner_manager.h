// BannerManager and BannerManager2: the two banner slots (namespace VkSDK::Ad), one Banner unit
// each, built from the configuration's BannerID1 and BannerID2_1 with the slot's size and
// position. A slot whose id is empty has no unit.
#pragma once

#include "ads/banner_manager_base.h"

namespace VkSDK::Ad {

class BannerManager : public BannerManagerBase {
public:
    BannerManager(bool isLoadedShow, VkSDK::Config::AdBannerSize size, VkSDK::Config::AdBannerPosition position,
                  bool isLoadAdAtClose, bool isNpa);

protected:
    // Builds the Banner units of the configured ids.
    void BuildUnits(const std::string& configuredId, VkSDK::Config::AdBannerSize size,
                    VkSDK::Config::AdBannerPosition position, bool isNpa);
    BannerManager(bool isLoadedShow, bool isLoadAdAtClose) : BannerManagerBase(isLoadedShow, isLoadAdAtClose) {}
};

class BannerManager2 : public BannerManager {
public:
    BannerManager2(bool isLoadedShow, VkSDK::Config::AdBannerSize size, VkSDK::Config::AdBannerPosition position,
                   bool isLoadAdAtClose, bool isNpa);
};

}  // namespace VkSDK::Ad
