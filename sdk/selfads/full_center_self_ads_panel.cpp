// FullCenterSelfAdsPanel: the show, its refresh and the two buttons.
#include "sdk/selfads/full_center_self_ads_panel.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace VkSDK::SelfAds {

using VkSDK::Ad::AdState;

// Shows one game at a time on a centred panel and swaps it at each refresh. Bind does its work
// once, and the calls that start a show or a refresh make it first, so they do not depend on Awake
// having run. A show stores its callback and interval, activates the panel and starts Refresh,
// which loops until Hide stops it. Refresh keeps m_SelfAd1 in step with the picture, so a click
// acts on the game on view.
void FullCenterSelfAdsPanel::Bind() {
    if (bound_) return;
    bound_ = true;
    Handle<FullCenterSelfAdsPanel> self(this);
    SelfAdsView::WireButtons(*this, [self](const std::string& name) {
        if (FullCenterSelfAdsPanel* p = self.Get()) p->BtnClick(name);
    });
    m_Img = SelfAdsView::Find<UiImage>(*this, "BtnGame1/Img");
    if (!m_Img.Get()) Log::Error("SelfAds: No Bg Image In FullCenterSelfAdsPanel");
    m_Icon = SelfAdsView::Find<UiImage>(*this, "BtnGame1/ImgIcon");
    if (!m_Icon.Get()) Log::Error("SelfAds: No Icon Image In FullCenterSelfAdsPanel");
    m_Name = SelfAdsView::Find<Text>(*this, "BtnGame1/TxtName");
    if (!m_Name.Get()) Log::Error("SelfAds: No Game Name Text In FullCenterSelfAdsPanel");
}

void FullCenterSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime) {
    // Without this guard a second show would replace the first one's callback, and the first
    // caller would never hear of the close.
    if (IsUp()) {
        Log::Warning("SelfAds: the centred panel is already up; this show is ignored");
        return;
    }
    Bind();
    m_ActionAdState = std::move(actionAdState);
    waitForSecondsRealtime = refreshTime;
    Show();
    // Picked here so the panel has a game before the routine takes its first step; the routine
    // picks again before its first wait. It must come before getSelfAd is moved away below.
    m_SelfAd1 = SelfAdsView::Pick(getSelfAd);
    ShowFullSelfAd(m_SelfAd1);
    StartRoutine(Refresh(std::move(getSelfAd)), "Refresh");
    SelfAdsView::Report(m_ActionAdState, AdState::OnAdDidRecordImpression);
}

void FullCenterSelfAdsPanel::ShowFullSelfAd(const std::shared_ptr<SelfAd>& selfAd) {
    SelfAdsView::SetSprite(m_Img, SelfAdsView::ImageOf(selfAd, SelfAd::DefaultImage1));
    SelfAdsView::SetSprite(m_Icon, SelfAdsView::IconOf(selfAd));
    // With no game the old name is cleared instead of being left on the panel.
    if (Text* name = m_Name.Get()) name->text = selfAd ? selfAd->Name : "";
}

Routine FullCenterSelfAdsPanel::Refresh(GetSelfAd getSelfAd) {
    for (;;) {
        m_SelfAd1 = SelfAdsView::Pick(getSelfAd);
        ShowFullSelfAd(m_SelfAd1);
        // The interval is read on each pass: 10 waits ten real seconds, even at time scale 0,
        // while 0 or less waits one frame. Some wait is essential, as the loop would otherwise
        // never give control back.
        if (waitForSecondsRealtime > 0) co_await WaitRealSeconds(waitForSecondsRealtime);
        else co_await NextFrame();
    }
}

void FullCenterSelfAdsPanel::ShowSelfAd(GetSelfAd getSelfAd) {
    Bind();
    // Does not activate the panel; on an inactive one the call starts nothing.
    if (Owner()->ActiveInHierarchy()) StartRoutine(Refresh(std::move(getSelfAd)), "Refresh");
}

void FullCenterSelfAdsPanel::Show() {
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(true);
    Owner()->SetActive(true);
}

void FullCenterSelfAdsPanel::Hide() {
    StopAllRoutines();
    Owner()->SetActive(false);
    // The parent goes down too, as Show raised it, so anything else under that parent is hidden as
    // well.
    if (Transform* parent = GetTransform()->Parent()) parent->Owner()->SetActive(false);
}

void FullCenterSelfAdsPanel::BtnClick(const std::string& btnName) {
    if (btnName == "BtnClose") {
        // A second close click finds the panel down and stops here, so one show reports one close.
        // The report follows Hide, which lets the callback open the panel again without being
        // refused.
        if (!IsUp()) return;
        Hide();
        SelfAdsView::Report(m_ActionAdState, AdState::OnAdClosed);
    } else if (btnName == "BtnGame1") {
        SelfAdsView::GameClick(m_ActionAdState, m_SelfAd1, "FullCenterSelfAdsPanel");
    }
}

}  // namespace VkSDK::SelfAds
