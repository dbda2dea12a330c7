// WeaponType: the class of a weapon-table row (its numbers are those of the weapon table).
#pragma once

enum class WeaponType { SniperRifle = 0, AutomaticRifle = 1, Pistol = 2, SubmachineGun = 3 };
