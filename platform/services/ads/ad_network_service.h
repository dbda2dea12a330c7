// AdNetworkService: the outside ad network as the ad layer sees it: its start-up, whose
// completion arrives later on the network's own thread, the loads of the three full-screen
// formats, whose completions arrive there too, and banner views. A world holds at most one;
// the ad layer reaches it through MobileAds (or World::GetService<AdNetworkService>()). Calls
// on the main thread; the objects it hands out may be used from any thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine_service.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/app_open_ad.h"
#include "platform/services/ads/banner_view.h"
#include "platform/services/ads/interstitial_ad.h"
#include "platform/services/ads/rewarded_ad.h"

namespace AdNetwork {

struct InitializationStatus {
    bool ready = true;
    std::string description;
};

class AdNetworkService : public EngineService {
public:
    const char* ServiceName() const override { return "ad network"; }

    // Starts the network; `onComplete` runs once, later, on the network's thread (at once when
    // it has started already); a network that never starts never calls it.
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    // Each completion runs once, on the network's thread, unless the network never answers.
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  FullScreenAd::LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              FullScreenAd::LoadCallback<RewardedAd> done) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                             FullScreenAd::LoadCallback<AppOpenAd> done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
};

}  // namespace AdNetwork
