// Missile: the launcher's rocket (pool entry 18). It flies straight ahead at 20 m/s; its first
// trigger contact blows it up: the explosion effect and sound, every enemy that a blast ray
// reaches within the radius dies as a ragdoll, every body reached is pushed away, and the rocket
// switches itself off for the pool to hand out again. Untouched, it switches off after 5 s.
#pragma once

#include "kit/weapons/missile_link.h"
#include "platform/core/handle.h"

class AudioSource;
class Collider;
class Rigidbody;
class Transform;
class WeaponEffects;

class Missile : public MissileLink {
public:
    Handle<Rigidbody> myRigibody;
    Handle<WeaponEffects> WeaponEffectsComponent;
    float hitPoints = 100;
    float initialHitPoints = 100;
    float explosionDamage = 200;
    float explosionDamageAmt = 0;
    float blastForce = 15;
    float radius = 7;
    int blastMask = 1 | (1 << 9);
    Handle<Transform> myTransform;
    bool audioPlayed = false;
    int objectPoolIndex = 0;
    Handle<AudioSource> aSource;
    Handle<Collider> hitCollider;
    Handle<Rigidbody> hitRigidbody;
    // Seconds of flight; the launcher sets it to 0 at every launch.
    float index = 0;

    void SetIndex(int i) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void Blast();
    // One explosion per flight: set by the blast, cleared by the next launch.
    bool exploded_ = false;
};
