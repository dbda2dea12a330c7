// ImgBuyWeaponWindow: captions, confirm and equip.
#include "screens/dialogs/img_buy_weapon_window.h"

#include "foundation/configure.h"
#include "foundation/res_manager.h"
#include "platform/core/log.h"
#include "screens/dialogs/economy_links.h"
#include "screens/dialogs/screen_widgets.h"

namespace {
// Shows a bought weapon and offers to equip it. OnCreate sets the fixed captions and button
// handlers, while ChangeWeapon fills in the icon and name and stores the row. The equip handler
// reads that row at the moment of the click, so it equips the weapon shown last.
const LanguageText& Lang() { return ResManager::GetLanguageManager().CurLanguage(); }
}  // namespace

void ImgBuyWeaponWindow::OnCreate() {
    ScreenWidgets::SetText(*this, "TxtName", Lang().Congratulations);
    ScreenWidgets::SetText(*this, "TxtConfirm", Lang().confirm);
    ScreenWidgets::SetText(*this, "TxtEquip", Lang().equipWeapon);
    ScreenWidgets::OnClickWithSound(*this, "BtnConfirm", [this] { Hide(); });
    ScreenWidgets::OnClickWithSound(*this, "BtnEquip", [this] {
        // The weapon is set before the link runs, so the arsenal redraws its marks from the new
        // choice.
        Configure::SetCurWeapon(weapomID);
        ScreenWidgets::Run(EconomyLinks::ArsenalEquipped());
        Hide();
    });
}

void ImgBuyWeaponWindow::ChangeWeapon(int row) {
    const auto& weapons = Configure::Weapons();
    // Checked before anything is stored, so a bad row cannot reach the equip button.
    if (row < 0 || row >= static_cast<int>(weapons.size())) {
        Log::Warning("ImgBuyWeaponWindow: no weapon row " + std::to_string(row));
        return;
    }
    weapomID = row;
    const Weapon& w = weapons[static_cast<size_t>(row)];
    ScreenWidgets::SetImage(FindObject("ImgWeaponIcon"), ResManager::WeaponIconOf(w.name));
    ScreenWidgets::SetText(*this, "TxtWeaponName", w.name);
}

