// Collision: what a behaviour is told in OnCollisionEnter/Stay/Exit, seen from its own object.
// "Other" is the collider it touched. The references are handles, so a copy kept past the
// call reads empty once the other object is gone. Built by the physics step, main thread.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;            // world position on the other collider's surface
    Vector3 normal;           // unit normal pointing from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the surfaces overlap
    Handle<Collider> thisCollider;
    Handle<Collider> otherCollider;
};

struct Collision {
    Handle<Collider> collider;           // the other collider
    Handle<Rigidbody> rigidbody;         // the other collider's body (empty when static)
    Handle<Transform> transform;         // the other body's transform, else the other collider's
    Handle<SceneObject> gameObject;      // the object of `transform`
    std::vector<ContactPoint> contacts;  // empty in OnCollisionExit
    Vector3 relativeVelocity;            // other body's velocity minus this one's (m/s), before the step
    Vector3 impulse;                     // total impulse the step applied to this side (N s)
};
