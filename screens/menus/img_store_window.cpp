// ImgStoreWindow: counts, captions and the two coin offers.
#include "screens/menus/img_store_window.h"

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_manager.h"
#include "platform/ui/ui_image.h"
#include "screens/dialogs/img_confirm_window.h"
#include "screens/dialogs/img_get_commodity_window.h"
#include "screens/dialogs/screen_widgets.h"
#include "screens/menus/reward_requests.h"
#include "sdk/core/sdk_mgr.h"

using RewardRequests::GrantCoins;

// Shows two item counts and sells coins for watched advertisements. Refresh reads the counts from
// the profile and is shared by creation, opening and OpenStoreType. The two offer buttons each
// start a reward request with its own placement name, and their callbacks pay through GrantCoins
// and open a pop-up. Neither callback touches the store itself, so the payment does not depend on
// the screen.
void ImgStoreWindow::OnCreate() {
    Refresh();
    const LanguageText& lang = ResManager::GetLanguageManager().CurLanguage();
    ScreenWidgets::SetText(*this, "TxtCoin", lang.coin);
    SceneObject* offer = FindObject("BtnCoin0");
    ScreenWidgets::SetText(ScreenWidgets::Child(offer, "TxtName"), lang.goldCoin);
    ScreenWidgets::SetText(ScreenWidgets::Child(offer, "TxtNum"), "X 1000");
    ScreenWidgets::SetText(ScreenWidgets::Child(offer, "TxtPrice"), "1000" + lang.coin);
    ScreenWidgets::SetText(ScreenWidgets::Child(offer, "TxtTip"), lang.watchADToGet);
    ScreenWidgets::SetText(*this, "TxtGetCoin", "+1K <color=#A7D0F2>" + lang.coin + "</color>");
    if (Button* b = FindWidget<Button>("BtnCoin0")) b->onClick.AddListener([this] { CoinOffer(); }, this);
    if (Button* b = FindWidget<Button>("BtnGetCoin")) b->onClick.AddListener([this] { TopCoinOffer(); }, this);
}

void ImgStoreWindow::OnOpen() {
    if (UIController* root = UIController::Instance()) {
        // Taken from the same UIController count that the settings and talent screens lower when
        // they open.
        root->SetNativeAdSNum(root->NativeAdSNum() - 1);
        root->PutFullScreen(this);
    }
    // Redrawn at every opening, so counts changed in a level or by the sign-in show at once.
    Refresh();
    VkSDK::SDKMgr::Event("Open_StoreWindow");
}

void ImgStoreWindow::Refresh() {
    ScreenWidgets::SetText(*this, "TxtGrenadeNum", std::to_string(Configure::GrenadeNum()));
    ScreenWidgets::SetText(*this, "TxtMedkitNum", std::to_string(Configure::MedkitNum()));
}

void ImgStoreWindow::OpenStoreType(StoreType) { Refresh(); }

void ImgStoreWindow::CoinOffer() {
    // The offer's icon is taken now: the reward may arrive after the store has gone.
    std::shared_ptr<const Sprite> icon;
    // If the child or its image is missing, icon stays null and the offer still goes ahead.
    if (SceneObject* o = ScreenWidgets::Child(FindObject("BtnCoin0"), "ImgIcon"))
        if (UiImage* image = o->GetComponent<UiImage>()) icon = image->sprite;
    // The sprite's shared pointer is captured by value, which keeps the sprite alive until the
    // callback is released.
    RewardRequests::Ask("StoreWindowGetCoin", [icon] {
        if (auto* got = PanelManager::Open<ImgGetCommodityWindow>(PanelLayer::PopUp)) {
            got->ShowIcon(icon);
            if (SceneObject* o = got->FindObject("TxtExplain")) ScreenWidgets::SetText(o, "X 1000");
        }
        // Stands outside the test above, so the coins are paid even when the pop-up could not be
        // opened.
        GrantCoins(1000);
    });
}

void ImgStoreWindow::TopCoinOffer() {
    // Captures nothing, so it can run after the store is gone. The coins are granted before the
    // confirmation opens, and a null pop-up costs the player nothing.
    RewardRequests::Ask("StoreWindowTopGetCoin", [] {
        GrantCoins(1000);
        if (auto* confirm = PanelManager::Open<ImgConfirmWindow>(PanelLayer::PopUp))
            confirm->ShowReward("X1000", ResManager::ImageAt(ResManager::StoreItem(), 2));
    });
}
