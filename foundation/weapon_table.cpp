// The weapon table's values.
#include "foundation/weapon_table.h"

// Builds the rows in a fixed order, so a weapon's row is its place in the returned vector. Both
// layouts hold the same eighteen names; the flag only exchanges the places of M4A1 and MP5, and
// each keeps its ID and weaponID wherever it stands.
std::vector<Weapon> BuildWeaponTable(bool secondLayout) {
    using T = WeaponType;
    std::vector<Weapon> rows;
    rows.reserve(kWeaponCount);
    rows.emplace_back(0, 0, "CZ83", T::Pistol, 19.0f, 50, 2, 10, 90, 1.0f, 0);
    // Price belongs to the row here: whichever weapon takes row 1 costs 0 and the one at row 3
    // costs 45000. In this layout MP5 has ID 3 at row 1, so a row must not be used as an ID.
    if (secondLayout) rows.emplace_back(3, 10, "MP5", T::SubmachineGun, 17.0f, 50, 4, 20, 180, 1.5f, 0);
    else rows.emplace_back(1, 1, "M4A1", T::AutomaticRifle, 27.3f, 40, 4, 20, 160, 1.5f, 0);
    rows.emplace_back(2, 3, "DesertEagle", T::Pistol, 18.0f, 100, 2, 10, 60, 1.0f, 68000);
    if (secondLayout) rows.emplace_back(1, 1, "M4A1", T::AutomaticRifle, 27.3f, 40, 4, 20, 160, 1.5f, 45000);
    else rows.emplace_back(3, 10, "MP5", T::SubmachineGun, 18.0f, 50, 4, 20, 180, 1.5f, 45000);
    // From here on row and ID agree in both layouts, while weaponID differs: AWM is row 5 but its
    // owned flag is "WeaponUnLock6".
    rows.emplace_back(4, 4, "SCAR", T::AutomaticRifle, 21.0f, 80, 4, 25, 200, 1.5f, 158000);
    rows.emplace_back(5, 6, "AWM", T::SniperRifle, 28.0f, 300, 1, 6, 30, 1.0f, 45000);
    rows.emplace_back(6, 2, "MK14", T::AutomaticRifle, 25.0f, 60, 4, 12, 190, 1.5f, 45000);
    rows.emplace_back(7, 15, "M4 PRO", T::AutomaticRifle, 19.0f, 65, 4, 20, 200, 1.5f, 0);
    rows.emplace_back(8, 5, "AUG", T::SubmachineGun, 19.0f, 50, 6, 30, 344, 2.0f, 105000);
    rows.emplace_back(9, 7, "M40A5", T::SniperRifle, 21.0f, 350, 1, 8, 39, 1.0f, 158000);
    rows.emplace_back(10, 8, "AKMS", T::AutomaticRifle, 27.3f, 100, 4, 28, 175, 1.5f, 105000);
    rows.emplace_back(11, 16, "AKMS PRO", T::AutomaticRifle, 25.0f, 110, 4, 35, 175, 1.5f, 0);
    rows.emplace_back(12, 9, "RPD", T::SubmachineGun, 25.5f, 40, 6, 60, 320, 2.0f, 250000);
    rows.emplace_back(13, 11, "QBU88", T::SniperRifle, 24.0f, 400, 1, 10, 45, 1.0f, 250000);
    rows.emplace_back(14, 12, "HK121", T::SubmachineGun, 26.6f, 80, 6, 90, 448, 2.0f, 305000);
    rows.emplace_back(15, 13, "M134", T::SubmachineGun, 28.5f, 100, 6, 130, 544, 2.0f, 460000);
    rows.emplace_back(16, 17, "M134 GOLD", T::SubmachineGun, 27.8f, 110, 6, 150, 590, 2.0f, 460000);
    rows.emplace_back(17, 14, "RPG", T::SniperRifle, 30.0f, 2000, 1, 1, 30, 1.0f, 500000);
    return rows;
}
