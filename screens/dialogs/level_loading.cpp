// OpenLevelLoading: the loading screen without the trial offer.
#include "screens/dialogs/level_loading.h"

#include "platform/ui/panel_manager.h"
#include "screens/level_flow/img_load_window.h"

void OpenLevelLoading() {
    if (auto* loading = PanelManager::Open<ImgLoadWindow>(PanelLayer::PopUp)) loading->testWeapon = false;
}
