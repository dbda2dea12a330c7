// SelfAds::Banner: the banner button's creation, show and hide, and the size and position map.
#include "ads/self_ads_banner.h"

#include "platform/core/scene_object.h"
#include "sdk/selfads/self_ads_mgr.h"

namespace VkSDK::Ad::SelfAds {

using SelfAdsButton = VkSDK::SelfAds::SdkSelfAds;

// Creates the cross-promotion banner's view on the first show and afterwards only switches its
// object on and off. The network's size and position are translated once, when the view is made.
// The view reports back through a handler that turns its states into the unit's own queued steps.
SelfAdsButton::BannerSize Banner::ToViewSize(AdNetwork::AdSize size) {
    return size == AdNetwork::AdSize::MediumRectangle() ? SelfAdsButton::BannerSize::MediumRectangle
                                                        : SelfAdsButton::BannerSize::Banner;
}

SelfAdsButton::BannerPosition Banner::ToViewPosition(AdNetwork::AdPosition position) {
    switch (position) {
        case AdNetwork::AdPosition::Bottom:
            return SelfAdsButton::BannerPosition::BOTTOM;
        case AdNetwork::AdPosition::Center:
            return SelfAdsButton::BannerPosition::CENTER;
        default:
            return SelfAdsButton::BannerPosition::TOP;
    }
}

void Banner::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    // An existing view is reused as it is, without a second handler or a new position.
    if (SelfAdsButton* view = m_SdkSelfAds.Get()) {
        view->Owner()->SetActive(true);
        return;
    }
    auto* mgr = VkSDK::SelfAds::SelfAdsMgr::Instance();
    // The base show has already run by now; with no view stored, the next Show tries to create one
    // again.
    if (!mgr) return;
    m_SdkSelfAds = Handle<SelfAdsButton>(
        mgr->ShowBannerSelfAdCanvas(ViewHandler<Banner>([](Banner& unit, VkSDK::Ad::AdState state) {
                                        // The view's impression is what this unit reports as its
                                        // opening; states other than impression and close are
                                        // ignored.
                                        if (state == VkSDK::Ad::AdState::OnAdDidRecordImpression)
                                            unit.HandleOnAdOpening();
                                        else if (state == VkSDK::Ad::AdState::OnAdClosed) unit.HandleOnAdClosed();
                                    }),
                                    ToViewPosition(m_AdPosition), ToViewSize(m_AdSize), nullptr, kRefreshSeconds));
}

void Banner::Hide() {
    AdBase::Hide();
    if (SelfAdsButton* view = m_SdkSelfAds.Get()) view->Owner()->SetActive(false);
}

}  // namespace VkSDK::Ad::SelfAds
