// EdgeClimbTrigger and EdgeClimbTriggerActivate: lifting the player over a ledge.
#include "kit/motor/edge_climb_trigger.h"

#include "kit/motor/fps_rigid_body_walker.h"
#include "kit/player/player_contact.h"
#include "platform/core/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

// Carries the player over a ledge with two volumes. While the player stays in the first, it adds
// upward speed and holds the motor in its climbing state; leaving ends the climb and disables that
// volume's box. The second volume enables its target collider on entry, which can arm the ledge
// again.
void EdgeClimbTrigger::OnTriggerStay(Collider* other) {
    FPSRigidBodyWalker* motor = PlayerContact::Motor(other);
    if (!motor) return;
    if (Rigidbody* body = motor->body.Get()) body->AddForce(Vector3{0, upwardPullForce, 0}, ForceMode::VelocityChange);
    motor->climbing = true;
    // The motor works out grounded and inputY afresh in its own physics step, so they are set
    // again on each stay.
    motor->grounded = true;
    motor->inputY = 1;
}

void EdgeClimbTrigger::OnTriggerExit(Collider* other) {
    FPSRigidBodyWalker* motor = PlayerContact::Motor(other);
    if (!motor) return;
    motor->climbing = false;
    if (BoxCollider* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider* other) {
    if (!PlayerContact::Motor(other)) return;
    if (Collider* c = triggerToActivate.Get()) c->SetEnabled(true);
}
