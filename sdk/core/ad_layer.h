// IAdLayer: the ad layer as the SDK starts and reaches it (namespace VkSDK): its start-up, its
// five managers (any of which may be missing), the consent state and dialog, and the
// non-personalised switch. The ad layer implements it; app/ registers a provider that returns
// the live ad layer (its AdMgr). Without a provider the SDK runs without advertisements: the
// start-up logs and skips the ad layer, banners do nothing, interstitial callers continue at
// once and rewards never come. Main thread only; a returned pointer is valid for the call.
#pragma once

#include <functional>
#include <memory>

#include "sdk/core/ad_managers.h"

namespace VkSDK {

namespace Config {
class SDKConfig;
}

class IAdLayer {
public:
    virtual ~IAdLayer() = default;

    // Builds the managers, asks the consent questions and starts the ad network.
    virtual void Init(std::shared_ptr<Config::SDKConfig> sdkConfig) = 0;

    virtual Ad::IBannerManager* BannerManager() = 0;
    virtual Ad::IBannerManager* BannerManager_2() = 0;
    virtual Ad::IInterstitialManager* InterstitialManager() = 0;
    virtual Ad::IRewardManager* RewardManager() = 0;
    virtual Ad::IAppOpenManager* AppOpenManager() = 0;

    // The user may be in the EEA.
    virtual bool IsEU() = 0;
    virtual void SetIsEUAccpetPersonalizedAds(bool accepted) = 0;
    // Non-personalised requests on every manager from each unit's next request on.
    virtual void SetNpa(bool isNpa) = 0;
    // Opens the consent dialog; `gdprAction(answer)` runs when it closes.
    virtual void ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) = 0;
    // Opens the terms-of-service dialog (the SDK's test panel); a layer without one does nothing.
    virtual void ShowTermsService() {}
};

// Returns the live ad layer, or nullptr.
using AdLayerProvider = std::function<IAdLayer*()>;

// app/ registers the ad layer once at start-up; an empty provider removes it.
void SetAdLayerProvider(AdLayerProvider provider);
bool HasAdLayer();
// The live ad layer (made by the provider on first use), or nullptr without a provider.
IAdLayer* CurrentAdLayer();

}  // namespace VkSDK
