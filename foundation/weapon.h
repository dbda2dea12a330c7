// Weapon: one row of the built-in weapon table (see weapon_table.h). Row, ID and weaponID are
// three different numbers: screens address rows, the weapon set places templates by ID, and
// weaponID only names the owned flag "WeaponUnLock" + weaponID in the preferences.
#pragma once

#include <string>

#include "foundation/weapon_type.h"

struct Weapon {
    int ID = 0;        // index of the weapon's template in the player's weapon set
    int weaponID = 0;  // suffix of the owned flag's key
    std::string name;  // display name; key of its icon and arsenal model
    WeaponType weaponType = WeaponType::Pistol;
    float recoil = 0;
    int damage = 0;    // per hit, before the damage talent
    int fireRate = 0;  // shown as fireRate * 0.125 of a full bar
    int clipSize = 0;  // rounds per clip, before the clip-size talent
    int ammo = 0;      // reserve rounds at level start
    float reload = 0;  // reload time shown on the weapon bars (seconds)
    int coin = 0;      // price in coins; 0: not sold for coins

    Weapon() = default;
    Weapon(int id, int weaponId, std::string weaponName, WeaponType type, float recoilValue, int damageValue,
           int fireRateValue, int clipSizeValue, int ammoValue, float reloadValue, int coinValue)
        : ID(id),
          weaponID(weaponId),
          name(std::move(weaponName)),
          weaponType(type),
          recoil(recoilValue),
          damage(damageValue),
          fireRate(fireRateValue),
          clipSize(clipSizeValue),
          ammo(ammoValue),
          reload(reloadValue),
          coin(coinValue) {}

    // "WeaponUnLock" + weaponID.
    std::string UnLockKey() const;
    // Owned: the stored integer equals 1 (a missing key reads as not owned).
    bool UnLock() const;
    // Stores the given integer under the owned flag (1 owned, 0 not).
    void SetUnLock(int value) const;
};
