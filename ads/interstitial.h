// Interstitial: the network unit of the interstitial format (namespace VkSDK::Ad). Each request
// destroys its current and previous ad objects (one still on screen stays up and is destroyed
// after its close) and loads a new one; a close moves the shown object aside (destroyed at the
// next request); a failed show destroys it.
#pragma once

#include "ads/full_screen_unit.h"
#include "platform/services/ads/interstitial_ad.h"

namespace VkSDK::Ad {

class Interstitial : public FullScreenUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the source's own
    Interstitial(int id, std::string adUnitId, bool isNpa);
    ~Interstitial() override;

    bool IsLoadedFromAdInstance() const override;
    void CreateAd() override;
    // The current object becomes the previous one (nothing calls it).
    void ResetInterstitialAd();

protected:
    void RequestAd() override;
    std::shared_ptr<AdNetwork::FullScreenAd> Current() const override { return m_InterstitialAd; }
    void TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) override;
    void ShowCurrent() override;
    void OnClosed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) override;
    void OnShowFailed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) override;
    std::string ShowFailedLine(const std::string& errorText) const override;

private:
    std::shared_ptr<AdNetwork::FullScreenAd> m_InterstitialAd;
    std::shared_ptr<AdNetwork::FullScreenAd> m_TmpInterstitialAd;
};

}  // namespace VkSDK::Ad
