// ExplosiveObject: damage, detonation, blast and the pooled reset.
#include "kit/effects/explosive_object.h"

#include <array>

#include "foundation/audio_controller.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/effects/weapon_effects.h"
#include "kit/player/ai.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

void ExplosiveObject::Awake() { initialHitPoints = hitPoints; }

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints <= 0 && !detonated) {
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
    double soundEnds = Time::TimeSinceStart();
    if (AudioController* audio = AudioController::Instance())
        if (audio->explosion) {
            AudioSource* s = PlayAudioAtPos::PlayClipAt(audio->explosion, pos, 1.0f, 1.0f);
            if (s) soundEnds += Mathf::Min(5.0f, static_cast<float>(audio->explosion->Length()));
        }
    audioPlayed = true;

    std::array<Collider*, 64> found{};
    const int n = Physics::OverlapSphereNonAlloc(pos, radius, found, blastMask, QueryTriggerInteraction::Ignore);
    Collider* own = GetComponent<Collider>();
    for (int i = 0; i < n; ++i) {
        Collider* c = found[static_cast<size_t>(i)];
        if (!c || c == own) continue;
        Vector3 toward = c->GetBounds().center - pos;
        // A blast at the collider's own centre pushes straight up.
        if (toward.SqrMagnitude() < 1e-8f) toward = Vector3::Up();
        RaycastHit hit;
        const bool reached = Physics::Raycast(pos, toward, hit, 2 * radius, blastMask | obstructionMask,
                                              QueryTriggerInteraction::Ignore) &&
                             hit.collider.Get() == c;
        const float dist = reached ? hit.distance : toward.Magnitude();
        explosionDamageAmt = explosionDamage * Mathf::Clamp01(1 - dist / radius);
        if (explosionDamageAmt < 1 || !reached) continue;
        if (c->Owner()->Layer() == AI::EnemyLayer)
            if (AI* ai = c->Owner()->GetComponentInParent<AI>()) {
                Vector3 d = (hit.point - pos).Normalized();
                if (d == Vector3::Zero()) d = Vector3::Up();
                ai->Explosion(d);
            }
        if (Rigidbody* rb = c->AttachedRigidbody())
            rb->AddExplosionForce(blastForce * rb->Mass(), pos, radius, 3.0f, ForceMode::Impulse);
    }

    if (objectPoolIndex <= 0) {
        if (own) own->SetEnabled(false);
        GetWorld()->Destroy(Owner());
        co_return;
    }
    co_await DetectDestroyed(soundEnds);
}

Routine ExplosiveObject::DetectDestroyed(double until) {
    while (Time::TimeSinceStart() < until) co_await WaitSeconds(0.2f);
    // Stuck marks go back to their pool first.
    for (Transform* child : std::vector<Transform*>(GetTransform()->Children()))
        if (auto* member = child->Owner()->GetComponent<PooledObject>())
            if (QuvObjectPool* pool = QuvObjectPool::instance) pool->RecyclePooledObj(member->entry, child->Owner());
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
