// ExplosiveObject: damage, detonation, blast and the pooled reset.
#include "kit/effects/explosive_object.h"

#include "kit/effects/blast.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/effects/weapon_effects.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

// Hits drain the hit points until the Detonate routine starts, which waits, shows and sounds the
// blast, and works through what FindBlastTargets returns. It then either destroys the object or
// passes to DetectDestroyed, which resets and recycles it. The hit points saved here are the ones
// the reset restores.
void ExplosiveObject::Awake() { initialHitPoints = hitPoints; }

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints <= 0 && !detonated) {
        // Set before the routine waits, so further hits during damageDelay do not start a second
        // blast.
        detonated = true;
        StartRoutine(Detonate(), "Detonate");
    }
}

Routine ExplosiveObject::Detonate() {
    co_await WaitSeconds(damageDelay);
    ++detonations;
    const Vector3 pos = GetTransform()->Position();
    WeaponEffects* fx = WeaponEffectsComponent.Get();
    if (!fx) fx = WeaponEffects::Find();
    if (fx) fx->ExplosionEffect(pos);
    for (Transform* child : GetTransform()->Children()) child->Owner()->SetActive(false);

    // The blast's own sound, never the shared source: its end is what returns a pooled copy.
    const double soundEnds = PlayExplosionSound(pos);
    audioPlayed = true;

    Collider* own = GetComponent<Collider>();
    for (const auto& [c, toward] : FindBlastTargets(pos, radius, blastMask, own)) {
        RaycastHit hit;
        // The ray must meet this very collider first, or something stands between. It runs to
        // twice the radius because the sphere can touch a collider at its edge while the centre
        // aimed at lies farther out.
        const bool reached = Physics::Raycast(pos, toward, hit, 2 * radius, blastMask | obstructionMask,
                                              QueryTriggerInteraction::Ignore) &&
                             hit.collider.Get() == c;
        const float dist = reached ? hit.distance : toward.Magnitude();
        // With 200 damage and a radius of 7, a hit at 3.5 m gives 100 and one at 7 m or beyond
        // gives 0; under 1 the target is skipped.
        explosionDamageAmt = explosionDamage * Mathf::Clamp01(1 - dist / radius);
        if (explosionDamageAmt < 1 || !reached) continue;
        ThrowSoldier(c, pos, hit.point);
        // Scaling by mass lets light and heavy bodies at the same distance gain about the same
        // speed from the impulse.
        if (Rigidbody* rb = c->AttachedRigidbody())
            rb->AddExplosionForce(blastForce * rb->Mass(), pos, radius, 3.0f, ForceMode::Impulse);
    }

    // Index 0 counts as not pooled, so such an object is destroyed without waiting for its sound.
    if (objectPoolIndex <= 0) {
        if (own) own->SetEnabled(false);
        GetWorld()->Destroy(Owner());
        co_return;
    }
    co_await DetectDestroyed(soundEnds);
}

// Polls every 0.2 s, so the return comes slightly after the sound's end. The children are walked
// in a copy of the list, as recycling one may change the list itself.
Routine ExplosiveObject::DetectDestroyed(double until) {
    while (Time::TimeSinceStart() < until) co_await WaitSeconds(0.2f);
    // Stuck marks go back to their pool first.
    for (Transform* child : std::vector<Transform*>(GetTransform()->Children()))
        if (auto* member = child->Owner()->GetComponent<PooledObject>())
            if (QuvObjectPool* pool = QuvObjectPool::instance) pool->RecyclePooledObj(member->entry, child->Owner());
    // The reset comes before the return, so the pool receives an object that is ready to be used
    // again.
    ResetExplosiveObject();
    if (QuvObjectPool* pool = QuvObjectPool::instance) pool->RecyclePooledObj(objectPoolIndex, Owner());
}

void ExplosiveObject::ResetExplosiveObject() {
    hitPoints = initialHitPoints;
    detonated = false;
    audioPlayed = false;
    for (Transform* child : GetTransform()->Children()) child->Owner()->SetActive(true);
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(true);
}
