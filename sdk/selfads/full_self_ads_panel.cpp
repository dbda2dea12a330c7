// FullSelfAdsPanel: the two shows, the count-down, the buttons and the end of a show.
#include "sdk/selfads/full_self_ads_panel.h"

#include <cmath>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::SelfAds {

using VkSDK::Ad::AdState;

// Runs a full-screen self-ad show from its start to its close. The two public shows set up the
// reward and the time scale and meet in Begin, which activates the panel, picks the games and
// starts the icon routine. Update then counts down, and clicks lead to the confirm window, a game
// or Hide. A non-empty m_Reward marks a rewarded show, so it must be set before the panel goes up
// and read before it is cleared. Hide puts back the sleep timeout and time scale the start
// changed.
void FullSelfAdsPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<FullSelfAdsPanel> self(this);
    SelfAdsView::WireButtons(*this, [self](const std::string& name) {
        if (FullSelfAdsPanel* p = self.Get()) p->BtnClick(name);
    });
    // Of the children looked up here, only the three game buttons log an error when missing.
    m_BtnSelfAd = SelfAdsView::Find<Button>(*this, "BtnSelfAd");
    if (!m_BtnSelfAd.Get()) Log::Error("SelfAds: No BtnSelfAd In FullSelfAdsPanel");
    m_BtnSelfAdImage = SelfAdsView::Find<UiImage>(*this, "BtnSelfAd/ImgIcon");
    m_BtnGame1 = SelfAdsView::Find<Button>(*this, "ImgBg/BtnGame1");
    if (!m_BtnGame1.Get()) Log::Error("SelfAds: No ImgBg/BtnGame1 In FullSelfAdsPanel");
    m_BtnGame1Image = SelfAdsView::Find<UiImage>(*this, "ImgBg/BtnGame1/Img");
    m_ImgCountDownBg = SelfAdsView::Find<UiImage>(*this, "ImgCountDown");
    m_CloseDisable = SelfAdsView::Find<UiImage>(*this, "CloseDisable");
    m_BtnGame2 = SelfAdsView::Find<Button>(*this, "ImgBg/BtnGame2");
    if (!m_BtnGame2.Get()) Log::Error("SelfAds: No ImgBg/BtnGame2 In FullSelfAdsPanel");
    m_BtnGame2Image = SelfAdsView::Find<UiImage>(*this, "ImgBg/BtnGame2/Img");
    m_ImgCountDown = SelfAdsView::Find<UiImage>(*this, "ImgCountDown/ImgCountDownBg/ImgCountDown");
    m_TxtCountDown = SelfAdsView::Find<Text>(*this, "ImgCountDown/TxtCountDown");
    m_BtnResume = SelfAdsView::Find<Button>(*this, "ImgConfirmWindow/ImgBg/BtnResume");
    m_BtnClose = SelfAdsView::Find<Button>(*this, "ImgConfirmWindow/ImgBg/BtnClose");
    m_BtnClose2 = SelfAdsView::Find<Button>(*this, "BtnClose");
    m_ImgConfirmWindow = SelfAdsView::Find<UiImage>(*this, "ImgConfirmWindow");
    // The confirm window is hidden at creation, so its two buttons are wired here.
    if (Button* resume = m_BtnResume.Get())
        resume->onClick.AddListener(
            [self] {
                if (FullSelfAdsPanel* p = self.Get()) p->SetShown(p->m_ImgConfirmWindow, false);
            },
            this);
    // Calls Hide directly: going through BtnClick("BtnClose") with time still left on a rewarded
    // show would only open this window again.
    if (Button* close = m_BtnClose.Get())
        close->onClick.AddListener(
            [self] {
                if (FullSelfAdsPanel* p = self.Get()) p->Hide();
            },
            this);
    if (m_BtnSelfAd.Get()) SelfAdsView::AddIconAni(m_BtnSelfAd.Get()->Owner());
}

void FullSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime) {
    if (IsUp()) {
        Log::Warning("SelfAds: the full-screen panel is already up; this show is ignored");
        return;
    }
    // An empty reward marks the show as an interstitial, so Hide will not restore a time scale
    // that this show never saved.
    m_Reward = nullptr;
    Begin(std::move(actionAdState), std::move(getSelfAd), refreshTime, false);
}

void FullSelfAdsPanel::ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward, GetSelfAd getSelfAd,
                                        float refreshTime) {
    if (IsUp()) {
        Log::Warning("SelfAds: the full-screen panel is already up; this show is ignored");
        return;
    }
    // Saved before it is set to 0, and only after the check above; a repeated call during a show
    // would otherwise save 0, and closing would leave the game stopped.
    preTimeScale = Time::TimeScale();
    Time::SetTimeScale(0);
    m_Reward = std::move(reward);
    // A rewarded show is told apart by its reward, so an empty action still counts as one.
    if (!m_Reward) m_Reward = [] {};
    Begin(std::move(actionAdState), std::move(getSelfAd), refreshTime, true);
}

void FullSelfAdsPanel::Begin(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isReward) {
    Bind();
    m_ActionAdState = std::move(actionAdState);
    waitForSecondsRealtime = refreshTime;
    // The panel is activated before the icon routine starts; ShowSelfAd tests for that same
    // condition.
    Show(isReward);
    // The two large games are picked once and stay for the whole show; only the small icon
    // changes. Both picks must come before getSelfAd is moved into the routine.
    m_ImageSelfAd1 = SelfAdsView::Pick(getSelfAd);
    m_ImageSelfAd2 = SelfAdsView::Pick(getSelfAd);
    SelfAdsView::SetSprite(m_BtnGame1Image, SelfAdsView::ImageOf(m_ImageSelfAd1, SelfAd::DefaultImage1));
    SelfAdsView::SetSprite(m_BtnGame2Image, SelfAdsView::ImageOf(m_ImageSelfAd2, SelfAd::DefaultImage2));
    StartRoutine(IconRefresh(std::move(getSelfAd)), "IconRefresh");
    SelfAdsView::Report(m_ActionAdState, AdState::OnAdDidRecordImpression);
}

void FullSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
    Bind();
    if (Owner()->ActiveInHierarchy()) StartRoutine(IconRefresh(std::move(getSelfAd)), "IconRefresh");
}

Routine FullSelfAdsPanel::IconRefresh(GetSelfAd getSelfAd) {
    // The interval is handed over here, so waitForSecondsRealtime must be set first, as Begin
    // does. The routine is given m_IconSelfAd2, the game BtnClick uses for a click on the icon.
    return SelfAdsView::RefreshIcon(m_BtnSelfAdImage, m_IconSelfAd2, std::move(getSelfAd), waitForSecondsRealtime);
}

void FullSelfAdsPanel::Show(bool isReward) {
    // Must be read before SetNeverSleep overwrites it, or ResetSleepTimeout would put back
    // NeverSleep and the screen would stay on after the show.
    m_TmpSleepTimeout = Screen::SleepTimeout();
    SetNeverSleep();
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(true);
    Owner()->SetActive(true);
    SetShown(m_CloseDisable, true);
    SetShown(m_ImgCountDownBg, true);
    SetShown(m_ImgConfirmWindow, false);
    float length = kInterstitialSeconds;
    if (isReward) {
        const int r = Random::Range(0, 100);
        // Draws of 0 to 14 give 15 s, 15 to 29 give 20 s and the rest 30 s, so the longest count
        // is the most frequent: 14 gives 15 s, 29 gives 20 s and 30 gives 30 s.
        length = r < 15 ? 15.0f : r < 30 ? 20.0f : 30.0f;
    }
    m_MaxCountDown = length;
    m_countDown = length;
    if (UiImage* ring = m_ImgCountDown.Get()) ring->SetFillAmount(1);
    if (Text* text = m_TxtCountDown.Get()) text->text = std::to_string(static_cast<int>(length));
}

void FullSelfAdsPanel::SetNeverSleep() { Screen::SetSleepTimeout(Screen::NeverSleep); }

void FullSelfAdsPanel::ResetSleepTimeout() { Screen::SetSleepTimeout(m_TmpSleepTimeout); }

// False when the window is missing, so the count-down then runs without pausing.
bool FullSelfAdsPanel::IsConfirmWindowShown() const {
    const UiImage* window = m_ImgConfirmWindow.Get();
    return window && window->Owner()->ActiveSelf();
}

void FullSelfAdsPanel::SetShown(const Handle<UiImage>& image, bool shown) {
    if (UiImage* i = image.Get()) i->Owner()->SetActive(shown);
}

void FullSelfAdsPanel::Update() { CountDown(); }

void FullSelfAdsPanel::CountDown() {
    // The count stands still while the player is asked, so waiting in the confirm window does not
    // earn the reward.
    if (IsConfirmWindowShown()) return;
    // Uses unscaled time because a rewarded show holds the time scale at 0, where scaled time
    // would never advance the count.
    m_countDown -= Time::UnscaledDeltaTime();
    if (UiImage* ring = m_ImgCountDown.Get())
        ring->SetFillAmount(m_MaxCountDown > 0 ? m_countDown / m_MaxCountDown : 0);
    // The cast drops the fraction: 4.9 s left reads "4", and "0" appears during the last second
    // before the count ends.
    if (Text* text = m_TxtCountDown.Get()) text->text = std::to_string(static_cast<int>(m_countDown));
    // Shown only for the first 0.1 s of counting: of 5 s, it is on at 4.95 left and off at 4.8.
    SetShown(m_CloseDisable, m_MaxCountDown - m_countDown < 0.1f);
    // The count is not stopped at 0 and goes on below it. The ring and the text are children of
    // this image, so hiding it keeps negative numbers off the screen.
    if (m_countDown <= 0) SetShown(m_ImgCountDownBg, false);
}

void FullSelfAdsPanel::BtnClick(const std::string& btnName) {
    if (btnName == "BtnClose") {
        // Only a rewarded show with time left asks first: at 6 s left the window opens, at -0.2
        // the panel closes. An interstitial has no reward and closes at once.
        if (m_Reward && m_countDown > 0) SetShown(m_ImgConfirmWindow, true);
        else Hide();
    } else if (btnName == "BtnResume") {
        SetShown(m_ImgConfirmWindow, false);
    } else if (btnName == "BtnSelfAd") {
        SelfAdsView::GameClick(m_ActionAdState, m_IconSelfAd2, "FullSelfAdsPanel");
    } else if (btnName == "BtnGame1") {
        SelfAdsView::GameClick(m_ActionAdState, m_ImageSelfAd1, "FullSelfAdsPanel");
    } else if (btnName == "BtnGame2") {
        SelfAdsView::GameClick(m_ActionAdState, m_ImageSelfAd2, "FullSelfAdsPanel");
    }
}

void FullSelfAdsPanel::Hide() {
    // A repeated close finds the panel down and stops here, so the saved settings are not applied
    // twice and the close is reported once per show.
    if (!IsUp()) return;
    ResetSleepTimeout();
    // Has to precede the exchange below, which empties m_Reward and with it the mark of a rewarded
    // show. It also means the reward runs with the game's own time scale back.
    if (m_Reward) Time::SetTimeScale(preTimeScale);
    if (m_countDown <= 0) {
        // Taken out before it runs, so a reward can never be paid twice.
        if (std::function<void()> reward = std::exchange(m_Reward, nullptr)) reward();
        // The callback is copied into the queued action, so the report needs neither the panel nor
        // the member, which a later show may replace.
        Tools::MainThreadDispatcher::executeInUpdate(
            [state = m_ActionAdState] { SelfAdsView::Report(state, AdState::OnAdReward); });
    }
    // After an early close the reward is still held; it is dropped here without being run.
    m_Reward = nullptr;
    StopAllRoutines();
    Owner()->SetActive(false);
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(false);
    // Reported last, with the panel already down, so a callback that starts another show passes
    // the IsUp check.
    SelfAdsView::Report(m_ActionAdState, AdState::OnAdClosed);
}

}  // namespace VkSDK::SelfAds
