// Banner views: creation on the current network, loading, showing and hiding.
#include "platform/services/ads/banner_view.h"

#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/mobile_ads.h"

namespace SimAds {

// Keeps a banner's load and visibility state under mutex_ and reports load results through its
// events. LoadAd asks the network for a plan, then schedules a delivery that updates the state and
// fires the matching event. Show and Hide only flip a flag, and State gives a snapshot of it all.
BannerView::BannerView(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, AdSize size,
                       AdPosition position)
    : AdObject(std::move(network), id, AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto network = MobileAds::Current();
    // The empty network pointer sends every later LoadAd down its failure branch, so callers still
    // get a usable view instead of null.
    if (!network) return std::make_shared<BannerView>(std::weak_ptr<Network>{}, 0, adUnitId, size, position);
    auto view =
        std::make_shared<BannerView>(network, network->RegisterObject(AdFormat::Banner), adUnitId, size, position);
    network->RegisterBanner(view);
    return view;
}

void BannerView::SetEvents(BannerViewEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

void BannerView::LoadAd(const AdRequest& request) {
    auto network = LockNetwork();
    if (!network) {
        // This fires on the caller's thread, before LoadAd returns.
        FireLoadFailed({AdError::kInternalError, "sim.ads", "The ad network is not running."});
        return;
    }
    uint64_t serial;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // The serial lets the latest load win: if one load takes 4 and a second takes 5, the
        // delivery for 4 finds 5 stored and ends without touching the state or firing an event.
        serial = ++loadSerial_;
        loaded_ = false;
    }
    Network::LoadPlan plan = network->PlanLoad(AdFormat::Banner, AdUnitId(), request);
    if (plan.outcome == LoadOutcome::NeverAnswers) return;
    // A weak pointer keeps a pending delivery from prolonging the view's life.
    std::weak_ptr<BannerView> self = shared_from_this();
    network->Schedule(plan.delay, Id(), false, [self, serial, plan] {
        auto view = self.lock();
        if (!view) return;
        {
            std::lock_guard lock(view->mutex_);
            if (view->loadSerial_ != serial) return;  // a newer load replaced this one
            view->loaded_ = plan.outcome == LoadOutcome::Fill;
        }
        // The lock has been released by now because both Fire methods take it again.
        if (plan.outcome == LoadOutcome::Fill) view->FireLoaded();
        else
            view->FireLoadFailed(plan.outcome == LoadOutcome::Nothing
                                     ? AdError{AdError::kInternalError, "sim.ads", "Empty response."}
                                     : plan.error);
    });
}

void BannerView::Show() {
    std::lock_guard lock(mutex_);
    visible_ = true;
}

void BannerView::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

bool BannerView::IsVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool BannerView::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

// Destroy leaves loaded_ and visible_ as they were, so both are masked here; one lock over the
// whole copy keeps the fields consistent.
BannerState BannerView::State() const {
    std::lock_guard lock(mutex_);
    BannerState s;
    s.id = Id();
    s.adUnitId = AdUnitId();
    s.size = size_;
    s.position = position_;
    s.loaded = loaded_ && !destroyed_;
    s.visible = visible_ && !destroyed_;
    return s;
}

void BannerView::FireLoaded() {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // Running a copy outside the lock lets the handler call back into the view, for example to
        // LoadAd or SetEvents, which lock the same mutex.
        handler = events_.onBannerAdLoaded;
    }
    if (handler) handler();
}

void BannerView::FireLoadFailed(const AdError& error) {
    std::function<void(const AdError&)> handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        handler = events_.onBannerAdLoadFailed;
    }
    if (handler) handler(error);
}

}  // namespace SimAds
