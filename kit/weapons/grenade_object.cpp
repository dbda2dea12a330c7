// GrenadeObject: the fuse.
#include "kit/weapons/grenade_object.h"

#include "kit/effects/explosive_object.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

// The pool may hand over a grenade that has already exploded, so state left from its last flight
// is cleared here. The caller must give it its throwing velocity after this call, since Launch
// zeroes it.
void GrenadeObject::Launch(float fuseSeconds) {
    fuseTimeAmt = fuseSeconds;
    startTime = Time::TimeSinceStart();
    lit = true;
    if (!ExplosiveObjectComponent) ExplosiveObjectComponent = GetComponent<ExplosiveObject>();
    if (ExplosiveObject* e = ExplosiveObjectComponent.Get()) e->ResetExplosiveObject();
    // A copy handed out again may still hang under whatever it last met.
    GetTransform()->SetParent(nullptr, true);
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
    }
    for (ParticleSystem* trail : Owner()->GetComponentsInChildren<ParticleSystem>()) trail->Clear();
}

void GrenadeObject::Update() {
    // With a fuse of 2.2, a launch at time 10 burns until 12.2.
    if (!lit || Time::TimeSinceStart() < startTime + fuseTimeAmt) return;
    // Cleared before the damage, so one launch detonates once.
    lit = false;
    // One more than the remaining hit points exceeds whatever is left.
    if (ExplosiveObject* e = ExplosiveObjectComponent.Get()) e->ApplyDamage(e->hitPoints + 1);
}
