// SphereCollider: a sphere of `radius` metres around `center` (local space). The radius scales
// with the largest axis of the object's scale. Bad values are refused with a log line.
#pragma once

#include "platform/physics/collider.h"

class SphereCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);

    void DescribeShape(ColliderShapeDesc& out) const override;

private:
    Vector3 center_ = Vector3::Zero();
    float radius_ = 0.5f;
};
