// MineExplosion: settling, triggering and the blast.
#include "kit/effects/mine_explosion.h"

#include "kit/effects/blast.h"
#include "kit/effects/breakable_object.h"
#include "kit/effects/explosive_object.h"
#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/weapon_effects.h"
#include "kit/player/fps_player.h"
#include "kit/player/player_contact.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/math/mathf.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

// Start fits the trigger to the blast radius where asked and settles the mine. A touch and a hit
// both lead to SetOff, which beeps and starts Detonate once. That routine waits, shows and sounds
// the blast, deals out damage and forces, and leaves DetectDestroyed to keep the object until its
// sound has ended.
void MineExplosion::Start() {
    if (isRadiusCollider)
        if (SphereCollider* s = GetComponent<SphereCollider>()) s->SetRadius(radius);
    AlignToGround();
}

void MineExplosion::AlignToGround() {
    Transform* t = GetTransform();
    const Vector3 pos = t->Position();
    RaycastHit hit;
    // Starting half a metre up lets a mine placed level with the ground, or slightly sunk, still
    // find the surface; the ray reaches 9.5 m below the mine. Without a hit the mine stays as
    // placed and `inPosition` stays false.
    if (Physics::Raycast(pos + Vector3{0, 0.5f, 0}, Vector3::Down(), hit, 10.0f, initPosMask,
                         QueryTriggerInteraction::Ignore)) {
        t->SetPositionAndRotation(hit.point, Quaternion::FromToRotation(Vector3::Up(), hit.normal));
        inPosition = true;
    }
}

void MineExplosion::OnTriggerEnter(Collider* other) {
    // Colliders on the mine's own object do not set it off.
    if (!other || other->Owner() == Owner()) return;
    SetOff();
}

void MineExplosion::ApplyDamage(float /*damage*/) { SetOff(); }

void MineExplosion::SetOff() {
    if (triggered) return;
    // Guards the time between the beep and the blast, while `detonated` guards Detonate itself,
    // which is public and can be started directly.
    triggered = true;
    if (beepFx) PlayAudioAtPos::PlayClipAt(beepFx, GetTransform()->Position(), 1.0f);
    StartRoutine(Detonate(), "Detonate");
}

Routine MineExplosion::Detonate() {
    co_await WaitSeconds(damageDelay);
    if (detonated) co_return;
    detonated = true;
    ++detonations;
    const Vector3 pos = GetTransform()->Position();
    if (SceneObject* fx = explosionFX.Get()) {
        // Detached before the children are switched off below; still attached, the effect would be
        // hidden with them and later destroyed with the mine.
        fx->GetTransform()->SetParent(nullptr, true);
        fx->GetTransform()->SetPosition(pos);
        fx->SetActive(true);
    } else if (WeaponEffects* shared = WeaponEffects::Find()) {
        shared->ExplosionEffect(pos);
    }
    const double soundEnds = PlayExplosionSound(pos);
    audioPlayed = true;
    for (Transform* child : GetTransform()->Children()) child->Owner()->SetActive(false);

    Collider* own = GetComponent<Collider>();
    FPSPlayer* playerHit = nullptr;
    for (const auto& [c, toward] : FindBlastTargets(pos, radius, blastMask, own)) {
        RaycastHit hit;
        // A collider counts when it is the first thing the ray meets, so whatever stands in front
        // of it on blastMask shields it.
        const bool clear = Physics::Raycast(pos, toward, hit, 2 * radius, blastMask, QueryTriggerInteraction::Ignore) &&
                           hit.collider.Get() == c;
        if (!clear) continue;
        // With 200 damage and a radius of 6, a hit at 1.5 m gives 150 and one at 3 m gives 100.
        const float amount = explosionDamage * Mathf::Clamp01(1 - hit.distance / radius);
        if (amount < 1) continue;
        if (FPSPlayer* player = PlayerContact::Player(c)) {
            // The player's body may have several colliders: it takes the blast once.
            if (player != playerHit) player->ApplyDamage(amount);
            playerHit = player;
        } else if (ThrowSoldier(c, pos, hit.point)) {
            // a soldier is thrown, not damaged
        } else if (auto* e = c->Owner()->GetComponentInParent<ExplosiveObject>()) {
            // A barrel with 100 hit points hit at 3 m is spent exactly and goes off after its own
            // delay, so blasts can chain.
            e->ApplyDamage(amount);
        } else if (auto* b = c->Owner()->GetComponentInParent<BreakableObject>()) {
            b->ApplyDamage(amount);
        } else if (auto* m = c->Owner()->GetComponentInParent<MineExplosion>(); m && m != this) {
            // The amount does not matter to another mine: any share of 1 or more sets it off.
            m->ApplyDamage(amount);
        }
        // Runs for each collider in clear reach, whichever branch took it, so a body with several
        // colliders is pushed once for each.
        if (Rigidbody* rb = c->AttachedRigidbody())
            rb->AddExplosionForce(blastForce * rb->Mass(), pos, radius, 3.0f, ForceMode::Impulse);
    }
    // The object stays until its sound ends, so its collider is taken out of play now.
    if (own) own->SetEnabled(false);
    co_await DetectDestroyed(soundEnds);
}

Routine MineExplosion::DetectDestroyed(double until) {
    while (Time::TimeSinceStart() < until) co_await WaitSeconds(0.2f);
    GetWorld()->Destroy(Owner());
}
