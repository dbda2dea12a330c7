// The eighteen rows of the weapon table, as built into the game. Configure::Weapons() builds the
// table once per process from here and sets the owned flags of rows 0 and 1.
#pragma once

#include <vector>

#include "foundation/weapon.h"

inline constexpr int kWeaponCount = 18;

// The first layout; with `secondLayout` rows 1 and 3 are the swapped "MP5" and "M4A1" rows.
std::vector<Weapon> BuildWeaponTable(bool secondLayout);
