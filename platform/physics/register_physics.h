// RegisterPhysicsComponents: makes Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and
// MeshCollider known to content files with their fields. Idempotent; app/ and tests call it.
//
//   { "type": "Rigidbody", "mass": 2, "useGravity": true, "isKinematic": false,
//     "freezeRotation": true, "constraints": "FreezeRotation", "drag": 0, "angularDrag": 0.05,
//     "maxAngularVelocity": 7, "velocity": [0, 0, 0], "angularVelocity": [0, 0, 0] }
//   { "type": "BoxCollider", "isTrigger": false, "center": [0, 0, 0], "size": [1, 1, 1],
//     "material": { "dynamicFriction": 0.6, "staticFriction": 0.6, "bounciness": 0,
//                   "frictionCombine": "Average", "bounceCombine": "Maximum" } }
//   { "type": "SphereCollider", "center": [0, 0, 0], "radius": 0.5 }
//   { "type": "CapsuleCollider", "center": [0, 0, 0], "radius": 0.5, "height": 2, "direction": 1 }
//   { "type": "MeshCollider", "primitive": "Plane" }  or  { "vertices": [...], "triangles": [...] }
#pragma once

void RegisterPhysicsComponents();
