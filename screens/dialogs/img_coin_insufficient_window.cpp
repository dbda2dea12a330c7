// ImgCoinInsufficientWindow: captions and the way to the store.
#include "screens/dialogs/img_coin_insufficient_window.h"

#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/screen_widgets.h"

namespace {
// Wires the captions and the two buttons once, in OnCreate; the screen to hide is looked up at
// each click, not remembered.
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgCoinInsufficientWindow::OnCreate() {
    ScreenWidgets::SetText(*this, "TxtName", Lang().wantMore);
    ScreenWidgets::SetText(*this, "TxtYes", Lang().yes);
    ScreenWidgets::SetText(*this, "TxtNo", Lang().no);
    ScreenWidgets::OnClickWithSound(*this, "BtnYes", [this] {
        // Done before the store opens, so the lookup cannot find the store itself. With no
        // controller or no last screen, nothing is hidden and the link still runs.
        if (UIController* root = UIController::Instance())
            if (ScreenPanel* from = root->LastScreen()) PanelManager::HidePanel(from);
        ScreenWidgets::Run(EconomyLinks::OpenCoinStore());
        Hide();
    });
    ScreenWidgets::OnClickWithSound(*this, "BtnNo", [this] { Hide(); });
}

