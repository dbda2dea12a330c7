// InterstitialManagerBase: the interstitial show with its overlay, cool-down and continuation.
#include "ads/interstitial_manager_base.h"

#include "ads/ad_analytics.h"
#include "platform/core/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/config/sdk_config.h"
#include "sdk/tools/sdk_loading.h"

namespace VkSDK::Ad {

using State = VkSDK::Ad::AdState;

// Runs an interstitial show and makes sure the caller's next action follows it. ShowInterstitial
// stores the action and the state call-back, puts up the loading overlay and starts the show; the
// state handler later hides the overlay and runs the action. Inside the cool-down none of this is
// touched and the action runs directly.
InterstitialManagerBase::InterstitialManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    adType_ = ADType::Itt;
    requestAdCDTime_ = 0;
    loadTimes_ = {20, 30, 30, 30, 30, 60};
}

void InterstitialManagerBase::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction,
                                               AdStateAction adStateAction, bool isNoFillShowSelfAd,
                                               float showInterstitialCDTime) {
    VkSDK::Analytics::Analytics::Event(
        {VkSDK::Name(VkSDK::EventType::AD), ADTypeName(ADType::Itt), VkSDK::Name(VkSDK::AdState::TriggerShow), adPos},
        {2});
    Log::Info("AD: RealtimeSinceStartup: " + SecondsText(Now()));
    // With a cool-down of 30 and the last show at 100, a call at 120 is refused and one at 130
    // passes.
    if (Now() - m_PreShowInterstitialTime >= showInterstitialCDTime) {
        // Both must be in place before ShowAd, since a state may be reported before that call
        // returns.
        m_ShowNextAction = std::move(showNextAction);
        m_AdStateAction = std::move(adStateAction);
        VkSDK::SdkLoading::Show("", 5, nullptr);
        // The handler captures a raw this, so it checks the token first and does nothing once the
        // manager is destroyed.
        std::weak_ptr<bool> alive = AliveToken();
        ShowAd(
            [alive, this](State state, IAd* unit) {
                if (!alive.expired()) AdStateHandlerInterstitial(state, unit);
            },
            adPos, isNoFillShowSelfAd);
        // Tested after ShowAd, which has by then set the shown unit if it found one.
        if (isNoFillShowSelfAd && !CurShowedAd())
            ShowSelfAdFallback(VkSDK::Config::SDKConfig::Instance()->SelfAds_InterstitialAdID(), UnitHandler());
        return;
    }
    std::string cd = SecondsText(showInterstitialCDTime);
    Log::Info("AD: ShowInterstitial at CD time " + cd);
    VkSDK::Analytics::Analytics::Event({VkSDK::Name(VkSDK::EventType::AD), ADTypeName(ADType::Itt),
                                        VkSDK::Name(VkSDK::AdState::Show), "AtCDtime_" + cd, adPos},
                                       {3});
    if (showNextAction) showNextAction();
}

void InterstitialManagerBase::AdStateHandlerInterstitial(State adState, IAd* /*unit*/) {
    if (adState == State::OnAdShow) m_PreShowInterstitialTime = Now();
    // Runs a copy, because the action may start another show and replace the member while it is
    // executing.
    if (AdStateAction action = m_AdStateAction) action(adState);
    // One show can report several of these states. If opening, impression and close arrive in
    // turn, opening runs the continuation and the other two find it empty.
    switch (adState) {
        case State::OnNoAdLoaded:
        case State::OnAdFailedShow:
        case State::OnAdOpening:
        case State::OnAdDidRecordImpression:
        case State::OnAdClosed:
            VkSDK::SdkLoading::Hide();
            // Taken out before it runs: a continuation that asks for the next interstitial
            // installs its own, which must not be cleared afterwards.
            if (std::function<void()> next = std::exchange(m_ShowNextAction, nullptr)) next();
            break;
        default:
            break;
    }
}

}  // namespace VkSDK::Ad
