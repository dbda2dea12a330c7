// InterstitialAd: a full-screen ad the player closes with its close button. Load it, check
// CanShowAd, Show, and Destroy it when done.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/full_screen_ad.h"

namespace AdNetwork {

class InterstitialAd : public FullScreenAd {
public:
    // Loads through the current world's ad network; the completion runs on the network's
    // delivery thread (with an error at once when the world has no network).
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> done);
    virtual void Show() = 0;
};

}  // namespace AdNetwork
