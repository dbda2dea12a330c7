// AppOpenManager: the app-open slot (no namespace, as the game names it): one AppOpen unit from
// OpenAdID1 (unit ids 0, 2, ...), loader gaps {20, 30, 30, 30, 30, 60}, no request cool-down,
// and ShowOpenAd, whose unit states reach nobody outside the manager.
#pragma once

#include "ads/ad_manager_base.h"

class AppOpenManager : public VkSDK::Ad::AdManagerBase, public VkSDK::Ad::IAppOpenManager {
public:
    AppOpenManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
    void ShowOpenAd(const std::string& adPos) override;
};
