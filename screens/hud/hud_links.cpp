// RegisterHudLinks: the HUD behind the level flow's links.
#include "screens/hud/hud_links.h"

#include "platform/ui/panel_manager.h"
#include "screens/hud/img_game_window.h"
#include "screens/level_flow/hud_link.h"

// Fills HudLink's four slots with lambdas that open, find and close the HUD and set its canMove
// flag; the last one ignores a panel that is null or of another class.
void RegisterHudLinks() {
    HudLink::Open() = [] { return static_cast<ScreenPanel*>(PanelManager::Open<ImgGameWindow>(PanelLayer::Common)); };
    HudLink::Find() = [] { return static_cast<ScreenPanel*>(PanelManager::Find<ImgGameWindow>()); };
    HudLink::Close() = [] { PanelManager::Close<ImgGameWindow>(); };
    HudLink::SetCanMove() = [](ScreenPanel* hud, bool allow) {
        if (auto* h = dynamic_cast<ImgGameWindow*>(hud)) h->canMove = allow;
    };
}
