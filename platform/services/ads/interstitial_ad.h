// InterstitialAd: a full-screen ad the player closes with its close button (or that closes
// after the time the settings give it). Load it, check CanShowAd, Show, and Destroy it when done.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/full_screen_ad.h"

namespace SimAds {

class InterstitialAd : public FullScreenAd {
public:
    // The completion runs on the delivery thread (with an error at once when no network runs).
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
    void Show() { ShowWithReward(nullptr); }

    InterstitialAd(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId)
        : FullScreenAd(std::move(network), id, AdFormat::Interstitial, std::move(adUnitId)) {}
};

}  // namespace SimAds
