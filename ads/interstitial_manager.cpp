// The interstitial slots' units.
#include "ads/interstitial_manager.h"

#include "ads/interstitial.h"
#include "platform/core/log.h"
#include "sdk/config/sdk_config.h"

namespace VkSDK::Ad {

// Builds the interstitial unit of a slot and hands it to the manager base. Both public
// constructors forward to the protected one, whose slot number selects the configured ad unit id
// and offsets the unit's own id.
InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManager(isLoadedShow, isLoadAdAtClose, isNpa, 1) {}

InterstitialManager2::InterstitialManager2(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : InterstitialManager(isLoadedShow, isLoadAdAtClose, isNpa, 2) {}

// Slot 1 numbers its units 2i, slot 2 numbers them 2i + 1.
InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa, int slot)
    : InterstitialManagerBase(isLoadedShow, isLoadAdAtClose) {
    std::vector<std::shared_ptr<IAd>> units;
    CreateAds(units, {VkSDK::Config::SDKConfig::Instance()->InterstitialAdID(slot)}, {}, {},
              [isNpa, slot](int i, const std::string& adUnitId, auto, auto) -> std::shared_ptr<IAd> {
                  // For i = 0 the slots get 0 and 1, for i = 1 they get 2 and 3, so ids never
                  // collide between slots.
                  int id = 2 * i + (slot - 1);
                  Log::Info("AD: Interstitial, AdId:" + std::to_string(id) + ", AdUnitId: " + adUnitId);
                  // Shared ownership is required: the unit calls shared_from_this when it loads.
                  return std::make_shared<Interstitial>(id, adUnitId, isNpa);
              });
    AddAds(units);
}

}  // namespace VkSDK::Ad
