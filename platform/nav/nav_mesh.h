// NavMesh: queries on the current world's navigation mesh for game code. Without a navigation
// service or a baked mesh every query finds nothing. Main thread only.
#pragma once

#include "platform/math/vector3.h"

struct NavMeshHit {
    Vector3 position = Vector3::Zero();  // the mesh point found
    float distance = 0.0f;               // metres from the query point to it
    bool hit = false;
};

class NavMesh {
public:
    // The mesh point nearest `point` no further than `maxDistance` metres from it. False (and
    // hit.hit false) when there is none, or the input is not finite or maxDistance <= 0.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
    // True when the current world has a baked navigation mesh.
    static bool IsBaked();
};
