// AdPresenter: what makes the simulated network's ads visible. The network service calls it on
// the main thread: every world frame with the banners to draw, and every held frame (while a
// full-screen ad is up and the game is not stepped) with the ad on screen, so it can draw it and
// take the player's close and click input. Headless runs have none; their ads close by themselves.
#pragma once

#include <vector>

#include "platform/services/ads/simulated/ad_network.h"

class World;

namespace SimAds {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    virtual void WorldFrame(World& /*world*/, const std::vector<BannerState>& /*banners*/) {}
    virtual void HeldFrame(World& /*world*/, const PresentationState& /*ad*/, Network& /*network*/) {}
    // The full-screen ad is gone and the game goes on.
    virtual void Released(World& /*world*/) {}
};

}  // namespace SimAds
