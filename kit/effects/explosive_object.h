// ExplosiveObject: an object that blows up when its hit points are spent (barrels, and the body
// of the thrown grenade): after damageDelay the shared explosion effect and sound, then every
// collider within `radius` on blastMask whose line to the blast is clear gets its share:
// enemies the blast direction through AI::Explosion, bodies an explosion force. A pooled one
// (objectPoolIndex above 0) is restored in full and goes back to its pool entry when its own
// sound has ended (at most a few seconds); others are destroyed.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioSource;
class Collider;
class WeaponEffects;

class ExplosiveObject : public Behaviour {
public:
    Handle<WeaponEffects> WeaponEffectsComponent;
    float hitPoints = 100;
    float initialHitPoints = 100;
    float explosionDamage = 200;
    float damageDelay = 0.2f;
    float explosionDamageAmt = 0;
    float blastForce = 15;
    float radius = 7;
    int blastMask = ~(1 << 2);
    int obstructionMask = 1;
    bool detonated = false;
    bool audioPlayed = false;
    int objectPoolIndex = 0;
    Handle<AudioSource> aSource;
    // Times the blast has gone off (reset does not clear it; for inspection).
    int detonations = 0;

    void ApplyDamage(float damage);
    Routine Detonate();
    void ResetExplosiveObject();
    Routine DetectDestroyed(double until);

    void Awake() override;
};
