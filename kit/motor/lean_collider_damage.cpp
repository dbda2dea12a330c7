// LeanColliderDamage: forwarding hits to the player.
#include "kit/motor/lean_collider_damage.h"

#include "kit/player/fps_player.h"

void LeanColliderDamage::ApplyDamage(float damage) {
    if (FPSPlayer* player = FPSPlayerComponent.Get()) player->ApplyDamage(damage);
}
