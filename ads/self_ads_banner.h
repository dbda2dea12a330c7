// SelfAds::Banner: the cross-promotion banner unit (namespace VkSDK::Ad::SelfAds). Every request
// loads; the first show creates its banner button on the cross-promotion banner canvas (the
// network's size and position mapped to the view's: the medium rectangle stays one, every other
// size is a standard banner; top, bottom and centre stay, the corners go to the top), later
// shows and hides only activate and deactivate it.
#pragma once

#include "ads/self_ads_unit.h"
#include "platform/services/ads/banner_geometry.h"
#include "sdk/selfads/sdk_self_ads.h"

namespace VkSDK::Ad::SelfAds {

class Banner : public SelfAdsUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the unit\'s own
    Banner(int id, std::string adUnitId, bool isNpa, AdNetwork::AdSize size, AdNetwork::AdPosition position)
        : SelfAdsUnit(ADType::Banner, id, std::move(adUnitId), isNpa), m_AdSize(size), m_AdPosition(position) {}

    void Show(const std::string& adPos) override;
    void Hide() override;
    std::string BannerId() const { return "BannerId:" + std::to_string(Id()); }
    VkSDK::SelfAds::SdkSelfAds* View() const { return m_SdkSelfAds.Get(); }

    void HandleOnAdLoaded() { PostStep("AD: Banner AdLoaded, Id:", OnAdState::OnAdLoaded, &Banner::ReportLoaded); }
    void HandleOnAdFailedToLoad() { PostLoadFailed(); }
    void HandleOnAdOpening() { PostStep("AD: Banner AdOpened, Id:", OnAdState::OnAdOpening, &Banner::ReportOpening); }
    void HandleOnAdClosed() { PostStep("AD: Banner AdClosed, Id:", OnAdState::OnAdClosed, &Banner::ReportClosed); }
    void OnPaidEvent() { PostStep("AD: Banner PaidEvent, Id:", OnAdState::OnPaidEvent, &Banner::ReportPaid); }

    static VkSDK::SelfAds::SdkSelfAds::BannerSize ToViewSize(AdNetwork::AdSize size);
    static VkSDK::SelfAds::SdkSelfAds::BannerPosition ToViewPosition(AdNetwork::AdPosition position);

protected:
    void RequestAd() override {
        CreateAd();
        HandleOnAdLoaded();
    }

private:
    Handle<VkSDK::SelfAds::SdkSelfAds> m_SdkSelfAds;
    AdNetwork::AdSize m_AdSize;
    AdNetwork::AdPosition m_AdPosition;
};

}  // namespace VkSDK::Ad::SelfAds
