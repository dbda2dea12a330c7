// ShapeGeometry: a collider's shape in world units (its description scaled by the object's
// scale), with the exact ray test and closest-point query the physics queries use. Points and
// rays are in the shape's own frame: origin at the scaled centre, axes of the object.
// Pure functions, any thread.
#pragma once

#include <string>

#include "platform/math/vector3.h"
#include "platform/physics/collider.h"

struct ShapeGeometry {
    ColliderShapeDesc::Kind kind = ColliderShapeDesc::Kind::Box;
    Vector3 center = Vector3::Zero();                 // scaled offset from the object's origin (object axes)
    Vector3 halfExtents = Vector3{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                              // sphere, capsule
    float halfSegment = 0.5f;                         // capsule: half the distance between the cap centres
    int axis = 1;                                     // capsule
    Vector3 meshScale = Vector3::One();               // mesh vertices are multiplied by this

    // Scales a description; bad values are replaced by safe ones. `problem` names the first
    // value that had to be replaced (empty when all were sound).
    static ShapeGeometry FromDesc(const ColliderShapeDesc& desc, const Vector3& lossyScale, std::string& problem);

    // First entry of the ray (unit `direction`) into the shape within maxDistance. A ray whose
    // origin lies strictly inside does not hit; one that starts on the surface going in hits
    // at 0. Meshes are not handled here.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // The point of the shape nearest to p (p itself when inside). Meshes return p.
    Vector3 ClosestPoint(const Vector3& p) const;

    // Capsule cap centres in the shape frame.
    Vector3 SegmentEnd(float sign) const;
};

// Smallest box half extent and sphere or capsule radius the back end builds (metres).
constexpr float kMinShapeExtent = 1e-4f;
