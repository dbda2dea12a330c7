// CapsuleCollider: a capsule along one local axis (direction 0 = X, 1 = Y, 2 = Z) around
// `center`; `height` is end to end, caps included, and is never less than twice the radius.
// Height changes at run time (crouching) take effect for the next query or step. Bad values
// are refused with a log line.
#pragma once

#include "platform/physics/collider.h"

class CapsuleCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    void SetDirection(int direction);

    void DescribeShape(ColliderShapeDesc& out) const override;

private:
    Vector3 center_ = Vector3::Zero();
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};
