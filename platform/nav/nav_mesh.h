// NavMesh: queries on the current world's navigation mesh for game code. Without a navigation
// service or a baked mesh every query finds nothing. Main thread only.
#pragma once

#include <vector>

#include "platform/math/vector3.h"

struct NavMeshHit {
    Vector3 position = Vector3::Zero();  // the mesh point found
    float distance = 0.0f;               // metres from the query point to it
    bool hit = false;
};

// A walkable way between two points: the corners where it turns, from its start to its end.
struct NavMeshPath {
    std::vector<Vector3> corners;
    bool complete = false;  // it ends at the asked end, not at the reachable point nearest it
};

class NavMesh {
public:
    // The mesh point nearest `point` no further than `maxDistance` metres from it. False (and
    // hit.hit false) when there is none, or the input is not finite or maxDistance <= 0.
    static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit);
    // The path over the mesh from the mesh point nearest `from` to the one nearest `to` (each
    // looked for within 2 m sideways and 4 m up or down). When `to` cannot be reached, the path
    // runs to the reachable point nearest it and is not complete. False (no corners) when either
    // end has no mesh point near, the input is not finite or there is no mesh.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    // True when the current world has a baked navigation mesh.
    static bool IsBaked();
};
