// MobileAds: the entry game code uses to reach the ad network of the current world (its
// AdNetworkService). Without a world or a network every call is a neutral no-op: Initialize
// never completes, loads fail at once and banner views load nothing. Main thread.
#pragma once

#include <functional>

#include "platform/services/ads/ad_network_service.h"

namespace AdNetwork {

class MobileAds {
public:
    static AdNetworkService* Current();
    // Starts the network; the completion runs on the network's delivery thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

}  // namespace AdNetwork
