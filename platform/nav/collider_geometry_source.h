// ColliderGeometrySource: navigation geometry from the physics module's static colliders: every
// active, enabled, non-trigger BoxCollider, SphereCollider, CapsuleCollider and MeshCollider of a scene that has no Rigidbody and
// no NavMeshAgent on its object or above it (agents must not carve holes for themselves). The
// navigation service asks it after the NavMeshSurface markers.
#pragma once

#include "platform/nav/nav_geometry_source.h"

class ColliderGeometrySource : public NavGeometrySource {
public:
    const char* SourceName() const override { return "static colliders"; }
    void Gather(const Scene& scene, NavGeometry& out) override;
};
