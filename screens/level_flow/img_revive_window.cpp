// ImgReviveWindow: count-down, banner, and the rewarded revive.
#include "screens/level_flow/img_revive_window.h"

#include <algorithm>

#include "foundation/audio_controller.h"
#include "foundation/configure.h"
#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "foundation/level_event_suffix.h"
#include "foundation/res_manager.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_image.h"
#include "screens/level_flow/img_load_ads_window.h"
#include "sdk/core/sdk_mgr.h"

namespace {
// The early levels whose steps are counted by analytics.
bool Tracked() {
    return Configure::CurGameMode() == GameMode::CommonMode && Configure::CurChapter() <= 0 &&
           Configure::CurLevel() <= 9;
}
// Nothing is sent outside the tracked levels. The suffix is joined straight onto the prefix, so a
// prefix must bring its own separator, as "ReviveFail_" does.
void Track(const char* prefix) {
    if (Tracked()) VkSDK::SDKMgr::Event(prefix + LevelEventSuffix());
}
}  // namespace

void ImgReviveWindow::OnCreate() {
    if (Button* b = FindWidget<Button>("BtnRevive")) b->onClick.AddListener([this] { Revive(); }, this);
    if (Text* t = FindWidget<Text>("TxtContinue")) t->text = ResManager::GetLanguageManager().CurLanguage()._continue;
}

void ImgReviveWindow::OnOpen() {
    // Update stops working once fill_ reaches 0, so an offer shown a second time would stay frozen
    // without this reset.
    fill_ = 1;
    if (UiImage* ring = FindWidget<UiImage>("ImgCountDownValue")) ring->SetFillAmount(1);
    if (Text* t = FindWidget<Text>("TxtCountDownValue")) t->text = "5";
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->ShowBanner("ReviveWindow", false);
    Track("OpenReviveWindow_");
}

void ImgReviveWindow::OnHide() {
    if (VkSDK::SDKMgr* sdk = VkSDK::SDKMgr::Instance()) sdk->HideBanner();
}

// The ring loses 0.2 per second, so it empties in 1 / 0.2 = 5 seconds. DeltaTime is game time, so
// a time scale of 0 holds the count-down.
void ImgReviveWindow::Update() {
    if (!IsShown() || fill_ <= 0) return;
    fill_ = std::max(0.0f, fill_ - 0.2f * Time::DeltaTime());
    if (UiImage* ring = FindWidget<UiImage>("ImgCountDownValue")) ring->SetFillAmount(fill_);
    // Whole seconds left, 5 down to 1: a full ring reads 5, not 6.
    if (Text* t = FindWidget<Text>("TxtCountDownValue"))
        t->text = std::to_string(std::min(5, static_cast<int>(1 + 5 * fill_)));
    // Past this point the offer has run out. fill_ stays 0 until the next OnOpen, so the guard at
    // the top keeps the failure event from being raised twice.
    if (fill_ > 0) return;
    Hide();
    EventManagement::PlayEvent(EventName::GAME_OVER_FAIL);
    Track("ReviveFail_");
}

void ImgReviveWindow::Revive() {
    AudioController::PlayClick();
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    if (!gate) return;
    // The advertisement can outlast this screen, so the callback holds a handle and looks the
    // screen up again. Nothing here stops the count-down while the gate is open.
    Handle<ImgReviveWindow> self(this);
    gate->LoadRewardADS("ReviveWindowGetCoin", [self] {
        // A reward that arrives after the offer ran out (the level is lost by then) revives nothing.
        ImgReviveWindow* screen = self.Get();
        if (!screen || !screen->CountingDown()) return;
        EventManagement::PlayEvent(EventName::REVIVE);
        screen->Hide();
        Track("ReviveSuccess_");
    });
}
