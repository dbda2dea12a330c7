// EdgeClimbTrigger: a volume at a ledge that lifts the player over it: while the player is
// inside, the body gets `upwardPullForce` of upward velocity each physics step and the motor
// climbs, stands and pushes forward; on leaving, climbing ends and the volume's own box collider
// is switched off. EdgeClimbTriggerActivate switches its `triggerToActivate` collider on when the
// player enters it (so a ledge volume works only after its approach was crossed).
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class Collider;

class EdgeClimbTrigger : public Behaviour {
public:
    float upwardPullForce = 0.3f;

    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
};

class EdgeClimbTriggerActivate : public Behaviour {
public:
    Handle<Collider> triggerToActivate;

    void OnTriggerEnter(Collider* other) override;
};
