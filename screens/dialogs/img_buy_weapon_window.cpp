// ImgBuyWeaponWindow: captions, confirm and equip.
#include "screens/dialogs/img_buy_weapon_window.h"

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/core/log.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/shop_widgets.h"

namespace {
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgBuyWeaponWindow::OnCreate() {
    ShopWidgets::SetText(*this, "TxtName", Lang().Congratulations);
    ShopWidgets::SetText(*this, "TxtConfirm", Lang().confirm);
    ShopWidgets::SetText(*this, "TxtEquip", Lang().equipWeapon);
    ShopWidgets::OnClick(*this, "BtnConfirm", [this] { Hide(); });
    ShopWidgets::OnClick(*this, "BtnEquip", [this] {
        Configure::SetCurWeapon(weapomID);
        ShopWidgets::Run(EconomyLinks::ArsenalEquipped());
        Hide();
    });
}

void ImgBuyWeaponWindow::ChangeWeapon(int row) {
    const auto& weapons = Configure::Weapons();
    if (row < 0 || row >= static_cast<int>(weapons.size())) {
        Log::Warning("ImgBuyWeaponWindow: no weapon row " + std::to_string(row));
        return;
    }
    weapomID = row;
    const Weapon& w = weapons[static_cast<size_t>(row)];
    ShopWidgets::SetPicture(FindObject("ImgWeaponIcon"), ResManager::WeaponIconOf(w.name));
    ShopWidgets::SetText(*this, "TxtWeaponName", w.name);
}

