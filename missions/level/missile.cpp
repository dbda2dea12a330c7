// Missile: flight, time-out and blast.
#include "missions/level/missile.h"

#include <array>

#include "foundation/audio_controller.h"
#include "kit/effects/weapon_effects.h"
#include "kit/player/ai.h"
#include "missions/level/player_effects.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

// Flies a pooled rocket through repeated launches. SetIndex begins a flight by resetting the clock
// and the blast latch, Update holds the speed and ends a flight that hits nothing, and a trigger
// contact runs Blast once. Both endings deactivate the object instead of destroying it, so state
// from one flight lasts until SetIndex clears it.
void Missile::SetIndex(int i) {
    MissileLink::SetIndex(i);
    index = static_cast<float>(i);
    exploded_ = false;
}

void Missile::Start() {
    WeaponEffectsComponent = PlayerEffects();
    myTransform = GetTransform();
    initialHitPoints = hitPoints;
    aSource = GetComponent<AudioSource>();
    if (!myRigibody) myRigibody = GetComponent<Rigidbody>();
}

void Missile::Update() {
    // Set anew each frame, so gravity or a knock can't build up and the path follows the rocket's
    // facing.
    if (Rigidbody* body = myRigibody.Get()) body->SetVelocity(GetTransform()->Forward() * 20.0f);
    index += Time::DeltaTime();
    if (index >= 5) Owner()->SetActive(false);
}

void Missile::OnTriggerEnter(Collider*) {
    // Several contacts can arrive for one impact; the latch is set before Blast, so the later ones
    // do nothing.
    if (exploded_ || !Owner()->ActiveSelf()) return;
    exploded_ = true;
    Blast();
    Owner()->SetActive(false);
}

namespace {
// The nearest hit of the ray that is not one of the rocket's own colliders.
bool NearestOther(const Vector3& origin, const Vector3& dir, float length, int mask, const SceneObject* self,
                  RaycastHit& out) {
    for (const RaycastHit& hit : Physics::RaycastAll(origin, dir, length, mask, QueryTriggerInteraction::Ignore)) {
        const Collider* c = hit.collider.Get();
        if (!c) continue;
        const Transform* t = c->Owner()->GetTransform();
        // The ray starts 0.2 behind the rocket's position and could meet the rocket's own
        // colliders first.
        if (t == self->GetTransform() || t->IsChildOf(self->GetTransform())) continue;
        out = hit;
        return true;
    }
    return false;
}

// The zero vector stands for "no direction"; Blast skips such a collider.
Vector3 UnitOrZero(const Vector3& v) { return v.Magnitude() < 1e-5f ? Vector3::Zero() : v.Normalized(); }
}  // namespace

void Missile::Blast() {
    Transform* self = myTransform ? myTransform.Get() : GetTransform();
    const Vector3 pos = self->Position();
    if (WeaponEffects* fx = WeaponEffectsComponent.Get()) fx->ExplosionEffect(pos);
    if (AudioController* audio = AudioController::Instance())
        if (AudioSource* shared = audio->soundAudio.Get())
            if (audio->explosion) shared->PlayOneShot(audio->explosion);
    audioPlayed = true;

    for (Collider* c : Physics::OverlapSphere(pos, radius, blastMask, QueryTriggerInteraction::Ignore)) {
        if (!c) continue;
        Transform* ct = c->Owner()->GetTransform();
        if (ct == self || ct->IsChildOf(self)) continue;
        const Vector3 toward = UnitOrZero(ct->Position() - pos);
        RaycastHit hit;
        if (toward == Vector3::Zero() ||
            !NearestOther(pos - self->Forward() * 0.2f, toward, 2 * radius, blastMask, Owner(), hit))
            continue;
        hitCollider = c;
        // Falls off in a straight line: with damage 200 and radius 7, it is 100 at 3.5 units and
        // under 1 at 6.97. The amount acts as a threshold; it is not passed to the enemy or the
        // push.
        explosionDamageAmt = explosionDamage * Mathf::Clamp01(1 - (pos - ct->Position()).Magnitude() / radius);
        if (explosionDamageAmt < 1) continue;
        // Another collider hit first shields this one.
        if (hit.collider.Get() != c) continue;
        if (c->Owner()->Layer() == AI::EnemyLayer) {
            Transform* reached = hit.transform.Get();
            // A body collider without an enemy brain above it is left alone.
            if (AI* ai = reached ? reached->Owner()->GetComponentInParent<AI>() : nullptr)
                ai->Explosion(UnitOrZero(hit.point - pos));
        }
        if (Rigidbody* body = ct->Owner()->GetComponent<Rigidbody>()) {
            hitRigidbody = body;
            // Scaling by mass cancels the body's own mass, so light and heavy bodies gain the same
            // speed at equal distance.
            body->AddExplosionForce(blastForce * body->Mass(), pos, radius, 3.0f, ForceMode::Impulse);
        }
    }
}
