// Interstitial: load, show and the object moves of the interstitial unit.
#include "ads/interstitial.h"

namespace VkSDK::Ad {

Interstitial::Interstitial(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(ADType::Itt,
                     {"Interstitial ad", "Interstitial", "", "interstitial ad failed to load an ad with error : ",
                      false, "AD: Interstitial AdOpening, Id:", false},
                     id, std::move(adUnitId), isNpa) {}

Interstitial::~Interstitial() {
    Release(m_InterstitialAd);
    Release(m_TmpInterstitialAd);
}

bool Interstitial::IsLoadedFromAdInstance() const { return CurrentCanShow("Interstitial"); }

void Interstitial::CreateAd() {
    AdBase::CreateAd();
    // An ad still on screen (this request follows a failed second show) stays up until it closes.
    LetGo(m_InterstitialAd);
    LetGo(m_TmpInterstitialAd);
}

void Interstitial::RequestAd() {
    CreateAd();
    AdNetwork::InterstitialAd::Load(AdUnitId(), GetAdRequest(), LoadCompletionFor<AdNetwork::InterstitialAd>());
}

void Interstitial::TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) {
    if (m_InterstitialAd != ad) LetGo(m_InterstitialAd);
    m_InterstitialAd = std::move(ad);
}

void Interstitial::ShowCurrent() { std::static_pointer_cast<AdNetwork::InterstitialAd>(m_InterstitialAd)->Show(); }

void Interstitial::ResetInterstitialAd() {
    if (m_TmpInterstitialAd != m_InterstitialAd) Release(m_TmpInterstitialAd);
    m_TmpInterstitialAd = std::move(m_InterstitialAd);
}

void Interstitial::OnClosed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) {
    if (ad == m_InterstitialAd) ResetInterstitialAd();
}

void Interstitial::OnShowFailed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) {
    // A second show of the ad on screen fails without ending it; its close releases it.
    if (ad == m_InterstitialAd && !ad->IsOnScreen()) Release(m_InterstitialAd);
}

std::string Interstitial::ShowFailedLine(const std::string& errorText) const {
    return "AD: Interstitial FailedToShow, Id:" + IdText() + ", Error: " + errorText;
}

}  // namespace VkSDK::Ad
