// BreakableObject: breaks once.
#include "kit/effects/breakable_object.h"

#include "kit/effects/play_audio_at_pos.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"

// Each hit is subtracted from the hit points, and the one that brings them to zero or below
// detaches the particles, plays the sound and destroys the prop. With 150 points, the second hit
// of 75 breaks it and a third returns at `broken`.
void BreakableObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints > 0 || broken) return;
    broken = true;
    const Vector3 pos = GetTransform()->Position();
    if (SceneObject* fx = breakParticles.Get()) {
        // Once detached, the particles outlive the prop and go 3 seconds later.
        fx->GetTransform()->SetParent(nullptr, true);
        fx->GetTransform()->SetPosition(pos);
        fx->SetActive(true);
        for (ParticleSystem* ps : fx->GetComponentsInChildren<ParticleSystem>()) ps->Emit(20);
        GetWorld()->Destroy(fx, 3.0f);
    }
    if (breakSound) PlayAudioAtPos::PlayClipAt(breakSound, pos, 1.0f);
    GetWorld()->Destroy(Owner());
}
