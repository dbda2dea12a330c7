// Names of the ad-unit states.
#include "sdk/core/ad_state.h"

namespace VkSDK::Ad {

// Turns a state into its log text through a switch with one case per enumerator. The results are
// string literals, so callers may keep the pointer and must not free it. A new state needs its own
// case here, or it is logged as "None".
const char* AdStateName(AdState state) {
    switch (state) {
        case AdState::None:
            return "None";
        case AdState::OnNoAdLoaded:
            return "OnNoAdLoaded";
        case AdState::OnAdLoading:
            return "OnAdLoading";
        case AdState::OnAdLoaded:
            return "OnAdLoaded";
        case AdState::OnAdFailedToLoad:
            return "OnAdFailedToLoad";
        case AdState::OnAdTimeOutLoad:
            return "OnAdTimeOutLoad";
        case AdState::OnAdShow:
            return "OnAdShow";
        case AdState::OnAdFailedShow:
            return "OnAdFailedShow";
        case AdState::OnAdOpening:
            return "OnAdOpening";
        case AdState::OnAdDidRecordImpression:
            return "OnAdDidRecordImpression";
        case AdState::OnPaidEvent:
            return "OnPaidEvent";
        case AdState::OnAdClosed:
            return "OnAdClosed";
        case AdState::OnAdHided:
            return "OnAdHided";
        case AdState::OnAdReward:
            return "OnAdReward";
        case AdState::OnAdClick:
            return "OnAdClick";
    }
    // Reached by a value without an enumerator, for example 14, which the enum skips between
    // OnAdReward (13) and OnAdClick (15).
    return "None";
}

}  // namespace VkSDK::Ad
