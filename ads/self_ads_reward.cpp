// SelfAds::Reward: the rewarded show and its view handler.
#include "ads/self_ads_reward.h"

#include "sdk/selfads/self_ads_mgr.h"

namespace VkSDK::Ad::SelfAds {

// Puts up the rewarded panel and turns three of its view states into the unit's queued steps:
// impression, close and reward, the last becoming the earned reward. Without a manager only the
// base show runs and no panel appears.
void Reward::Show(const std::string& adPos) {
    AdBase::Show(adPos);
    auto* mgr = VkSDK::SelfAds::SelfAdsMgr::Instance();
    if (!mgr) return;
    mgr->ShowRewardSelfAds(
        ViewHandler<Reward>([](Reward& unit, VkSDK::Ad::AdState state) {
            if (state == VkSDK::Ad::AdState::OnAdDidRecordImpression) unit.OnAdDidRecordImpression();
            else if (state == VkSDK::Ad::AdState::OnAdClosed) unit.HandleRewardedAdClosed();
            else if (state == VkSDK::Ad::AdState::OnAdReward) unit.HandleUserEarnedReward();
        }),
        [] {}, nullptr, kRefreshSeconds);
}

}  // namespace VkSDK::Ad::SelfAds
