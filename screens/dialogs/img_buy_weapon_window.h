// ImgBuyWeaponWindow: the pop-up that confirms a weapon bought in the arsenal: the weapon's icon
// and name, a confirm button that only hides it and an equip button that equips the bought row
// at once (the arsenal's equip button and marks follow through EconomyLinks). Main thread.
#pragma once

#include "platform/ui/screen_panel.h"

struct ImgBuyWeaponWindowData {};

class ImgBuyWeaponWindow : public ScreenPanel {
public:
    int weapomID = 0;  // the row of the weapon table shown

    // Shows row `weapomID` (a row outside the table is logged and leaves the dialog as it was).
    void ChangeWeapon(int weapomID);

    void OnCreate() override;
};
