// RewardManagerBase: the rewarded show with its loading wait and the once-only reward.
#include "ads/reward_manager_base.h"

#include "sdk/config/sdk_config.h"
#include "sdk/tools/sdk_loading.h"

namespace VkSDK::Ad {

using State = VkSDK::Ad::AdState;

RewardManagerBase::RewardManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
    adType_ = ADType::Reward;
    requestAdCDTime_ = 0;
    loadTimes_ = {30, 60};
}

void RewardManagerBase::ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                                   AdStateAction adStateAction, bool isNoFillShowSelfAd,
                                   const std::string& timeOutTips) {
    m_IsLoadingTimeOut = false;
    m_RewardAction = std::move(rewardAction);  // a pending earlier action is dropped
    m_AdStateAction = std::move(adStateAction);
    std::weak_ptr<bool> alive = AliveToken();
    VkSDK::SdkLoading::Show(timeOutTips, 5, [alive, this] {
        if (!alive.expired()) OnLoadingTimeOut();
    });
    ShowAd(
        [alive, this](State state, IAd* unit) {
            if (!alive.expired()) AdStateHandlerReward(state, unit);
        },
        adPos, isNoFillShowSelfAd);
}

void RewardManagerBase::OnLoadingTimeOut() {
    m_IsLoadingTimeOut = true;
    if (isNoFillShowSelfAd_ && !CurShowedAd())
        ShowSelfAdFallback(VkSDK::Config::SDKConfig::Instance()->SelfAds_RewardedAdID(), UnitHandler());
}

void RewardManagerBase::AdStateHandlerReward(State adState, IAd* unit) {
    if (adState == State::OnAdLoaded && unit && !m_IsLoadingTimeOut && !VkSDK::SdkLoading::IsHide() &&
        (!unit->IsSelfAd() || isNoFillShowSelfAd_))
        ShowAd(Find(unit));
    // Taken out before it runs, so the reward runs once per ShowReward and a reward action that
    // asks for the next rewarded ad keeps the one it installed.
    if (adState == State::OnAdReward)
        if (std::function<void()> reward = std::exchange(m_RewardAction, nullptr)) reward();
    if (AdStateAction action = m_AdStateAction) action(adState);
    switch (adState) {
        case State::OnAdFailedShow:
        case State::OnAdOpening:
        case State::OnAdDidRecordImpression:
        case State::OnAdClosed:
            if (!m_IsLoadingTimeOut) {
                VkSDK::SdkLoading::Hide();
                m_IsLoadingTimeOut = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace VkSDK::Ad
