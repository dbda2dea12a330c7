// The simulated ad network as tests set it up: NetworkPlan gives the few numbers the tests vary
// (the same for every ad format), quiet by default: a fixed seed, 2-second loads that always
// fill, no random failures; AddNetwork plugs a network with such settings into a test world.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/world.h"
#include "platform/services/ads/simulated/network_service.h"

namespace simads_test {

struct NetworkPlan {
    uint32_t seed = 7;
    float startDelaySeconds = 1;
    float closeButtonDelaySeconds = 1;
    // Every format:
    float loadDelaySeconds = 2;
    float loadDelayJitterSeconds = 0;
    float loadErrorRate = 0;
    float fillRate = 1;
    float showErrorRate = 0;
    // How long the full-screen formats stay up (app-open keeps its default).
    float interstitialSeconds = 5;
    float rewardedSeconds = 10;
};

inline SimAds::NetworkSettings Settings(const NetworkPlan& plan = {}) {
    SimAds::NetworkSettings s = SimAds::NetworkSettings::Defaults();
    s.seed = plan.seed;
    s.startDelaySeconds = plan.startDelaySeconds;
    s.closeButtonDelaySeconds = plan.closeButtonDelaySeconds;
    for (auto& f : s.formats) {
        f.loadDelaySeconds = plan.loadDelaySeconds;
        f.loadDelayJitterSeconds = plan.loadDelayJitterSeconds;
        f.loadErrorRate = plan.loadErrorRate;
        f.fillRate = plan.fillRate;
        f.showErrorRate = plan.showErrorRate;
    }
    s.For(SimAds::AdFormat::Interstitial).displaySeconds = plan.interstitialSeconds;
    s.For(SimAds::AdFormat::Rewarded).displaySeconds = plan.rewardedSeconds;
    return s;
}

// The service `world` now owns.
inline SimAds::NetworkService& AddNetwork(World& world, const SimAds::NetworkSettings& settings,
                                          SimAds::DeliveryMode mode) {
    EngineService* service =
        world.AddService(std::make_unique<SimAds::NetworkService>(SimAds::Network::Create(settings, mode)));
    return *static_cast<SimAds::NetworkService*>(service);
}

}  // namespace simads_test
