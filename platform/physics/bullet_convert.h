// Conversions between the engine's math values and Bullet's. Both use the same component
// formulas (Hamilton quaternions, the same cross product), so the mapping is one to one.
#pragma once

#include <LinearMath/btTransform.h>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3{v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}
