// Banner: the network unit of the banner format (namespace VkSDK::Ad). Each request destroys the
// old banner view and makes a new one of the configured size at the configured position, then
// loads it; showing hides and re-shows the view, hiding hides it. It counts as loaded only by
// its load status. The view's events reach the unit on the main thread.
#pragma once

#include <memory>

#include "ads/ad_base.h"
#include "platform/services/ads/banner_view.h"
#include "sdk/config/ad_display_settings.h"

namespace VkSDK::Ad {

class Banner : public AdBase {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the source's own
    Banner(int id, std::string adUnitId, bool isNpa, VkSDK::Config::AdBannerSize size,
           VkSDK::Config::AdBannerPosition position);
    ~Banner() override;

    VkSDK::Ad::ADType ADType() const override { return ADType::Banner; }
    bool IsLoadedFromAdInstance() const override { return false; }
    void CreateAd() override;
    void Show(const std::string& adPos) override;
    void Hide() override;
    std::string BannerId() const { return "BannerId:" + std::to_string(Id()); }
    const std::shared_ptr<AdNetwork::BannerView>& View() const { return m_BannerView; }

    // The ad network's size and position for the configuration's values.
    static AdNetwork::AdSize ToNetworkSize(VkSDK::Config::AdBannerSize size);
    static AdNetwork::AdPosition ToNetworkPosition(VkSDK::Config::AdBannerPosition position);

protected:
    void RequestAd() override;

private:
    void ReportLoadFailure(const AdNetwork::AdError& error);

    std::shared_ptr<AdNetwork::BannerView> m_BannerView;
    VkSDK::Config::AdBannerSize m_AdSize;
    VkSDK::Config::AdBannerPosition m_AdPosition;
};

}  // namespace VkSDK::Ad
