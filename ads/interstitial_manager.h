// InterstitialManager and InterstitialManager2: the interstitial slots (namespace VkSDK::Ad),
// one Interstitial unit each from InterstitialAdID1 (unit ids 0, 2, ...) or InterstitialAdID2
// (unit ids 1, 3, ...). The ad layer creates the first only.
#pragma once

#include "ads/interstitial_manager_base.h"

namespace VkSDK::Ad {

class InterstitialManager : public InterstitialManagerBase {
public:
    InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);

protected:
    InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa, int slot);
};

class InterstitialManager2 : public InterstitialManager {
public:
    InterstitialManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);
};

}  // namespace VkSDK::Ad
