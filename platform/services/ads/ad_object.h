// AdObject: the base of every ad object the simulated network hands out (interstitial, rewarded
// and app-open ads, banner views). Like a native ad object it lives until Destroy is called:
// the network counts every object that was created and not yet destroyed, so a caller that drops
// one without destroying it shows up as a leak. After Destroy no call-back of the object runs.
// Safe to use from any thread; event call-backs run on the network's delivery thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/ads/ad_format.h"

namespace SimAds {

class Network;

class AdObject {
public:
    virtual ~AdObject();
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    uint64_t Id() const { return id_; }
    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    // Text form of the response that delivered the ad (for logs).
    std::string ResponseInfo() const;

    // Releases the object: pending call-backs are dropped, a full-screen ad on screen is taken
    // down silently, and the network stops counting it. Repeated calls do nothing.
    void Destroy();
    bool IsDestroyed() const;

protected:
    AdObject(std::weak_ptr<Network> network, uint64_t id, AdFormat format, std::string adUnitId);
    std::shared_ptr<Network> LockNetwork() const { return network_.lock(); }

    mutable std::mutex mutex_;  // guards the derived class's state and call-backs
    bool destroyed_ = false;

private:
    std::weak_ptr<Network> network_;
    uint64_t id_;
    AdFormat format_;
    std::string adUnitId_;
};

}  // namespace SimAds
