// SelfAds::Reward: the cross-promotion rewarded unit (namespace VkSDK::Ad::SelfAds). Every
// request loads; a show puts up the full-screen panel in its rewarded form (15, 20 or 30 s of
// count-down with the game's time scale at 0). Closed after the count-down the unit hears the
// close and, one frame step later, the earned reward.
#pragma once

#include "ads/self_ads_unit.h"

namespace VkSDK::Ad::SelfAds {

class Reward : public SelfAdsUnit {
public:
    using AdBase::RequestAd;  // the request with a handler, beside the unit\'s own
    Reward(int id, std::string adUnitId, bool isNpa) : SelfAdsUnit(ADType::Reward, id, std::move(adUnitId), isNpa) {}

    void Show(const std::string& adPos) override;

    void HandleRewardedAdLoaded() {
        PostStep("AD: Reward AdLoaded, Id:", OnAdState::OnAdLoaded, &Reward::ReportLoaded);
    }
    void HandleRewardedAdFailedToLoad() { PostLoadFailed(); }
    void HandleRewardedAdOpening() {
        PostStep("AD: Reward AdOpening with message: Id:", OnAdState::OnAdOpening, &Reward::ReportOpening);
    }
    void HandleRewardedAdFailedToShow() { PostFailedToShow(); }
    void HandleRewardedAdClosed() {
        PostStep("AD: Reward AdClosed, Id:", OnAdState::OnAdClosed, &Reward::ReportClosed);
    }
    void HandleUserEarnedReward() {
        PostStep("AD: Reward UserEarnedReward, Id:", OnAdState::OnUserEarnedReward, &Reward::ReportReward);
    }
    void OnAdDidRecordImpression() {
        PostStep("AD: Reward AdDidRecordImpression, Id:", OnAdState::OnAdDidRecordImpression,
                 &Reward::ReportImpression);
    }
    void OnPaidEvent() { PostStep("AD: Reward PaidEvent, Id:", OnAdState::OnPaidEvent, &Reward::ReportPaid); }

protected:
    void RequestAd() override {
        CreateAd();
        HandleRewardedAdLoaded();
    }
};

}  // namespace VkSDK::Ad::SelfAds
