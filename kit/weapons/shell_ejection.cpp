// ShellEjection: the casing's flight, sound and return to the pool.
#include "kit/weapons/shell_ejection.h"

#include "kit/effects/play_audio_at_pos.h"
#include "kit/effects/quv_object_pool.h"
#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/weapons/player_weapons.h"
#include "kit/weapons/weapon_behavior.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/random.h"
#include "platform/physics/rigidbody.h"

// Prepares a casing taken from the pool, then ends its life by time. InitializeShell zeroes the
// body's velocity and adds a random spin, so it has to run before an ejecting force is applied.
// Update ends the parentState phase once and, after shellRemovalTime, hands the object back.
// OnCollisionEnter uses up soundState, which the next InitializeShell sets again.
void ShellEjection::InitializeShell(WeaponBehavior* weapon) {
    weapon_ = weapon;
    if (weapon) {
        shellRotateUp = weapon->shellRotateUp;
        shellRotateSide = weapon->shellRotateSide * (Random::Value() < 0.5f ? -1.0f : 1.0f);
        shellDuration = weapon->shellDuration;
        if (PlayerWeapons* set = weapon->PlayerWeaponsComponent.Get()) parentTime_ = set->shellParentTime;
    }
    if (auto* member = GetComponent<PooledObject>()) RBPoolIndex = member->entry;
    startTime = Time::TimeSinceStart();
    shellRemovalTime = startTime + shellDuration;
    soundState = parentState = true;
    if (Rigidbody* rb = GetComponent<Rigidbody>()) {
        rb->SetVelocity(Vector3::Zero());
        rb->SetAngularVelocity(Vector3::Zero());
        rb->AddRelativeTorque(Vector3{Random::Range(0.4f, 0.6f) * shellRotateUp, Random::Range(0.1f, 0.175f) * shellRotateSide, 0},
                              ForceMode::Impulse);
    }
}

void ShellEjection::Update() {
    const double now = Time::TimeSinceStart();
    if (parentState) {
        WeaponBehavior* w = weapon_.Get();
        PlayerWeapons* set = w ? w->PlayerWeaponsComponent.Get() : nullptr;
        FPSRigidBodyWalker* motor = w ? w->FPSWalkerComponent.Get() : nullptr;
        // A weapon switch or a sprint ends the ride before parentTime_ has run out.
        const bool early = (set && set->switching) || (motor && motor->sprintActive && !motor->cancelSprint);
        if (early || now > startTime + parentTime_) {
            parentState = false;
            if (Rigidbody* rb = GetComponent<Rigidbody>()) {
                // A sprinting player passes on no speed. VelocityChange ignores mass, so the
                // casing gains the walker's velocity in full.
                if (motor && motor->moving && !motor->sprintActive)
                    if (Rigidbody* playerBody = motor->body.Get()) rb->AddForce(playerBody->Velocity(), ForceMode::VelocityChange);
            }
        }
    }
    if (now > shellRemovalTime) {
        // If there is no pool, or it refuses the object, the casing is switched off instead, so it
        // disappears either way.
        if (QuvObjectPool* pool = QuvObjectPool::instance)
            if (pool->RecyclePooledObj(RBPoolIndex, Owner())) return;
        Owner()->SetActive(false);
    }
}

void ShellEjection::OnCollisionEnter(const Collision&) {
    if (!soundState) return;
    // Cleared before the empty check, so the first contact counts even without clips.
    soundState = false;
    if (shellSounds.empty()) return;
    const auto& clip = shellSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(shellSounds.size())))];
    PlayAudioAtPos::PlayClipAt(clip, GetTransform()->Position(), 0.75f, 1.0f, 1.0f, 1.0f, 500.0f);
}
