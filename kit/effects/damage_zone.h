// DamageZone: a volume that hurts the player who stays inside: `damage` every `delay` seconds,
// the first as the player comes in. InstantDeathCollider: a volume that kills the player who
// enters it, an invulnerable one too unless `killInvulnerable` is off.
#pragma once

#include "platform/core/behaviour.h"

class DamageZone : public Behaviour {
public:
    float damage = 1;
    float delay = 1.75f;
    double damageTime = -16;

    void OnTriggerStay(Collider* other) override;
};

class InstantDeathCollider : public Behaviour {
public:
    bool killInvulnerable = true;

    void OnTriggerEnter(Collider* other) override;
};
