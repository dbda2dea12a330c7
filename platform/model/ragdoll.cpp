// Ragdoll: from animated bones to dynamic bodies.
#include "platform/model/ragdoll.h"

#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"

// Counts scaled time from Start and hands the character to physics once limpAfter is reached, or
// at once when GoLimp is called. With limpAfter 0 that is the first Update.
void Ragdoll::Start() { waited_ = 0; }

void Ragdoll::Update() {
    if (limp_ || limpAfter < 0) return;
    waited_ += Time::DeltaTime();
    if (waited_ >= limpAfter) GoLimp();
}

void Ragdoll::GoLimp() {
    if (limp_) return;
    limp_ = true;
    // Animators stop first, so they no longer pose bones that the bodies are about to move.
    for (Animator* a : Owner()->GetComponentsInChildren<Animator>(true)) a->SetEnabled(false);
    for (Rigidbody* body : Owner()->GetComponentsInChildren<Rigidbody>(true)) {
        // Made dynamic before the push, since forces don't move a kinematic body.
        body->SetIsKinematic(false);
        if (!(push == Vector3::Zero())) body->AddForce(push, ForceMode::VelocityChange);
    }
}

void RegisterModelComponents() {
    ComponentRegistry::Register<Ragdoll>("Ragdoll").Field("limpAfter", &Ragdoll::limpAfter).Field("push", &Ragdoll::push);
}
