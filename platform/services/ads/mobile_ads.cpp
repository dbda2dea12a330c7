// MobileAds: the current world's simulated network.
#include "platform/services/ads/mobile_ads.h"

#include "platform/core/world.h"
#include "platform/services/ads/ad_network_service.h"

namespace SimAds {

std::shared_ptr<Network> MobileAds::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto* service = world->GetService<NetworkService>();
    return service ? service->SharedNetwork() : nullptr;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (auto network = Current()) network->Initialize(std::move(onComplete));
}

}  // namespace SimAds
