// SelfAds::Interstitial and InterstitialCenter: the alternating request and the two shows.
#include "ads/self_ads_interstitial.h"

#include "sdk/selfads/self_ads_mgr.h"

namespace VkSDK::Ad::SelfAds {

using VkSDK::SelfAds::SelfAdsMgr;

// Decides by a counter whether a request fails or loads, and puts up one of two full-screen panels
// that share a single state handler. Without a manager a show runs only the base part.
void Interstitial::RequestAd() {
    CreateAd();
    (void)m_ShowedCount;
    // Starting from 1, the first request fails and leaves 0, the second loads and restores 1, and
    // so on. Starting from 0, the failing branch is never reached.
    if (m_ShowCd > 0) {
        HandleOnAdFailedToLoad();
        --m_ShowCd;
    } else {
        HandleOnAdLoaded();
        m_ShowCd = m_InitShowCd;
    }
}

VkSDK::SelfAds::ActionAdState Interstitial::Handler() {
    return ViewHandler<Interstitial>([](Interstitial& unit, VkSDK::Ad::AdState state) {
        if (state == VkSDK::Ad::AdState::OnAdClosed) unit.HandleOnAdClosed();
        else if (state == VkSDK::Ad::AdState::OnAdDidRecordImpression) unit.OnAdDidRecordImpression();
    });
}

void Interstitial::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (SelfAdsMgr* mgr = SelfAdsMgr::Instance()) mgr->ShowFullSelfAds(Handler(), nullptr, kRefreshSeconds);
}

void InterstitialCenter::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    if (SelfAdsMgr* mgr = SelfAdsMgr::Instance()) mgr->ShowFullCenterSelfAds(Handler(), nullptr, kRefreshSeconds);
}

}  // namespace VkSDK::Ad::SelfAds
