// RegisterGameScreens: the links and the level map as the menu scene's first screen.
#include "screens/menus/register_game_screens.h"

#include "foundation/configure.h"
#include "foundation/foundation_hooks.h"
#include "foundation/ui_controller.h"
#include "platform/core/process_state.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/hud_link.h"
#include "screens/level_flow/level_results.h"
#include "platform/ui/panel_manager.h"
#include "screens/hud/hud_links.h"
#include "screens/level_flow/menu_links.h"
#include "screens/menus/img_level_window.h"
#include "screens/menus/register_shop_screens.h"

namespace {
void ResetScreensState() {
    HudLink::Reset();
    MenuLinks::Reset();
    LevelResults::Source() = nullptr;
    ImgGameWindow::giftID = -1;
}
}  // namespace

void RegisterGameScreens() {
    ProcessState::AddReset(&ResetScreensState);
    RegisterHudLinks();
    RegisterShopScreens();
    if (!MenuLinks::OpenMainWindow())
        MenuLinks::OpenMainWindow() = [] {
            return static_cast<ScreenPanel*>(PanelManager::Open<ImgLevelWindow>(PanelLayer::Common));
        };
    if (!FoundationHooks::OpenMenuScreens())
        FoundationHooks::OpenMenuScreens() = [] {
            if (ScreenPanel* first = MenuLinks::MainWindow())
                if (UIController* root = UIController::Instance()) root->AppendScreen(first);
        };
}
