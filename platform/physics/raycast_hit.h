// RaycastHit: what a ray or shape cast met. The references are handles, so a hit kept across
// frames reads empty once its collider or body is destroyed.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;          // world position of the hit on the collider's surface (metres)
    Vector3 normal;         // unit surface normal at the point, facing the caster
    float distance = 0.0f;  // metres from the query origin along its direction
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;  // the collider's attached body, empty for static colliders
    Handle<Transform> transform;  // the body's transform, else the collider's
};
