// The simulated ad objects: registration and Destroy, the full-screen events and show, and
// banner views' loads, visibility and state.
#include "platform/services/ads/simulated/simulated_ads.h"

#include "platform/core/log.h"
#include "platform/services/ads/simulated/ad_network.h"

namespace SimAds {

// Keeps the state behind the ad objects and passes the network's events to the game's handlers.
// Each object guards its changing state with its own mutex and releases it before calling the
// network or a handler. The network is held weakly, so an object may outlive it and then reports
// failure to show or load through its events. Full-screen ads hand themselves to the network,
// which fires their events, while a banner view plans and schedules its own loads. Once destroyed_
// is set it is never cleared, and no further handler is started.
SimulatedObject::SimulatedObject(std::weak_ptr<Network> network, uint64_t id, AdFormat format, std::string adUnitId)
    : network_(std::move(network)), id_(id), format_(format), adUnitId_(std::move(adUnitId)) {}

// Once the network has gone there is nothing left that counts the object, so no leak is reported.
SimulatedObject::~SimulatedObject() {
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

std::string SimulatedObject::ResponseInfo() const {
    return "{ResponseId: sim-" + std::to_string(id_) + ", Adapter: SimulatedNetwork, AdUnit: " + adUnitId_ + "}";
}

// The flag is tested and set under one lock, so of several calls, even from different threads,
// only the first reaches the network.
void SimulatedObject::Destroy() {
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        destroyed_ = true;
    }
    // The mutex is released by now. It is not recursive, so holding it here would deadlock if the
    // network called back into this object.
    if (auto n = network_.lock()) {
        n->DropPresentation(id_);
        n->ForgetObject(id_);
    }
}

bool SimulatedObject::IsDestroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

void SimulatedFullScreenAd::SetEvents(FullScreenAdEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// An ad can be shown once: nothing resets shown_, so after MarkShown this stays false even when
// the ad has closed.
bool SimulatedFullScreenAd::CanShowAd() const {
    std::lock_guard lock(mutex_);
    return !destroyed_ && !shown_;
}

// Asks the network what is on screen now, because shown_ cannot tell an open ad from one already
// closed.
bool SimulatedFullScreenAd::IsOnScreen() const {
    auto network = LockNetwork();
    return network && network->Presentation().adId == Id();
}

void SimulatedFullScreenAd::MarkShown() {
    std::lock_guard lock(mutex_);
    shown_ = true;
}

bool SimulatedFullScreenAd::WasShown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

// Each event copies its handler under the lock and runs it outside, unless destroyed.
template <class Handler, class... Args>
void SimulatedFullScreenAd::Fire(Handler FullScreenAdEvents::*member, const Args&... args) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        // The pointer to member picks the handler, so one body serves all the events. Running a
        // copy outside the lock lets a handler call SetEvents or Destroy on its own ad. A Destroy
        // that arrives after the copy does not stop that one call.
        handler = events_.*member;
    }
    if (handler) handler(args...);
}

void SimulatedFullScreenAd::FirePaid(const AdValue& value) { Fire(&FullScreenAdEvents::onPaid, value); }
void SimulatedFullScreenAd::FireImpression() { Fire(&FullScreenAdEvents::onImpressionRecorded); }
void SimulatedFullScreenAd::FireClicked() { Fire(&FullScreenAdEvents::onClicked); }
void SimulatedFullScreenAd::FireOpened() { Fire(&FullScreenAdEvents::onFullScreenContentOpened); }
void SimulatedFullScreenAd::FireClosed() { Fire(&FullScreenAdEvents::onFullScreenContentClosed); }
void SimulatedFullScreenAd::FireFailed(const AdError& error) {
    Fire(&FullScreenAdEvents::onFullScreenContentFailed, error);
}

// Without a network the ad reports failure before this returns, and `onReward` is dropped
// uncalled. The ad is not marked as shown on that path.
void SimulatedFullScreenAd::ShowWithReward(std::function<void(const Reward&)> onReward) {
    auto network = LockNetwork();
    if (!network) {
        FireFailed({AdError::kAppNotInForeground, "sim.ads", "The ad network is not running."});
        return;
    }
    // shared_from_this requires the ad to be owned by a shared_ptr, as the ones NetworkService
    // makes are.
    network->Show(shared_from_this(), std::move(onReward));
}

SimulatedBannerView::SimulatedBannerView(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, AdSize size,
                                         AdPosition position)
    : SimulatedObject(std::move(network), id, AdFormat::Banner, std::move(adUnitId)),
      size_(size),
      position_(position) {}

void SimulatedBannerView::SetEvents(BannerViewEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// Each load takes a new serial, and an answer counts only if its serial is still the latest. If
// load 1 is due after 3 seconds and load 2 starts after 1, loadSerial_ is 2 when the first answer
// arrives, so that answer is discarded without an event.
void SimulatedBannerView::LoadAd(const AdRequest& request) {
    auto network = LockNetwork();
    if (!network) {
        FireLoadFailed({AdError::kInternalError, "sim.ads", "The ad network is not running."});
        return;
    }
    uint64_t serial;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        serial = ++loadSerial_;
        // The view counts as not loaded from the moment a refresh starts, even if it was showing
        // an ad before.
        loaded_ = false;
    }
    Network::LoadPlan plan = network->PlanLoad(AdFormat::Banner, AdUnitId(), request);
    // The serial has already moved on, so an earlier load still in flight is discarded too, and
    // the view stays unloaded until another LoadAd succeeds.
    if (plan.outcome == LoadOutcome::NeverAnswers) return;
    // Held weakly, so a waiting answer does not keep a released view alive.
    std::weak_ptr<SimulatedBannerView> self = shared_from_this();
    network->Schedule(plan.delay, Id(), false, [self, serial, plan] {
        auto view = self.lock();
        if (!view) return;
        {
            std::lock_guard lock(view->mutex_);
            if (view->loadSerial_ != serial) return;  // a newer load replaced this one
            view->loaded_ = plan.outcome == LoadOutcome::Fill;
        }
        // loaded_ is already set, so the handler sees the new state through IsLoaded. An empty
        // response is turned into an internal error, because the view's events offer only loaded
        // or failed.
        if (plan.outcome == LoadOutcome::Fill) view->FireLoaded();
        else
            view->FireLoadFailed(plan.outcome == LoadOutcome::Nothing
                                     ? AdError{AdError::kInternalError, "sim.ads", "Empty response."}
                                     : plan.error);
    });
}

// Only flips the flag and starts no load. It may be called before an ad has arrived, and the
// presenter finds the change in the next State.
void SimulatedBannerView::Show() {
    std::lock_guard lock(mutex_);
    visible_ = true;
}

void SimulatedBannerView::Hide() {
    std::lock_guard lock(mutex_);
    visible_ = false;
}

bool SimulatedBannerView::IsVisible() const {
    std::lock_guard lock(mutex_);
    return visible_;
}

bool SimulatedBannerView::IsLoaded() const {
    std::lock_guard lock(mutex_);
    return loaded_;
}

// Taken under one lock so that the flags belong together. Id and AdUnitId do not lock and can be
// called here, whereas IsVisible or IsLoaded would lock the same mutex twice. A destroyed view
// reports itself as neither loaded nor visible.
BannerState SimulatedBannerView::State() const {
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

void SimulatedBannerView::FireLoaded() {
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        handler = events_.onBannerAdLoaded;
    }
    if (handler) handler();
}

// When LoadAd finds no network it calls this directly, so the handler can run on the caller's
// thread before LoadAd returns.
void SimulatedBannerView::FireLoadFailed(const AdError& error) {
    std::function<void(const AdError&)> handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        handler = events_.onBannerAdLoadFailed;
    }
    if (handler) handler(error);
}

}  // namespace SimAds
