// AppOpenAd: the full-screen ad shown when the game comes to the front, loaded for a screen
// orientation. Same life as the interstitial.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/full_screen_ad.h"

namespace SimAds {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class AppOpenAd : public FullScreenAd {
public:
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done);
    void Show() { ShowWithReward(nullptr); }
    ScreenOrientation Orientation() const { return orientation_; }

    AppOpenAd(std::weak_ptr<Network> network, uint64_t id, std::string adUnitId, ScreenOrientation orientation)
        : FullScreenAd(std::move(network), id, AdFormat::AppOpen, std::move(adUnitId)), orientation_(orientation) {}

private:
    ScreenOrientation orientation_;
};

}  // namespace SimAds
