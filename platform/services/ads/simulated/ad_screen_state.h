// What the simulated network has on screen, as the presenter draws it: the full-screen ad with
// its timers, and each banner view. Plain values, copied out of the network under its lock.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services/ads/simulated/ad_types.h"

namespace SimAds {

// The full-screen ad on screen, as the presenter draws it.
struct PresentationState {
    bool active = false;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    uint64_t adId = 0;
    double shownSeconds = 0;     // real seconds since it opened
    double displaySeconds = 0;   // planned time on screen
    double rewardInSeconds = 0;  // rewarded: count-down until the reward; 0 once granted
    bool rewardGranted = false;
    bool canClose = false;  // the close button is offered
};

struct BannerState {
    uint64_t id = 0;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    bool loaded = false;
    bool visible = false;
};

}  // namespace SimAds
