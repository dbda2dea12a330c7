// ImgConfirmWindow: captions, the reward shown and the confirm button.
#include "screens/dialogs/img_confirm_window.h"

#include "foundation/res_manager.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/screen_widgets.h"

namespace {
// Fills the pop-up's fixed captions and wires its confirm button at creation, while the reward's
// name and icon come later through ShowReward. Confirming hides the pop-up and then runs the
// sign-in link.
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgConfirmWindow::OnCreate() {
    ScreenWidgets::SetText(*this, "TxtName", Lang().Congratulations);
    ScreenWidgets::SetText(*this, "TxtConfirm", Lang().confirm);
    ScreenWidgets::OnClickWithSound(*this, "BtnConfirm", [this] {
        Hide();
        // Run checks the link first, so without one confirming only hides the pop-up.
        ScreenWidgets::Run(EconomyLinks::SignInConfirmed());
    });
}

void ImgConfirmWindow::ShowReward(const std::string& itemName, const std::shared_ptr<const Image>& icon) {
    ScreenWidgets::SetText(*this, "TxtItemName", itemName);
    ScreenWidgets::SetImage(FindObject("ImgItemIcon"), icon);
}
