// NetworkService: the simulated ad network as the world's AdNetworkService: start-up, loads and
// banner views go to the network, whose ad objects it hands out. Each frame (platform-events
// phase) it moves the network clock to the world's real time and, in pumped mode, delivers the
// due call-backs. While a full-screen ad is up the game is paused the way a phone pauses it:
// behaviours get OnApplicationPause(true), the service holds the world's game frames
// (HoldsGameFrames; the world's tick then runs only OnHeldFrame) while real time goes on, and
// OnApplicationPause(false) follows when the ad has closed. Main thread.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/ad_network_service.h"
#include "platform/services/ads/simulated/ad_network.h"
#include "platform/services/ads/simulated/ad_presenter.h"

namespace SimAds {

class NetworkService : public AdNetwork::AdNetworkService {
public:
    explicit NetworkService(std::shared_ptr<Network> network);
    // A network with the settings file's behaviour.
    static std::unique_ptr<NetworkService> FromSettingsFile(DeliveryMode mode,
                                                            const std::string& path = NetworkSettings::DefaultPath());
    const char* ServiceName() const override { return "SimAds"; }

    // The interface.
    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          FullScreenAd::LoadCallback<InterstitialAd> done) override;
    void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                      FullScreenAd::LoadCallback<RewardedAd> done) override;
    void LoadAppOpen(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     FullScreenAd::LoadCallback<AppOpenAd> done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;

    Network& GetNetwork() { return *network_; }
    const std::shared_ptr<Network>& SharedNetwork() const { return network_; }
    // Pumped mode: whether the service delivers due call-backs each frame (default) or the test
    // pumps them itself.
    void SetAutoPump(bool autoPump) { autoPump_ = autoPump; }
    void SetPresenter(std::unique_ptr<AdPresenter> presenter) { presenter_ = std::move(presenter); }
    AdPresenter* Presenter() const { return presenter_.get(); }

    void OnPlatformEvents(World& world) override;
    void OnRender(World& world) override;

    // True from the moment a full-screen ad is up until the world has been told it is gone.
    bool HoldsGameFrames() const override;
    // A turn of the app loop while the game is held: the network clock follows the world's
    // real time, call-backs are delivered, the presenter draws and reads input.
    void OnHeldFrame(World& world, double realSeconds) override;

private:
    // A load of format T through the network: `make` builds the ad object when the load fills.
    template <class T, class Make>
    void Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              FullScreenAd::LoadCallback<T> done, Make make);
    void SyncPause(World& world);
    // The due call-backs: pumped here, or, for a worker in lockstep, delivered while this waits.
    void Deliver();

    std::shared_ptr<Network> network_;
    std::unique_ptr<AdPresenter> presenter_;
    bool autoPump_ = true;
    bool paused_ = false;
};

}  // namespace SimAds
