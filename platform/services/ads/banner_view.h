// BannerView: a banner strip of a size at a screen position. Create it, subscribe its events,
// LoadAd, Show and Hide it; Destroy it before making a new one. Its events run on the network's
// delivery thread. The desktop presenter draws every loaded, visible banner.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/ad_object.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_screen_state.h"
#include "platform/services/ads/ad_value.h"
#include "platform/services/ads/banner_geometry.h"

namespace SimAds {

struct BannerViewEvents {
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdValue&)> onAdPaid;
};

class BannerView : public AdObject, public std::enable_shared_from_this<BannerView> {
public:
    // A view on the current network; without one, every load fails at once.
    static std::shared_ptr<BannerView> Create(const std::string& adUnitId, AdSize size, AdPosition position);

    void SetEvents(BannerViewEvents events);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    bool IsVisible() const;
    bool IsLoaded() const;
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    BannerState State() const;

    BannerView(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, AdSize size, AdPosition position);

private:
    void FireLoaded();
    void FireLoadFailed(const AdError& error);

    BannerViewEvents events_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;  // a new view shows itself once loaded, as phones do
    bool loaded_ = false;
    uint64_t loadSerial_ = 0;  // a newer LoadAd makes older answers stale
};

}  // namespace SimAds
