// AdState: the lifecycle an ad unit reports to every state handler, from a request through
// loading, showing and closing (namespace VkSDK::Ad). The value names are also the log text of
// a state. Shared by the SDK facade and the ad layer.
#pragma once

namespace VkSDK::Ad {

enum class AdState {
    None = 0,
    OnNoAdLoaded = 1,
    OnAdLoading = 2,
    OnAdLoaded = 3,
    OnAdFailedToLoad = 4,
    OnAdTimeOutLoad = 5,
    OnAdShow = 6,
    OnAdFailedShow = 7,
    OnAdOpening = 8,
    OnAdDidRecordImpression = 9,
    OnPaidEvent = 10,
    OnAdClosed = 11,
    OnAdHided = 12,
    OnAdReward = 13,
    OnAdClick = 15,
};

const char* AdStateName(AdState state);

}  // namespace VkSDK::Ad
