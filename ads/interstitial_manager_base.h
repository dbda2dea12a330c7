// InterstitialManagerBase: the format base of the interstitial slot (namespace VkSDK::Ad): no
// request cool-down, loader gaps {20, 30, 30, 30, 30, 60}, and ShowInterstitial, whose
// continuation runs exactly once: at the first opening, impression, failed show or close of the
// shown unit, or at once when nothing is loaded or the call falls inside the show cool-down
// (measured from the last OnAdShow its handler received).
#pragma once

#include <functional>

#include "ads/ad_manager_base.h"

namespace VkSDK::Ad {

class InterstitialManagerBase : public AdManagerBase, public IInterstitialManager {
public:
    InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
    void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, AdStateAction adStateAction,
                          bool isNoFillShowSelfAd, float showInterstitialCDTime) override;

private:
    void AdStateHandlerInterstitial(VkSDK::Ad::AdState adState, IAd* unit);

    float m_PreShowInterstitialTime = kNever;
    std::function<void()> m_ShowNextAction;
    AdStateAction m_AdStateAction;
};

}  // namespace VkSDK::Ad
