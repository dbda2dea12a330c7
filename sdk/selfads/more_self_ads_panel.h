// MoreSelfAdsPanel: the more-games cross-promotion view (namespace VkSDK::SelfAds): two games,
// a small pulsing game icon that changes every refresh interval, a close button and, when
// asked for, an exit button that quits the application 2 real seconds after its click.
#pragma once

#include <memory>

#include "platform/core/behaviour.h"
#include "sdk/selfads/self_ads_view.h"

namespace VkSDK::SelfAds {

class MoreSelfAdsPanel : public Behaviour {
public:
    using ActionAdState = VkSDK::SelfAds::ActionAdState;
    using GetSelfAd = GetSelfAdSource;

    // Ignored while the panel is up.
    void ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isShowExitBrn);
    void Show();
    void Hide();
    void ShowSelfAd(GetSelfAd getSelfAd);
    void BtnClick(const std::string& btnName);

    void Bind();
    void Awake() override { Bind(); }

    bool IsUp() const { return Owner()->ActiveSelf(); }
    bool IsExitShown() const;
    const std::shared_ptr<SelfAd>& ImageSelfAd1() const { return m_ImageSelfAd1; }
    const std::shared_ptr<SelfAd>& ImageSelfAd2() const { return m_ImageSelfAd2; }
    const std::shared_ptr<SelfAd>& IconSelfAd2() const { return m_IconSelfAd2; }

    static constexpr float kQuitDelaySeconds = 2;

private:
    Routine IconRefresh(GetSelfAd getSelfAd);
    static Routine QuitLater();

    Handle<Button> m_BtnSelfAd;
    Handle<UiImage> m_BtnSelfAdImage;
    Handle<Button> m_BtnGame1;
    Handle<UiImage> m_BtnGame1Image;
    Handle<Button> m_BtnGame2;
    Handle<Button> m_BtnExit;
    Handle<UiImage> m_BtnGame2Image;
    std::shared_ptr<SelfAd> m_ImageSelfAd1;
    std::shared_ptr<SelfAd> m_ImageSelfAd2;
    std::shared_ptr<SelfAd> m_IconSelfAd2;
    ActionAdState m_ActionAdState;
    float waitForSecondsRealtime = 10;
    bool bound_ = false;
};

}  // namespace VkSDK::SelfAds
