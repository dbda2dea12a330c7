// AppendStaticColliderTriangles: the world-space triangles of a scene's static collision
// geometry, for bakers that need the level as a triangle soup (the navigation mesh). Counted
// are colliders that are enabled, on active objects, not triggers and not moved by a body
// (no Rigidbody on the object or its parents). Boxes and meshes give their exact triangles;
// spheres and capsules give the box around them. Three vertices per triangle, front faces
// clockwise seen from outside (Cross(b - a, c - a) points out). Main thread.
#pragma once

#include <vector>

#include "platform/math/vector3.h"

class Scene;

void AppendStaticColliderTriangles(const Scene& scene, std::vector<Vector3>& triangles);
