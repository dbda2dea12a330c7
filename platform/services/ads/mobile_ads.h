// MobileAds: the entry game code uses to reach the simulated network of the current world
// (its NetworkService). Without a world or a service every call is a neutral no-op: Initialize
// never completes and Current() is empty. Main thread.
#pragma once

#include <functional>
#include <memory>

#include "platform/services/ads/ad_network.h"

namespace SimAds {

class MobileAds {
public:
    static std::shared_ptr<Network> Current();
    // Starts the network; the completion runs on the network's delivery thread.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
};

}  // namespace SimAds
