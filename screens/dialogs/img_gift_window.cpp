// ImgGiftWindow: the draw, the advertisement and the grant.
#include "screens/dialogs/img_gift_window.h"

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/math/random.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/level_loading.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/img_load_ads_window.h"

using namespace ScreenWidgets;

// Offers one of two gifts for a rewarded advertisement and leads on to the loading screen. OnOpen
// draws giftID and shows the matching picture. Confirm opens the advertisement gate and hands it a
// callback that adds the items, records the gift in ImgGameWindow and moves on.
void ImgGiftWindow::OnCreate() {
    OnClickWithSound(*this, "BtnCancel", [this] {
        OpenLevelLoading();
        Hide();
    });
    OnClickWithSound(*this, "BtnConfirm", [this] { Confirm(); });
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    SetText(*this, "TxtName", lang.moreFirePower);
    SetText(*this, "TxtConfirm", lang.getNow);
    SetText(*this, "TxtCancel", lang.cancel);
}

void ImgGiftWindow::OnOpen() {
    // The remainder picks the gift: a draw of 37 gives 1, the grenade, and 38 gives 0, the medkit.
    giftID = Random::Range(0, 100) % 2;
    SetActive(*this, "ImgHeal", giftID == 0);
    SetActive(*this, "ImgGrenade", giftID == 1);
}

void ImgGiftWindow::ReStart() { OpenLevelLoading(); }

void ImgGiftWindow::Confirm() {
    auto* gate = PanelManager::Open<ImgLoadADSWindow>(PanelLayer::PopUp);
    // Without a gate nothing is granted and the offer stays up, so the player can still cancel.
    if (!gate) return;
    // OnOpen redraws giftID, so the callback keeps its own copy.
    const int gift = giftID;
    Handle<ImgGiftWindow> self(this);
    gate->LoadRewardADS(gift == 1 ? "GiftWindowGetGrenade" : "GiftWindowGetMedkit", [self, gift] {
        // The gift is the one offered when the advertisement was asked for, and it is granted
        // even if the offer went away meanwhile.
        if (gift == 1) Configure::SetGrenadeNum(Configure::GrenadeNum() + kGiftCount);
        else Configure::SetMedkitNum(Configure::MedkitNum() + kGiftCount);
        ImgGameWindow::giftID = gift;
        OpenLevelLoading();
        if (ImgGiftWindow* offer = self.Get()) offer->Hide();
    });
}
