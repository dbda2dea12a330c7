// FullScreenAd: what interstitial, rewarded and app-open ads share: the ready check, the six
// events (paid, impression, click, opened, closed, failed to show) and whether the ad is the one
// on screen. An ad object is shown at most once. Event call-backs run on the network's delivery
// thread, never under a lock of the network.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/ad_object.h"
#include "platform/services/ads/ad_value.h"

namespace AdNetwork {

struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;
};

class FullScreenAd : public AdObject {
public:
    // Replaces the subscribed events.
    virtual void SetEvents(FullScreenAdEvents events) = 0;
    // True while the ad was loaded, not yet shown and not destroyed.
    virtual bool CanShowAd() const = 0;
    // True while this ad is the one on screen.
    virtual bool IsOnScreen() const = 0;

    // Completion of a load: the ad, or an error, or (rarely) neither.
    template <class T>
    using LoadCallback = std::function<void(std::shared_ptr<T> ad, std::optional<AdError> error)>;
};

}  // namespace AdNetwork
