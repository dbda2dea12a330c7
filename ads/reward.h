// Reward: the network unit of the rewarded format (namespace VkSDK::Ad). Its current ad object
// stays until a new load replaces it (the replaced one is destroyed, or, while it is still on
// screen, after its close); a close or a failed show destroys it. The earned reward is reported
// as OnAdReward on the main thread.
#pragma once

#include "ads/full_screen_unit.h"
#include "platform/services/ads/rewarded_ad.h"

namespace VkSDK::Ad {

class Reward : public FullScreenUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the source's own
    Reward(int id, std::string adUnitId, bool isNpa);
    ~Reward() override;

    bool IsLoadedFromAdInstance() const override;
    // Destroys the current object (nothing calls it).
    void ResetRewardAd();

protected:
    void RequestAd() override;
    std::shared_ptr<AdNetwork::FullScreenAd> Current() const override { return m_RewardAd; }
    void TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) override;
    void ShowCurrent() override;
    void OnClosed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) override;
    void OnShowFailed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) override;
    std::string ShowFailedLine(const std::string& errorText) const override;

private:
    std::shared_ptr<AdNetwork::FullScreenAd> m_RewardAd;
};

}  // namespace VkSDK::Ad
