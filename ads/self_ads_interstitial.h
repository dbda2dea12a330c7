// SelfAds::Interstitial: the cross-promotion interstitial unit (namespace VkSDK::Ad::SelfAds).
// Its requests fail and load by turns, beginning with a failure; a show puts up the two-game
// full-screen panel with its 5-second count-down. SelfAds::InterstitialCenter is the same unit
// whose every request loads and whose show is the centred one-game panel; both write the
// interstitial's log texts.
#pragma once

#include "ads/self_ads_unit.h"

namespace VkSDK::Ad::SelfAds {

class Interstitial : public SelfAdsUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the unit\'s own
    Interstitial(int id, std::string adUnitId, bool isNpa) : Interstitial(id, std::move(adUnitId), isNpa, 1) {}

    void Show(const std::string& adPos) override;

    void HandleOnAdLoaded() {
        PostStep("AD: Interstitial AdLoaded, Id:", OnAdState::OnAdLoaded, &Interstitial::ReportLoaded);
    }
    void HandleOnAdFailedToLoad() { PostLoadFailed(); }
    void HandleOnAdOpening() {
        PostStep("AD: Interstitial AdOpening, Id:", OnAdState::OnAdOpening, &Interstitial::ReportOpening);
    }
    void HandleOnAdClosed() {
        PostStep("AD: Interstitial AdClosed, Id:", OnAdState::OnAdClosed, &Interstitial::ReportClosed);
    }
    void OnPaidEvent() {
        PostStep("AD: Interstitial PaidEvent, Id:", OnAdState::OnPaidEvent, &Interstitial::ReportPaid);
    }
    void OnAdFailedToShow() { PostFailedToShow(); }
    void OnAdDidRecordImpression() {
        PostStep("AD: Interstitial AdDidRecordImpression, Id:", OnAdState::OnAdDidRecordImpression,
                 &Interstitial::ReportImpression);
    }

    int ShowCd() const { return m_ShowCd; }

protected:
    Interstitial(int id, std::string adUnitId, bool isNpa, int showCd)
        : SelfAdsUnit(ADType::Itt, id, std::move(adUnitId), isNpa), m_InitShowCd(showCd), m_ShowCd(showCd) {}
    void RequestAd() override;
    // The state delegate of both panels: closes and impressions, nothing else.
    VkSDK::SelfAds::ActionAdState Handler();

private:
    int m_InitShowCd;
    int m_ShowedCount = 0;
    int m_ShowCd;
};

class InterstitialCenter : public Interstitial {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the unit\'s own
    InterstitialCenter(int id, std::string adUnitId, bool isNpa) : Interstitial(id, std::move(adUnitId), isNpa, 0) {}
    void Show(const std::string& adPos) override;
};

}  // namespace VkSDK::Ad::SelfAds
