// LeanColliderDamage: on the collider that leads the player's body when leaning; hits on it are
// passed on to the player.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class FPSPlayer;

class LeanColliderDamage : public Behaviour {
public:
    Handle<FPSPlayer> FPSPlayerComponent;

    void ApplyDamage(float damage);
};
