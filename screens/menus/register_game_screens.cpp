// RegisterGameScreens: the links between the foundation, the level flow, the dialogs and the
// menu screens.
#include "screens/menus/register_game_screens.h"

#include "foundation/foundation_hooks.h"
#include "platform/core/process_state.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/img_native_ad_s_window.h"
#include "screens/hud/hud_links.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/hud_link.h"
#include "screens/level_flow/level_results.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_top_window.h"
#include "screens/menus/menu_screen_links.h"

// The shop's screens join these links once they are part of the build.
#if __has_include("screens/menus/img_weapon_window.h")
#include "screens/menus/img_weapon_window.h"
#define SORTIE_HAS_ARSENAL 1
#endif
#if __has_include("screens/menus/img_talent_window.h")
#include "screens/menus/img_talent_window.h"
#define SORTIE_HAS_TALENTS 1
#endif
#if __has_include("screens/menus/img_store_window.h")
#include "screens/menus/img_store_window.h"
#define SORTIE_HAS_STORE 1
#endif
#if __has_include("screens/menus/img_sign_in_window.h")
#include "screens/menus/img_sign_in_window.h"
#define SORTIE_HAS_SIGN_IN 1
#endif
#if __has_include("screens/dialogs/img_confirm_window.h")
#include "screens/dialogs/img_confirm_window.h"
#define SORTIE_HAS_CONFIRM 1
#endif

namespace {

void ResetScreensState() {
    HudLink::Reset();
    MenuLinks::Reset();
    MenuScreenLinks::Reset();
    LevelResults::Source() = nullptr;
    ImgGameWindow::giftID = -1;
    ImgNativeAdSWindow::gameStart = "GameStart";
}

template <class T>
ScreenPanel* Open(PanelLayer layer) {
    return PanelManager::Open<T>(layer);
}

void LinkShopScreens() {
#ifdef SORTIE_HAS_ARSENAL
    MenuLinks::OpenWeaponWindow() = [] { return Open<ImgWeaponWindow>(PanelLayer::Common); };
#endif
#ifdef SORTIE_HAS_TALENTS
    MenuScreenLinks::OpenTalentWindow() = [] { return Open<ImgTalentWindow>(PanelLayer::Common); };
#endif
#ifdef SORTIE_HAS_STORE
    MenuScreenLinks::OpenStoreWindow() = [](bool refresh) -> ScreenPanel* {
        auto* store = PanelManager::Open<ImgStoreWindow>(PanelLayer::Common);
        if (store && refresh) store->Refresh();
        return store;
    };
#endif
#ifdef SORTIE_HAS_SIGN_IN
    MenuScreenLinks::OpenSignInWindow() = [] { return Open<ImgSignInWindow>(PanelLayer::PopUp); };
    MenuScreenLinks::FindSignInWindow() = [] { return static_cast<ScreenPanel*>(PanelManager::Find<ImgSignInWindow>()); };
    MenuLinks::ShowSignInSelect() = [](bool show) {
        if (auto* signIn = PanelManager::Find<ImgSignInWindow>()) signIn->ShowImgSelect(show);
    };
#endif
#ifdef SORTIE_HAS_CONFIRM
    MenuScreenLinks::OpenConfirmWindow() = [] { return Open<ImgConfirmWindow>(PanelLayer::PopUp); };
#endif
}

}  // namespace

void RegisterGameScreens() {
    ProcessState::AddReset(&ResetScreensState);
    RegisterHudLinks();
    LinkShopScreens();
    if (!MenuLinks::OpenTopWindow()) MenuLinks::OpenTopWindow() = [](PanelLayer layer) { return Open<ImgTopWindow>(layer); };
    if (!MenuLinks::HideTopWindow()) MenuLinks::HideTopWindow() = [] { PanelManager::Hide<ImgTopWindow>(); };
    if (!MenuLinks::OpenMainWindow()) MenuLinks::OpenMainWindow() = [] { return Open<ImgMainWindow>(PanelLayer::Common); };
    // The UI root's first frame: the bar over everything, then the main menu, which puts itself
    // at the bottom of the back list when it is made.
    if (!FoundationHooks::OpenMenuScreens())
        FoundationHooks::OpenMenuScreens() = [] {
            MenuLinks::TopWindow(PanelLayer::PopUp);
            MenuLinks::MainWindow();
        };
    if (!FoundationHooks::OpenBannerPopUp())
        FoundationHooks::OpenBannerPopUp() = [] { Open<ImgNativeAdSWindow>(PanelLayer::PopUp); };
}
