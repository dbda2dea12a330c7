// DamageZone and InstantDeathCollider: volumes that hurt or kill the player.
#include "kit/effects/damage_zone.h"

#include "kit/player/fps_player.h"
#include "kit/player/player_contact.h"
#include "platform/core/time.h"

// Both volumes ignore colliders that PlayerContact does not trace to a player. The first spaces
// its damage by one timestamp, which leaving and coming back does not reset; the second deals one
// more than the hit points left.
void DamageZone::OnTriggerStay(Collider* other) {
    FPSPlayer* player = PlayerContact::Player(other);
    if (!player) return;
    const double now = Time::TimeSinceStart();
    if (now < damageTime + delay) return;
    damageTime = now;
    player->ApplyDamage(damage);
}

void InstantDeathCollider::OnTriggerEnter(Collider* other) {
    FPSPlayer* player = PlayerContact::Player(other);
    if (!player || player->hitPoints < 1) return;
    if (player->invulnerable && !killInvulnerable) return;
    const bool shielded = player->invulnerable;
    // Lowered for this one call, then put back as it was.
    player->invulnerable = false;
    player->ApplyDamage(player->hitPoints + 1);
    player->invulnerable = shielded;
}
