// PlayerEffects: the kit's effects component of the player, found as the kit's parts find each
// other: through the main camera's rig (its playerObj) and the player's FPSPlayer.
#pragma once

class WeaponEffects;

// Null when there is no camera rig, player or effects component: the caller skips the effect.
WeaponEffects* PlayerEffects();
