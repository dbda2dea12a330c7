// Ad object life: registration with the network and Destroy.
#include "platform/services/ads/ad_object.h"

#include "platform/core/log.h"
#include "platform/services/ads/ad_network.h"

namespace SimAds {

AdObject::AdObject(std::weak_ptr<Network> network, uint64_t id, AdFormat format, std::string adUnitId)
    : network_(std::move(network)), id_(id), format_(format), adUnitId_(std::move(adUnitId)) {}

AdObject::~AdObject() {
    bool destroyed;
    {
        std::lock_guard lock(mutex_);
        destroyed = destroyed_;
    }
    // A native ad object released without Destroy keeps its resources: the network goes on
    // counting it, and the leak is reported here once.
    if (!destroyed && !network_.expired())
        Log::Warning("SimAds: " + std::string(AdFormatName(format_)) + " ad object " + std::to_string(id_) +
                     " was released without Destroy");
}

std::string AdObject::ResponseInfo() const {
    return "{ResponseId: sim-" + std::to_string(id_) + ", Adapter: SimulatedNetwork, AdUnit: " + adUnitId_ + "}";
}

void AdObject::Destroy() {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
    }
    if (auto n = network_.lock()) {
        n->DropPresentation(id_);
        n->ForgetObject(id_);
    }
}

bool AdObject::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

}  // namespace SimAds
