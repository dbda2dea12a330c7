// AdObject: what every ad object an ad network hands out (interstitial, rewarded and app-open
// ads, banner views) offers. Like a native ad object it lives until Destroy is called: a network
// counts every object created and not yet destroyed, so one dropped without Destroy is a leak.
// After Destroy no call-back of the object runs. Safe to use from any thread; event call-backs
// run on the network's delivery thread.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/ads/ad_format.h"

namespace AdNetwork {

class AdObject {
public:
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    virtual uint64_t Id() const = 0;
    virtual AdFormat Format() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    // Text form of the response that delivered the ad (for logs).
    virtual std::string ResponseInfo() const = 0;
    // Releases the object: pending call-backs are dropped, a full-screen ad on screen is taken
    // down silently, and the network stops counting it. Repeated calls do nothing.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

protected:
    AdObject() = default;
};

}  // namespace AdNetwork
