// The ad objects the simulated network hands out: interstitial, rewarded and app-open ads and
// banner views, each an object of the ad network interface backed by the network's own state
// (registration, the Destroy that the network counts, events fired from its delivery thread).
// The network reaches them through SimulatedFullScreenAd and SimulatedBannerView; everyone
// else through the interface. Safe to use from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/services/ads/simulated/ad_screen_state.h"
#include "platform/services/ads/simulated/ad_types.h"

namespace SimAds {

class Network;

// What every simulated object keeps: its network, id, format and unit id, and whether it was
// destroyed. Released without Destroy, it reports the leak once.
class SimulatedObject {
public:
    SimulatedObject(std::weak_ptr<Network> network, uint64_t id, AdFormat format, std::string adUnitId);
    ~SimulatedObject();
    SimulatedObject(const SimulatedObject&) = delete;
    SimulatedObject& operator=(const SimulatedObject&) = delete;

    uint64_t Id() const { return id_; }
    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    std::string ResponseInfo() const;
    void Destroy();
    bool IsDestroyed() const;

protected:
    std::shared_ptr<Network> LockNetwork() const { return network_.lock(); }

    mutable std::mutex mutex_;  // guards the derived class's state and call-backs
    bool destroyed_ = false;

private:
    std::weak_ptr<Network> network_;
    uint64_t id_;
    AdFormat format_;
    std::string adUnitId_;
};

// The full-screen formats' shared state: events, the single show, and the event calls the
// network makes.
class SimulatedFullScreenAd : public SimulatedObject, public std::enable_shared_from_this<SimulatedFullScreenAd> {
public:
    using SimulatedObject::SimulatedObject;
    void SetEvents(FullScreenAdEvents events);
    bool CanShowAd() const;
    bool IsOnScreen() const;

    // Used by the network.
    void MarkShown();
    bool WasShown() const;
    void FirePaid(const AdValue& value);
    void FireImpression();
    void FireClicked();
    void FireOpened();
    void FireClosed();
    void FireFailed(const AdError& error);

protected:
    void ShowWithReward(std::function<void(const Reward&)> onReward);

private:
    template <class Handler, class... Args>
    void Fire(Handler FullScreenAdEvents::*member, const Args&... args);

    FullScreenAdEvents events_;
    bool shown_ = false;
};

// A banner view's state: events, visibility and the load in flight.
class SimulatedBannerView : public SimulatedObject, public std::enable_shared_from_this<SimulatedBannerView> {
public:
    SimulatedBannerView(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, AdSize size,
                        AdPosition position);
    void SetEvents(BannerViewEvents events);
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    bool IsVisible() const;
    bool IsLoaded() const;
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // What the presenter draws.
    BannerState State() const;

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

// An interface object over a simulated state: the interface's members answered by the state.
template <class Interface, class State>
class Simulated : public Interface, public State {
public:
    template <class... Args>
    explicit Simulated(Args&&... args) : State(std::forward<Args>(args)...) {}
    uint64_t Id() const override { return State::Id(); }
    AdFormat Format() const override { return State::Format(); }
    const std::string& AdUnitId() const override { return State::AdUnitId(); }
    std::string ResponseInfo() const override { return State::ResponseInfo(); }
    void Destroy() override { State::Destroy(); }
    bool IsDestroyed() const override { return State::IsDestroyed(); }
};

template <class Interface>
class SimulatedFullScreen : public Simulated<Interface, SimulatedFullScreenAd> {
public:
    using Simulated<Interface, SimulatedFullScreenAd>::Simulated;
    void SetEvents(FullScreenAdEvents events) override { SimulatedFullScreenAd::SetEvents(std::move(events)); }
    bool CanShowAd() const override { return SimulatedFullScreenAd::CanShowAd(); }
    bool IsOnScreen() const override { return SimulatedFullScreenAd::IsOnScreen(); }
};

class SimulatedInterstitialAd final : public SimulatedFullScreen<InterstitialAd> {
public:
    SimulatedInterstitialAd(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId)
        : SimulatedFullScreen(std::move(network), id, AdFormat::Interstitial, std::move(adUnitId)) {}
    void Show() override { ShowWithReward(nullptr); }
};

class SimulatedRewardedAd final : public SimulatedFullScreen<RewardedAd> {
public:
    SimulatedRewardedAd(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId)
        : SimulatedFullScreen(std::move(network), id, AdFormat::Rewarded, std::move(adUnitId)) {}
    void Show(std::function<void(const Reward&)> onEarned) override { ShowWithReward(std::move(onEarned)); }
};

class SimulatedAppOpenAd final : public SimulatedFullScreen<AppOpenAd> {
public:
    SimulatedAppOpenAd(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, ScreenOrientation orientation)
        : SimulatedFullScreen(std::move(network), id, AdFormat::AppOpen, std::move(adUnitId)),
          orientation_(orientation) {}
    void Show() override { ShowWithReward(nullptr); }
    ScreenOrientation Orientation() const override { return orientation_; }

private:
    ScreenOrientation orientation_;
};

class SimulatedBanner final : public Simulated<BannerView, SimulatedBannerView> {
public:
    using Simulated::Simulated;
    void SetEvents(BannerViewEvents events) override { SimulatedBannerView::SetEvents(std::move(events)); }
    void LoadAd(const AdRequest& request) override { SimulatedBannerView::LoadAd(request); }
    void Show() override { SimulatedBannerView::Show(); }
    void Hide() override { SimulatedBannerView::Hide(); }
    bool IsVisible() const override { return SimulatedBannerView::IsVisible(); }
    bool IsLoaded() const override { return SimulatedBannerView::IsLoaded(); }
    AdSize Size() const override { return SimulatedBannerView::Size(); }
    AdPosition Position() const override { return SimulatedBannerView::Position(); }
};

}  // namespace SimAds
