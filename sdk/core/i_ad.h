// IAd: one ad unit as its manager reaches it (namespace VkSDK::Ad): a network unit wrapping
// one ad object of the ad network, or a cross-promotion unit. The ad layer implements it; the
// SDK facade only hides and re-shows the banner an interstitial covers. Units are owned by
// their manager (shared pointers) and live for the process; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/core/ad_state.h"
#include "sdk/core/ad_type.h"

namespace VkSDK::Ad {

class IAd;
// Receives every state a unit reports, with the unit itself (valid for the call).
using AdStateHandler = std::function<void(VkSDK::Ad::AdState, IAd*)>;

class IAd {
public:
    virtual ~IAd() = default;

    virtual int Id() const = 0;
    virtual VkSDK::Ad::ADType ADType() const = 0;
    virtual const std::string& AdUnitId() const = 0;
    // Request non-personalised advertisements from the next request on.
    virtual bool IsNpa() const = 0;
    virtual void SetIsNpa(bool isNpa) = 0;
    // The fall-back unit requested when this one fails; empty when there is none.
    virtual std::shared_ptr<IAd> NextAd() const = 0;
    virtual void SetNextAd(std::shared_ptr<IAd> next) = 0;
    // The last state the unit reported, and its load status.
    virtual VkSDK::Ad::AdState AdState() const = 0;
    virtual void SetAdState(VkSDK::Ad::AdState state) = 0;
    virtual VkSDK::Ad::AdState AdLoadState() const = 0;
    virtual void SetAdLoadState(VkSDK::Ad::AdState state) = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsLoadedFromAdInstance() const = 0;
    // The placement of the last show ("None" before any).
    virtual const std::string& AdPos() const = 0;
    virtual bool IsSelfAd() const = 0;

    // Starts a request; every later state goes to `handler`.
    virtual void RequestAd(AdStateHandler handler) = 0;
    virtual void Show(const std::string& adPos) = 0;
    virtual void Hide() = 0;
};

}  // namespace VkSDK::Ad
