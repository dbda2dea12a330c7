// The simulated network's engine service: clock, delivery, application pause and the frame hold.
#include "platform/services/ads/simulated/network_service.h"

#include "platform/services/ads/simulated/simulated_ads.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace SimAds {

// Connects the simulated network to the world's frames and to the ad interface. A load is planned
// at once, and its answer is scheduled as a call-back that builds the ad object when it fills.
// Ordinary and held frames share one sequence: sync the pause, advance the clock, deliver
// call-backs, sync again. paused_ holds what the world was last told, and SyncPause alone changes
// it. A null network is replaced by a pumped one with default settings, so the other methods use
// network_ without checking it.
NetworkService::NetworkService(std::shared_ptr<Network> network) : network_(std::move(network)) {
    if (!network_) network_ = Network::Create(NetworkSettings::Defaults(), DeliveryMode::Pumped);
}

std::unique_ptr<NetworkService> NetworkService::FromSettingsFile(DeliveryMode mode, const std::string& path) {
    return std::make_unique<NetworkService>(Network::Create(NetworkSettings::LoadFile(path), mode));
}

void NetworkService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    network_->Initialize(std::move(onComplete));
}

// The outcome is fixed when the load is requested, not when it is delivered. The call-back holds
// the network weakly, so a waiting load does not keep the network alive, and if the network has
// gone by then `done` is not called.
template <class T, class Make>
void NetworkService::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          FullScreenAd::LoadCallback<T> done, Make make) {
    Network::LoadPlan plan = network_->PlanLoad(format, adUnitId, request);
    // Nothing is scheduled in this case, so `done` is dropped without ever being called.
    if (plan.outcome == LoadOutcome::NeverAnswers) return;
    std::weak_ptr<Network> weak = network_;
    network_->Schedule(plan.delay, 0, false, [weak, format, plan, make = std::move(make), done = std::move(done)] {
        auto n = weak.lock();
        // Leaving early on an empty `done` also avoids registering an ad object that nobody would
        // receive or destroy.
        if (!n || !done) return;
        switch (plan.outcome) {
            case LoadOutcome::Fill:
                done(make(weak, n->RegisterObject(format)), std::nullopt);
                break;
            case LoadOutcome::Nothing:
                done(nullptr, std::nullopt);
                break;
            // NoFill and Error end here, both with the error the plan carries.
            default:
                done(nullptr, plan.error);
                break;
        }
    });
}

void NetworkService::LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                      FullScreenAd::LoadCallback<InterstitialAd> done) {
    // The unit id is captured by value because the builder runs after this call has returned, when
    // the caller's string may be gone.
    Load(AdFormat::Interstitial, adUnitId, request, std::move(done), [adUnitId](std::weak_ptr<Network> n, uint64_t id) {
        return std::make_shared<SimulatedInterstitialAd>(std::move(n), id, adUnitId);
    });
}

void NetworkService::LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                                  FullScreenAd::LoadCallback<RewardedAd> done) {
    Load(AdFormat::Rewarded, adUnitId, request, std::move(done), [adUnitId](std::weak_ptr<Network> n, uint64_t id) {
        return std::make_shared<SimulatedRewardedAd>(std::move(n), id, adUnitId);
    });
}

void NetworkService::LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                                 FullScreenAd::LoadCallback<AppOpenAd> done) {
    Load(AdFormat::AppOpen, adUnitId, request, std::move(done),
         [adUnitId, orientation](std::weak_ptr<Network> n, uint64_t id) {
             return std::make_shared<SimulatedAppOpenAd>(std::move(n), id, adUnitId, orientation);
         });
}

std::shared_ptr<BannerView> NetworkService::CreateBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
    auto view = std::make_shared<SimulatedBanner>(network_, network_->RegisterObject(AdFormat::Banner), adUnitId, size,
                                                  position);
    network_->RegisterBanner(view);
    return view;
}

// The first sync catches an ad that opened or closed since the last frame. The second catches one
// that the call-backs just delivered opened or closed, so the world hears of it in this same
// frame.
void NetworkService::OnPlatformEvents(World& world) {
    SyncPause(world);
    network_->AdvanceClock(world.Time().realtime);
    Deliver();
    SyncPause(world);
}

void NetworkService::Deliver() {
    // In pumped mode with autoPump_ off, neither branch runs and the call-backs wait for an
    // explicit Pump.
    if (network_->Mode() == DeliveryMode::Pumped && autoPump_) network_->Pump();
    else if (network_->Mode() == DeliveryMode::Worker) network_->DeliverDue();  // waits only in lockstep
}

void NetworkService::OnRender(World& world) {
    if (presenter_) presenter_->WorldFrame(world, network_->Banners());
}

// Either half covers a gap in the other: an ad can be up before SyncPause has set paused_, and
// paused_ stays true after the ad closes until the world has been told.
bool NetworkService::HoldsGameFrames() const { return paused_ || network_->IsFullScreenShowing(); }

void NetworkService::OnHeldFrame(World& world, double /*realSeconds*/) {
    SyncPause(world);
    network_->AdvanceClock(world.Time().realtime);
    Deliver();
    if (presenter_) {
        // Read after delivery, so an ad that a call-back has just closed is not drawn again. If
        // the presenter closes the ad through the network, the sync below can end the hold in this
        // same turn.
        PresentationState state = network_->Presentation();
        if (state.active) presenter_->HeldFrame(world, state, *network_);
    }
    SyncPause(world);
}

// Acts only on a change, so each pause or resume is announced once. paused_ is updated before the
// world is told, so a behaviour reacting to the resume already sees it cleared. The presenter's
// Released comes last, after the world has resumed.
void NetworkService::SyncPause(World& world) {
    bool showing = network_->IsFullScreenShowing();
    if (showing == paused_) return;
    paused_ = showing;
    world.SetApplicationPaused(showing);
    if (!showing && presenter_) presenter_->Released(world);
}

}  // namespace SimAds
