// FullScreenAd: what interstitial, rewarded and app-open ads share: the ready check, the six
// events (paid, impression, click, opened, closed, failed to show) and the show itself, which
// puts the ad on screen through the network. An ad object is shown at most once. Event
// call-backs run on the network's delivery thread, never under a lock.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/services/ads/ad_error.h"
#include "platform/services/ads/ad_object.h"
#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/ad_value.h"

namespace SimAds {

struct FullScreenAdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;
};

class FullScreenAd : public AdObject, public std::enable_shared_from_this<FullScreenAd> {
public:
    // Replaces the subscribed events.
    void SetEvents(FullScreenAdEvents events);
    // True while the ad was loaded, not yet shown and not destroyed.
    bool CanShowAd() const;
    // True while this ad is the one on screen.
    bool IsOnScreen() const;

    // Completion of a load: the ad, or an error, or (rarely) neither.
    template <class T>
    using LoadCallback = std::function<void(std::shared_ptr<T> ad, std::optional<AdError> error)>;

protected:
    using AdObject::AdObject;
    void ShowWithReward(std::function<void(const Reward&)> onReward);
    // Loads a T (constructed from network, id, unit id and `extra`) through the current network.
    template <class T, class... Extra>
    static void LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback<T> done,
                       Extra... extra);
    // Loads through the current network: `make` builds the ad object when the load fills.
    static void LoadThrough(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                            std::function<std::shared_ptr<FullScreenAd>(std::weak_ptr<Network>, uint64_t)> make,
                            std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done);

private:
    friend class Network;
    void MarkShown();
    bool WasShown() const;
    template <class Handler, class... Args>
    void Fire(Handler FullScreenAdEvents::*member, const Args&... args);
    void FirePaid(const AdValue& value);
    void FireImpression();
    void FireClicked();
    void FireOpened();
    void FireClosed();
    void FireFailed(const AdError& error);

    FullScreenAdEvents events_;
    bool shown_ = false;
};

}  // namespace SimAds
