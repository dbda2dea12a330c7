// ImgCoinInsufficientWindow: captions and the way to the store.
#include "screens/dialogs/img_coin_insufficient_window.h"

#include "foundation/res_manager.h"
#include "foundation/ui_controller.h"
#include "platform/ui/panel_manager.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/shop_widgets.h"

namespace {
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgCoinInsufficientWindow::OnCreate() {
    ShopWidgets::SetText(*this, "TxtName", Lang().wantMore);
    ShopWidgets::SetText(*this, "TxtYes", Lang().yes);
    ShopWidgets::SetText(*this, "TxtNo", Lang().no);
    ShopWidgets::OnClick(*this, "BtnYes", [this] {
        if (UIController* root = UIController::Instance())
            if (ScreenPanel* from = root->LastScreen()) PanelManager::HidePanel(from);
        ShopWidgets::Run(EconomyLinks::OpenCoinStore());
        Hide();
    });
    ShopWidgets::OnClick(*this, "BtnNo", [this] { Hide(); });
}

