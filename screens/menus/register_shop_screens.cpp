// RegisterShopScreens: the links to the arsenal, the store and the sign-in.
#include "screens/menus/register_shop_screens.h"

#include "platform/core/process_state.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/economy_links.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/img_sign_in_window.h"
#include "screens/menus/img_store_window.h"
#include "screens/menus/img_weapon_window.h"

// Fills the arsenal, store and sign-in links with lambdas, replacing earlier values. Links that
// lead to a screen open it; those that report a change use Find and do nothing if the screen does
// not exist.
void RegisterShopScreens() {
    ProcessState::AddReset(&EconomyLinks::Reset);
    MenuLinks::OpenWeaponWindow() = [] {
        return static_cast<ScreenPanel*>(PanelManager::Open<ImgWeaponWindow>(PanelLayer::Common));
    };
    EconomyLinks::ArsenalEquipped() = [] {
        if (auto* arsenal = PanelManager::Find<ImgWeaponWindow>()) {
            // Refresh redraws only the list marks, so the button is hidden separately; the shown
            // row and its model stay as they are.
            if (SceneObject* equip = arsenal->FindObject("BtnEquipped")) equip->SetActive(false);
            arsenal->Refresh();
        }
    };
    EconomyLinks::OpenCoinStore() = [] {
        if (auto* store = PanelManager::Open<ImgStoreWindow>(PanelLayer::Common)) store->OpenStoreType(StoreType::Coin);
    };
    EconomyLinks::SignInConfirmed() = [] {
        if (auto* signIn = PanelManager::Find<ImgSignInWindow>()) signIn->ShowImgSelect(true);
    };
}
