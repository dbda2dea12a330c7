// MobileAds and the format entries: everything goes to the current world's ad network.
#include "platform/services/ads/mobile_ads.h"

#include "platform/core/world.h"

namespace AdNetwork {

namespace {
AdError NoNetworkError() { return {AdError::kInternalError, "ads", "The ad network is not running."}; }

// A banner view of a world without a network: it loads nothing and fails every load at once.
class AbsentBannerView final : public BannerView {
public:
    // The view starts visible and undestroyed, and Show and Hide flip only the flag, so a caller
    // reading IsVisible gets consistent answers although nothing is drawn.
    AbsentBannerView(std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    // The simulated network numbers its objects from 1, so 0 cannot be mistaken for one of them.
    uint64_t Id() const override { return 0; }
    AdFormat Format() const override { return AdFormat::Banner; }
    const std::string& AdUnitId() const override { return adUnitId_; }
    std::string ResponseInfo() const override { return "{}"; }
    void Destroy() override { destroyed_ = true; }
    bool IsDestroyed() const override { return destroyed_; }
    void SetEvents(BannerViewEvents events) override { events_ = std::move(events); }
    // The failure is reported before LoadAd returns, on the caller's own thread, so events must be
    // set first. After Destroy the call is silent.
    void LoadAd(const AdRequest&) override {
        if (!destroyed_ && events_.onBannerAdLoadFailed) events_.onBannerAdLoadFailed(NoNetworkError());
    }
    void Show() override { visible_ = true; }
    void Hide() override { visible_ = false; }
    bool IsVisible() const override { return visible_; }
    bool IsLoaded() const override { return false; }
    AdSize Size() const override { return size_; }
    AdPosition Position() const override { return position_; }

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    BannerViewEvents events_;
    bool visible_ = true;
    bool destroyed_ = false;
};

// Returns true when it has already answered the load with an error, and the caller must then leave
// the network pointer alone. It takes `done` by reference, so the caller can still move the
// call-back into the network when this returns false.
template <class T>
bool Absent(AdNetworkService* network, const FullScreenAd::LoadCallback<T>& done) {
    if (network) return false;
    if (done) done(nullptr, NoNetworkError());
    return true;
}
}  // namespace

// Null covers both cases, no current world and a world without the service. The pointer is looked
// up afresh on each call, so a change of world takes effect at the next one.
AdNetworkService* MobileAds::Current() {
    World* world = World::Current();
    return world ? world->GetService<AdNetworkService>() : nullptr;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    if (AdNetworkService* network = Current()) network->Initialize(std::move(onComplete));
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<InterstitialAd> done) {
    AdNetworkService* network = MobileAds::Current();
    if (!Absent(network, done)) network->LoadInterstitial(adUnitId, request, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback<RewardedAd> done) {
    AdNetworkService* network = MobileAds::Current();
    if (!Absent(network, done)) network->LoadRewarded(adUnitId, request, std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done) {
    AdNetworkService* network = MobileAds::Current();
    if (!Absent(network, done)) network->LoadAppOpen(adUnitId, orientation, request, std::move(done));
}

// The fallback is a real object, so callers need no separate path for a missing network. It stays
// an absent view even if a network starts later; a new Create is needed then.
std::shared_ptr<BannerView> BannerView::Create(const std::string& adUnitId, AdSize size, AdPosition position) {
    if (AdNetworkService* network = MobileAds::Current()) return network->CreateBanner(adUnitId, size, position);
    return std::make_shared<AbsentBannerView>(adUnitId, size, position);
}

}  // namespace AdNetwork
