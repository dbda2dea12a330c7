// RewardManagerBase: the format base of the rewarded slot (namespace VkSDK::Ad): no request
// cool-down, loader gaps {30, 60}, and ShowReward: the loading overlay waits 5 real seconds (then
// shows the time-out tip for 2 more); a unit that loads during the wait is shown; the reward
// action runs at most once, only when the shown unit reports OnAdReward.
#pragma once

#include <functional>

#include "ads/ad_manager_base.h"

namespace VkSDK::Ad {

class RewardManagerBase : public AdManagerBase, public IRewardManager {
public:
    RewardManagerBase(bool isLoadedShow, bool isLoadAdAtClose);
    void ShowReward(std::function<void()> rewardAction, const std::string& adPos, AdStateAction adStateAction,
                    bool isNoFillShowSelfAd, const std::string& timeOutTips) override;

    // The last ShowReward's wait is over (timed out, or the unit showed or failed).
    bool IsLoadingTimeOut() const { return m_IsLoadingTimeOut; }

private:
    void AdStateHandlerReward(VkSDK::Ad::AdState adState, IAd* unit);
    void OnLoadingTimeOut();

    std::function<void()> m_RewardAction;
    AdStateAction m_AdStateAction;
    bool m_IsLoadingTimeOut = true;
};

}  // namespace VkSDK::Ad
