// How advertisements sit on the screen: the screen orientation an app-open ad uses, and a
// banner's size and position, as the configuration record and the ad layer name them
// (namespace VkSDK::Config).
#pragma once

namespace VkSDK::Config {

enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// The ad network's banner sizes: the standard 320x50 banner, the 300x250 medium rectangle,
// the 320x100 large banner, the 468x60 full banner, the 728x90 leaderboard and an adaptive
// banner as wide as the screen.
enum class AdBannerSize { Banner, MediumRectangle, LargeBanner, FullBanner, Leaderboard, Adaptive };

enum class AdBannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace VkSDK::Config
