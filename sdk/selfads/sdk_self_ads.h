// SdkSelfAds: one cross-promotion button (namespace VkSDK::SelfAds) that shows a game as an
// icon or as a banner and changes the game every refresh interval of real time, first at its
// first frame. A click reports OnAdClick and hands the shown game to the click action.
#pragma once

#include <functional>
#include <limits>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "sdk/selfads/rect_transform_extensions.h"
#include "sdk/selfads/self_ads_view.h"

namespace VkSDK::SelfAds {

class SdkSelfAds : public Behaviour {
public:
    enum class BannerSize { Banner = 0, MediumRectangle = 1 };
    enum class BannerPosition { TOP = 0, BOTTOM = 1, CENTER = 2 };
    using ActionAdState = VkSDK::SelfAds::ActionAdState;
    using GetSelfAd = GetSelfAdSource;
    using ClickAction = std::function<void(const std::shared_ptr<SelfAd>&)>;

    static constexpr const char* IconTemplate = "SelfAds/BtnIconSelfAds";
    static constexpr const char* BannerTemplate = "SelfAds/BtnBannerSelfAds1";
    static constexpr const char* BigBannerTemplate = "SelfAds/BtnBannerSelfAds2";

    // A new icon button under `parent`, placed by the preset at the position (truncated to
    // whole units); nullptr (logged) when the template is missing.
    static SdkSelfAds* CreateSelfAdIcon(AnchorPresets preset, Vector2 position, Transform* parent, Vector3 scale);
    // A new banner button of `size` under `parent` at the top, bottom or centre.
    static SdkSelfAds* CreateSelfAdBanner(BannerPosition position, BannerSize size, Transform* parent, Vector3 scale);

    void Show(ActionAdState actionAdState, ClickAction clickAction, float refreshTime, GetSelfAd refreshGetSelfAd);
    void Update() override;

    BannerSize GetBannerSize() const { return bannerSize_; }
    void SetBannerSize(BannerSize size) { bannerSize_ = size; }
    const std::shared_ptr<SelfAd>& ShownSelfAd() const { return m_SelfAd; }

private:
    BannerSize bannerSize_ = BannerSize::Banner;
    ActionAdState m_ActionAdState;
    GetSelfAd m_refreshGetSelfAd;
    float m_RefreshTime = 0;
    std::shared_ptr<SelfAd> m_SelfAd;
    double preTime = -std::numeric_limits<float>::max();
};

}  // namespace VkSDK::SelfAds
