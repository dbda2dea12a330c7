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
#include "screens/dialogs/img_confirm_window.h"
#include "screens/menus/img_main_window.h"
#include "screens/menus/img_sign_in_window.h"
#include "screens/menus/img_store_window.h"
#include "screens/menus/img_talent_window.h"
#include "screens/menus/img_top_window.h"
#include "screens/menus/menu_screen_links.h"
#include "screens/menus/register_shop_screens.h"

namespace {

// Connects the level flow, the UI root and the menus to the concrete panel classes by storing
// lambdas in their link slots. RegisterGameScreens first queues the reset, then runs the HUD and
// shop registration and fills the remaining slots. Slots tested before assignment keep an opener
// set earlier, while those in LinkShopScreens are overwritten. The reset clears the links and puts
// static screen values back to their starting state.
void ResetScreensState() {
    HudLink::Reset();
    MenuLinks::Reset();
    MenuScreenLinks::Reset();
    LevelResults::Source() = nullptr;
    // Static members outlive the panels, so destroying a screen would not restore them.
    ImgGameWindow::giftID = -1;
    ImgNativeAdSWindow::gameStart = "GameStart";
}

// Widens the result to ScreenPanel*, the type the link signatures use.
template <class T>
ScreenPanel* Open(PanelLayer layer) {
    return PanelManager::Open<T>(layer);
}

// How the main menu and the top bar reach the shop's screens.
void LinkShopScreens() {
    MenuScreenLinks::OpenTalentWindow() = [] { return Open<ImgTalentWindow>(PanelLayer::Common); };
    MenuScreenLinks::OpenStoreWindow() = [](bool refresh) -> ScreenPanel* {
        auto* store = PanelManager::Open<ImgStoreWindow>(PanelLayer::Common);
        // The store may be null when it could not be opened, so the redraw is asked for only on a
        // real panel.
        if (store && refresh) store->Refresh();
        return store;
    };
    MenuScreenLinks::OpenSignInWindow() = [] { return Open<ImgSignInWindow>(PanelLayer::PopUp); };
    MenuScreenLinks::FindSignInWindow() = [] { return static_cast<ScreenPanel*>(PanelManager::Find<ImgSignInWindow>()); };
    // Uses Find rather than Open: the mark changes on an existing sign-in screen, and nothing is
    // brought up for it.
    MenuLinks::ShowSignInSelect() = [](bool show) {
        if (auto* signIn = PanelManager::Find<ImgSignInWindow>()) signIn->ShowImgSelect(show);
    };
    MenuScreenLinks::OpenConfirmWindow() = [] { return Open<ImgConfirmWindow>(PanelLayer::PopUp); };
}

}  // namespace

void RegisterGameScreens() {
    ProcessState::AddReset(&ResetScreensState);
    RegisterHudLinks();
    RegisterShopScreens();
    LinkShopScreens();
    // An opener put in place before this call wins, so a caller can supply its own top bar.
    if (!MenuLinks::OpenTopWindow()) MenuLinks::OpenTopWindow() = [](PanelLayer layer) { return Open<ImgTopWindow>(layer); };
    if (!MenuLinks::HideTopWindow()) MenuLinks::HideTopWindow() = [] { PanelManager::Hide<ImgTopWindow>(); };
    if (!MenuLinks::OpenMainWindow()) MenuLinks::OpenMainWindow() = [] { return Open<ImgMainWindow>(PanelLayer::Common); };
    // The UI root's first frame: the bar over everything, then the main menu, which puts itself
    // at the bottom of the back list when it is made.
    if (!FoundationHooks::OpenMenuScreens())
        FoundationHooks::OpenMenuScreens() = [] {
            // Goes through the links when it runs, so an opener replaced after registration is
            // still honoured.
            MenuLinks::TopWindow(PanelLayer::PopUp);
            MenuLinks::MainWindow();
        };
    if (!FoundationHooks::OpenBannerPopUp())
        FoundationHooks::OpenBannerPopUp() = [] { Open<ImgNativeAdSWindow>(PanelLayer::PopUp); };
}
