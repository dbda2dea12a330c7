// BannerManagerBase: the format base of the banner slots (namespace VkSDK::Ad): 30-second request
// cool-down, loader gaps {30, 30, 60}, and ShowBanner. A banner slot has no caller handler: the
// states of its units reach nobody outside the manager.
#pragma once

#include "ads/ad_manager_base.h"

namespace VkSDK::Ad {

class BannerManagerBase : public AdManagerBase, public IBannerManager {
public:
    BannerManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
    void ShowBanner(const std::string& adPos, bool isNoFillShowSelfAd) override;
};

}  // namespace VkSDK::Ad
