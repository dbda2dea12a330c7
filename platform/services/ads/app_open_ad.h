// AppOpenAd: the full-screen ad shown when the game comes to the front, loaded for a screen
// orientation. Same life as the interstitial.
#pragma once

#include <memory>
#include <string>

#include "platform/services/ads/ad_request.h"
#include "platform/services/ads/full_screen_ad.h"

namespace AdNetwork {

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

class AppOpenAd : public FullScreenAd {
public:
    // As InterstitialAd::Load.
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback<AppOpenAd> done);
    virtual void Show() = 0;
    virtual ScreenOrientation Orientation() const = 0;
};

}  // namespace AdNetwork
