// BannerView: a banner strip of a size at a screen position. Create it, subscribe its events,
// LoadAd, Show and Hide it; Destroy it before making a new one. Its events run on the network's
// delivery thread. A new view shows itself once loaded, as phones do.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/ad_object.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_value.h"
#include "platform/services/ads/banner_geometry.h"

namespace AdNetwork {

struct BannerViewEvents {
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdValue&)> onAdPaid;
};

class BannerView : public AdObject {
public:
    // A view on the current world's ad network; without one, every load fails at once.
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);

    virtual void SetEvents(BannerViewEvents events) = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual AdSize Size() const = 0;
    virtual AdPosition Position() const = 0;
};

}  // namespace AdNetwork
