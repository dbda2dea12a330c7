// Ray: a half-line from an origin along a unit direction, in world metres. Cameras make them
// from screen points and physics casts them. A plain value, any thread.
#pragma once

#include "platform/math/vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward();  // unit length (zero only when built from a zero vector)

    Ray() = default;
    // The direction is normalised.
    Ray(const Vector3& from, const Vector3& towards) : origin(from), direction(towards.Normalized()) {}

    // The point `distance` metres along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
