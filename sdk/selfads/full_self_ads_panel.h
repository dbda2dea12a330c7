// FullSelfAdsPanel: the full-screen cross-promotion view (namespace VkSDK::SelfAds): two large
// game images, a small pulsing game icon that changes every refresh interval, and a count-down
// ring before the close button works. As an interstitial it counts 5 s; as a rewarded view it
// holds the game's time scale at 0 and counts 15, 20 or 30 s, asks before closing early, and
// runs its reward when closed after the count-down. Every count runs in real time.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/behaviour.h"
#include "sdk/selfads/self_ads_view.h"

namespace VkSDK::SelfAds {

class FullSelfAdsPanel : public Behaviour {
public:
    using ActionAdState = VkSDK::SelfAds::ActionAdState;
    using GetSelfAd = GetSelfAdSource;

    // Interstitial show; ignored while the panel is up.
    void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
    // Rewarded show; ignored while the panel is up.
    void ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward, GetSelfAd getSelfAd,
                          float refreshTime);
    void Show(bool isReward);
    // Ends a show (see the top of this file); does nothing while the panel is not up.
    void Hide();
    // Starts only the icon refresh.
    void ShowSelfAd(GetSelfAd getSelfAd);
    void SetNeverSleep();
    void ResetSleepTimeout();
    void CountDown();
    void BtnClick(const std::string& btnName);

    // Wires the buttons and finds the children; once (the manager calls it on creation).
    void Bind();
    void Awake() override { Bind(); }
    void Update() override;

    float MaxCountDown() const { return m_MaxCountDown; }
    float CountDownLeft() const { return m_countDown; }
    bool IsConfirmWindowShown() const;
    bool IsUp() const { return Owner()->ActiveSelf(); }
    const std::shared_ptr<SelfAd>& ImageSelfAd1() const { return m_ImageSelfAd1; }
    const std::shared_ptr<SelfAd>& ImageSelfAd2() const { return m_ImageSelfAd2; }
    const std::shared_ptr<SelfAd>& IconSelfAd2() const { return m_IconSelfAd2; }

    static constexpr float kInterstitialSeconds = 5;

private:
    void Begin(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isReward);
    Routine IconRefresh(GetSelfAd getSelfAd);
    void SetShown(const Handle<UiImage>& image, bool shown);

    Handle<Button> m_BtnSelfAd;
    Handle<UiImage> m_BtnSelfAdImage;
    Handle<Button> m_BtnGame1;
    Handle<UiImage> m_BtnGame1Image;
    Handle<UiImage> m_ImgCountDownBg;
    Handle<UiImage> m_CloseDisable;
    Handle<Button> m_BtnGame2;
    Handle<UiImage> m_BtnGame2Image;
    Handle<UiImage> m_ImgCountDown;
    Handle<Text> m_TxtCountDown;
    Handle<Button> m_BtnResume;
    Handle<Button> m_BtnClose;
    Handle<Button> m_BtnClose2;
    float m_MaxCountDown = 0;
    float m_countDown = 0;
    Handle<UiImage> m_ImgConfirmWindow;
    std::function<void()> m_Reward;
    ActionAdState m_ActionAdState;
    int m_TmpSleepTimeout = -1;
    std::shared_ptr<SelfAd> m_ImageSelfAd1;
    std::shared_ptr<SelfAd> m_ImageSelfAd2;
    std::shared_ptr<SelfAd> m_IconSelfAd2;
    float preTimeScale = 1;
    float waitForSecondsRealtime = 10;
    bool bound_ = false;
};

}  // namespace VkSDK::SelfAds
