// Reward: load, show with the earned-reward call-back, and the object's end.
#include "ads/reward.h"

#include "ads/ad_analytics.h"
#include "ads/unit_dispatch.h"
#include "platform/core/log.h"

namespace VkSDK::Ad {

Reward::Reward(int id, std::string adUnitId, bool isNpa)
    : FullScreenUnit(ADType::Reward,
                     {"Rewarded ad", "Reward", "", "Rewarded ad failed to load an ad with error : ", false,
                      "AD: Reward AdOpening with message: Id:", true},
                     id, std::move(adUnitId), isNpa) {}

Reward::~Reward() { Release(m_RewardAd); }

bool Reward::IsLoadedFromAdInstance() const { return CurrentCanShow("Reward"); }

void Reward::RequestAd() {
    CreateAd();
    AdNetwork::RewardedAd::Load(AdUnitId(), GetAdRequest(), LoadCompletionFor<AdNetwork::RewardedAd>());
}

void Reward::TakeLoaded(std::shared_ptr<AdNetwork::FullScreenAd> ad) {
    // The reload that follows a failed second show must not take down the ad still on screen.
    if (m_RewardAd != ad) LetGo(m_RewardAd);
    m_RewardAd = std::move(ad);
}

void Reward::ShowCurrent() {
    std::weak_ptr<Reward> self = std::static_pointer_cast<Reward>(shared_from_this());
    std::static_pointer_cast<AdNetwork::RewardedAd>(m_RewardAd)->Show([self](const AdNetwork::Reward&) {
        PostToUnit<Reward>(self, [](Reward& u) {
            RaiseUnitEvent(u, VkSDK::OnAdState::OnUserEarnedReward);
            Log::Info("AD: Reward UserEarnedReward, Id:" + u.IdText());
            u.HandleOnAdReward();
        });
    });
}

void Reward::ResetRewardAd() { LetGo(m_RewardAd); }

void Reward::OnClosed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) {
    if (ad == m_RewardAd) Release(m_RewardAd);
}

void Reward::OnShowFailed(const std::shared_ptr<AdNetwork::FullScreenAd>& ad) {
    // A second show of the ad on screen fails without ending it; its close releases it.
    if (ad == m_RewardAd && !ad->IsOnScreen()) Release(m_RewardAd);
}

std::string Reward::ShowFailedLine(const std::string& errorText) const {
    return "AD: Reward AdFailedToShow with message: " + errorText + "Id:" + IdText();
}

}  // namespace VkSDK::Ad
