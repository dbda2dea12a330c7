// FullCenterSelfAdsPanel: the centred cross-promotion view (namespace VkSDK::SelfAds): one
// game's image, icon and name, changed every refresh interval of real time, and a close button.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "sdk/selfads/self_ads_view.h"

namespace VkSDK::SelfAds {

class FullCenterSelfAdsPanel : public Behaviour {
public:
    using ActionAdState = VkSDK::SelfAds::ActionAdState;
    using GetSelfAd = GetSelfAdSource;

    // Ignored while the panel is up.
    void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
    // Puts one game (or none) on the panel.
    void ShowFullSelfAd(const std::shared_ptr<SelfAd>& selfAd);
    void Show();
    void Hide();
    void ShowSelfAd(GetSelfAd getSelfAd);
    void BtnClick(const std::string& btnName);

    void Bind();
    void Awake() override { Bind(); }

    bool IsUp() const { return Owner()->ActiveSelf(); }
    const std::shared_ptr<SelfAd>& SelfAd1() const { return m_SelfAd1; }

private:
    Routine Refresh(GetSelfAd getSelfAd);

    Handle<UiImage> m_Img;
    Handle<UiImage> m_Icon;
    Handle<Text> m_Name;
    ActionAdState m_ActionAdState;
    std::shared_ptr<SelfAd> m_SelfAd1;
    float waitForSecondsRealtime = 10;
    bool bound_ = false;
};

}  // namespace VkSDK::SelfAds
