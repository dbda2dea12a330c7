// RewardedAd: a full-screen ad with a count-down; watched to its end it calls the earned-reward
// call-back given to Show and then closes. Closed early, it grants nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_value.h"
#include "platform/services/ads/full_screen_ad.h"

namespace AdNetwork {

class RewardedAd : public FullScreenAd {
public:
    // As InterstitialAd::Load.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done);
    // `onEarned` runs on the delivery thread when the count-down has run out.
    virtual void Show(std::function<void(const Reward&)> onEarned) = 0;
};

}  // namespace AdNetwork
