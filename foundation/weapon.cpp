// Weapon: the owned flag in the preferences.
#include "foundation/weapon.h"

#include "platform/prefs/preferences.h"

std::string Weapon::UnLockKey() const { return "WeaponUnLock" + std::to_string(weaponID); }

bool Weapon::UnLock() const { return Prefs::GetInt(UnLockKey(), 0) == 1; }

void Weapon::SetUnLock(int value) const { Prefs::SetInt(UnLockKey(), value); }
