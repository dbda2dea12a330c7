// MoreSelfAdsPanel: the show, its icon refresh, the buttons and the exit.
#include "sdk/selfads/more_self_ads_panel.h"

#include "platform/audio/audio_listener.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "sdk/tools/main_thread_dispatcher.h"

namespace VkSDK::SelfAds {

// Drives the more-games view from its first show to the application's exit. Bind looks up the
// widgets once, and ShowMoreSelfAd then stores the caller's state, makes the panel active, picks
// two games and starts the routine that keeps changing the small icon. Button clicks arrive by
// name in BtnClick, which hands the game stored for that button to GameClick, hides the panel or
// begins the delayed quit. The three stored games are the link between what is shown and what a
// click opens.
void MoreSelfAdsPanel::Bind() {
    // Awake and both show methods call this, in whichever order they happen; a second pass would
    // wire the buttons again.
    if (bound_) return;
    bound_ = true;
    // The click callback holds a handle instead of this, so a click that comes after the panel is
    // gone finds null and does nothing.
    Handle<MoreSelfAdsPanel> self(this);
    SelfAdsView::WireButtons(*this, [self](const std::string& name) {
        if (MoreSelfAdsPanel* p = self.Get()) p->BtnClick(name);
    });
    m_BtnSelfAd = SelfAdsView::Find<Button>(*this, "BtnSelfAd");
    if (!m_BtnSelfAd.Get()) Log::Error("SelfAds: No BtnSelfAd In MoreSelfAdsPanel");
    m_BtnSelfAdImage = SelfAdsView::Find<UiImage>(*this, "BtnSelfAd/ImgIcon");
    m_BtnGame1 = SelfAdsView::Find<Button>(*this, "ImgBg/BtnGame1");
    if (!m_BtnGame1.Get()) Log::Error("SelfAds: No BtnGame1 In MoreSelfAdsPanel");
    m_BtnGame1Image = SelfAdsView::Find<UiImage>(*this, "ImgBg/BtnGame1/Img");
    m_BtnGame2 = SelfAdsView::Find<Button>(*this, "ImgBg/BtnGame2");
    if (!m_BtnGame2.Get()) Log::Error("SelfAds: No BtnGame2 In MoreSelfAdsPanel");
    m_BtnExit = SelfAdsView::Find<Button>(*this, "ImgBg/BtnExit");
    m_BtnGame2Image = SelfAdsView::Find<UiImage>(*this, "ImgBg/BtnGame2/Img");
    if (m_BtnSelfAd.Get()) SelfAdsView::AddIconAni(m_BtnSelfAd.Get()->Owner());
}

void MoreSelfAdsPanel::ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime,
                                      bool isShowExitBrn) {
    if (IsUp()) {
        Log::Warning("SelfAds: the more-games panel is already up; this show is ignored");
        return;
    }
    Bind();
    m_ActionAdState = std::move(actionAdState);
    // Must be set before IconRefresh is called below, since that passes the interval on by reading
    // this field.
    waitForSecondsRealtime = refreshTime;
    Show();
    // The two picks are independent and nothing compares them, so both buttons can show the same
    // game.
    m_ImageSelfAd1 = SelfAdsView::Pick(getSelfAd);
    m_ImageSelfAd2 = SelfAdsView::Pick(getSelfAd);
    SelfAdsView::SetSprite(m_BtnGame1Image, SelfAdsView::ImageOf(m_ImageSelfAd1, SelfAd::DefaultImage1));
    SelfAdsView::SetSprite(m_BtnGame2Image, SelfAdsView::ImageOf(m_ImageSelfAd2, SelfAd::DefaultImage2));
    // Started after Show, when the object is active, and after both picks, because the source is
    // moved away here.
    StartRoutine(IconRefresh(std::move(getSelfAd)), "IconRefresh");
    if (Button* exit = m_BtnExit.Get()) exit->Owner()->SetActive(isShowExitBrn);
}

Routine MoreSelfAdsPanel::IconRefresh(GetSelfAd getSelfAd) {
    return SelfAdsView::RefreshIcon(m_BtnSelfAdImage, m_IconSelfAd2, std::move(getSelfAd), waitForSecondsRealtime);
}

void MoreSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
    Bind();
    // A hidden panel starts no refresh, and an inactive parent counts as hidden too.
    if (Owner()->ActiveInHierarchy()) StartRoutine(IconRefresh(std::move(getSelfAd)), "IconRefresh");
}

bool MoreSelfAdsPanel::IsExitShown() const {
    const Button* exit = m_BtnExit.Get();
    return exit && exit->Owner()->ActiveSelf();
}

void MoreSelfAdsPanel::Show() {
    // The parent is switched on as well, since an active panel under an inactive parent would
    // still not be active in the hierarchy.
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(true);
    Owner()->SetActive(true);
}

void MoreSelfAdsPanel::Hide() {
    // Ends the icon refresh; a pending quit goes on, because it runs on the dispatcher's object.
    StopAllRoutines();
    Owner()->SetActive(false);
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(false);
}

// Static, so the wait uses nothing of the panel.
Routine MoreSelfAdsPanel::QuitLater() {
    co_await WaitRealSeconds(kQuitDelaySeconds);
    Application::Quit();
}

void MoreSelfAdsPanel::BtnClick(const std::string& btnName) {
    if (btnName == "BtnSelfAd") {
        SelfAdsView::GameClick(m_ActionAdState, m_IconSelfAd2, "MoreSelfAdsPanel");
    } else if (btnName == "BtnGame1") {
        SelfAdsView::GameClick(m_ActionAdState, m_ImageSelfAd1, "MoreSelfAdsPanel");
    } else if (btnName == "BtnGame2") {
        SelfAdsView::GameClick(m_ActionAdState, m_ImageSelfAd2, "MoreSelfAdsPanel");
    } else if (btnName == "BtnClose") {
        Hide();
    } else if (btnName == "BtnExit") {
        if (Camera* main = Camera::Main())
            if (AudioListener* listener = main->GetComponent<AudioListener>()) listener->SetEnabled(false);
        // On the dispatcher's object, which lives across scene loads and stays active while this
        // panel may be hidden.
        if (auto* dispatcher = Tools::MainThreadDispatcher::Instance())
            dispatcher->StartRoutine(QuitLater(), "SelfAdsQuit");
    }
}

}  // namespace VkSDK::SelfAds
