// Equipment: the pick-up's marker and time-out.
#include "missions/level/equipment.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"

// Finds the pick-up's marker and body once, then each frame sets the marker by the body's speed
// and counts down to the object's removal.
void Equipment::Start() {
    if (Transform* c = GetTransform()->Find("Cycle")) cycle = c->Owner();
    rigidbody = GetComponent<Rigidbody>();
}

void Equipment::Update() {
    if (SceneObject* c = cycle.Get()) {
        const Rigidbody* body = rigidbody.Get();
        // The speed is squared, so the marker shows below 0.1 units per second; without a body it
        // stays hidden.
        c->SetActive(body && body->Velocity().SqrMagnitude() < 0.01f);
    }
    timeInex -= Time::DeltaTime();
    if (timeInex <= 0) GetWorld()->Destroy(Owner());
}
