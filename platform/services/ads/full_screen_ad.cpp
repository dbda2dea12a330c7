// Full-screen ads: loading through the current network, events and showing.
#include "platform/services/ads/full_screen_ad.h"

#include "platform/services/ads/ad_network.h"
#include "platform/services/ads/app_open_ad.h"
#include "platform/services/ads/interstitial_ad.h"
#include "platform/services/ads/mobile_ads.h"
#include "platform/services/ads/rewarded_ad.h"

namespace SimAds {
namespace {

// Loads, shows and reports events for the three full-screen ad formats. Each format's Load goes
// through LoadAs, which supplies the typed construction and callback, to LoadThrough, which plans
// the load and schedules its delivery on the current network. The ad object is made only when a
// fill is delivered. Showing is handed to the network, and the Fire methods pass events to the
// handlers given to SetEvents.
AdError NoNetworkError() { return {AdError::kInternalError, "sim.ads", "The ad network is not running."}; }

}  // namespace

void FullScreenAd::SetEvents(FullScreenAdEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// An ad is good for one showing: after MarkShown this stays false, even once the ad has left the
// screen.
bool FullScreenAd::CanShowAd() const {
    std::lock_guard lock(mutex_);
    return !destroyed_ && !shown_;
}

bool FullScreenAd::IsOnScreen() const {
    auto network = LockNetwork();
    return network && network->Presentation().adId == Id();
}

void FullScreenAd::MarkShown() {
    std::lock_guard lock(mutex_);
    shown_ = true;
}

bool FullScreenAd::WasShown() const {
    std::lock_guard lock(mutex_);
    return shown_;
}

// Each event copies its handler under the lock and runs it outside, unless destroyed.
template <class Handler, class... Args>
void FullScreenAd::Fire(Handler FullScreenAdEvents::*member, const Args&... args) {
    // The copy lets a handler call SetEvents, CanShowAd or Destroy on the same ad, all of which
    // take mutex_.
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (destroyed_) return;
        handler = events_.*member;
    }
    if (handler) handler(args...);
}

void FullScreenAd::FirePaid(const AdValue& value) { Fire(&FullScreenAdEvents::onPaid, value); }
void FullScreenAd::FireImpression() { Fire(&FullScreenAdEvents::onImpressionRecorded); }
void FullScreenAd::FireClicked() { Fire(&FullScreenAdEvents::onClicked); }
void FullScreenAd::FireOpened() { Fire(&FullScreenAdEvents::onFullScreenContentOpened); }
void FullScreenAd::FireClosed() { Fire(&FullScreenAdEvents::onFullScreenContentClosed); }
void FullScreenAd::FireFailed(const AdError& error) { Fire(&FullScreenAdEvents::onFullScreenContentFailed, error); }

// The ad must be owned by a shared_ptr, as those made in LoadAs are, because the network receives
// shared ownership. Without a network the failure event fires before this returns and onReward is
// dropped.
void FullScreenAd::ShowWithReward(std::function<void(const Reward&)> onReward) {
    auto network = LockNetwork();
    if (!network) {
        FireFailed({AdError::kAppNotInForeground, "sim.ads", "The ad network is not running."});
        return;
    }
    network->Show(shared_from_this(), std::move(onReward));
}

// Holds the load logic common to all formats, with the concrete type hidden behind `make`. `done`
// receives an ad without an error, an error without an ad, or neither when the response was empty,
// so callers must check the ad even if no error came. With no current network it runs at once on
// the caller's thread; if the plan never answers, it does not run.
void FullScreenAd::LoadThrough(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                               std::function<std::shared_ptr<FullScreenAd>(std::weak_ptr<Network>, uint64_t)> make,
                               std::function<void(std::shared_ptr<FullScreenAd>, std::optional<AdError>)> done) {
    auto network = MobileAds::Current();
    if (!network) {
        if (done) done(nullptr, NoNetworkError());
        return;
    }
    Network::LoadPlan plan = network->PlanLoad(format, adUnitId, request);
    if (plan.outcome == LoadOutcome::NeverAnswers) return;
    // The delivery must not keep the network alive; if the network has gone by then, `done` is not
    // called.
    std::weak_ptr<Network> weak = network;
    // No ad exists yet, so 0 stands where a banner load passes its own id.
    network->Schedule(plan.delay, 0, false, [weak, format, plan, make = std::move(make), done = std::move(done)] {
        auto n = weak.lock();
        if (!n || !done) return;
        switch (plan.outcome) {
            case LoadOutcome::Fill:
                // The id is registered at delivery, so a load that brings no ad adds nothing to
                // the network's count.
                done(make(weak, n->RegisterObject(format)), std::nullopt);
                break;
            case LoadOutcome::Nothing:
                done(nullptr, std::nullopt);
                break;
            default:
                done(nullptr, plan.error);
                break;
        }
    });
}

// `extra` is copied into the maker and passed as T's last constructor arguments, after the
// network, id and ad unit.
template <class T, class... Extra>
void FullScreenAd::LoadAs(AdFormat format, const std::string& adUnitId, const AdRequest& request, LoadCallback<T> done,
                          Extra... extra) {
    LoadThrough(
        format, adUnitId, request,
        [adUnitId, extra...](std::weak_ptr<Network> n, uint64_t id) {
            return std::make_shared<T>(std::move(n), id, adUnitId, extra...);
        },
        [done = std::move(done)](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            // The static cast holds because the maker above creates a T, and a null ad stays null.
            // The caller's callback is tested here because LoadThrough sees only this wrapper,
            // which is never empty.
            if (done) done(std::static_pointer_cast<T>(ad), std::move(error));
        });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> done) {
    LoadAs<InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) {
    LoadAs<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) {
    // The orientation travels as the extra argument and reaches the AppOpenAd constructor when the
    // ad is delivered.
    LoadAs<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(done), orientation);
}

}  // namespace SimAds
