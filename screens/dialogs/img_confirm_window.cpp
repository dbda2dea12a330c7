// ImgConfirmWindow: captions, the reward shown and the confirm button.
#include "screens/dialogs/img_confirm_window.h"

#include "foundation/res_manager.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/shop_widgets.h"

namespace {
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgConfirmWindow::OnCreate() {
    ShopWidgets::SetText(*this, "TxtName", Lang().Congratulations);
    ShopWidgets::SetText(*this, "TxtConfirm", Lang().confirm);
    ShopWidgets::OnClick(*this, "BtnConfirm", [this] {
        Hide();
        ShopWidgets::Run(EconomyLinks::SignInConfirmed());
    });
}

void ImgConfirmWindow::ShowReward(const std::string& itemName, const std::shared_ptr<const Image>& icon) {
    ShopWidgets::SetText(*this, "TxtItemName", itemName);
    ShopWidgets::SetPicture(FindObject("ImgItemIcon"), icon);
}
