// CapsuleCollider: value checks and its shape description.
#include "platform/physics/capsule_collider.h"

#include "platform/physics/collider_values.h"

// A rejected value leaves the old centre and shape in place. The field is stored before
// ShapeChanged, so a rebuild reads the new value.
void CapsuleCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite(this, "center", IsFiniteVector(center))) return;
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (!AcceptSize(this, "radius", radius)) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!AcceptSize(this, "height", height)) return;
    height_ = height;
    ShapeChanged();
}

// The numbers 0, 1 and 2 select the X, Y and Z axis. Others are refused rather than clamped.
void CapsuleCollider::SetDirection(int direction) {
    if (direction < 0 || direction > 2) {
        Log::Warning("CapsuleCollider on '" + Name() + "': direction " + std::to_string(direction) +
                     " is not 0, 1 or 2; ignored");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

// Passes the values unscaled; BuildShape combines them with the collider's scale.
void CapsuleCollider::DescribeShape(ColliderShapeDesc& out) const {
    out.kind = ColliderShapeDesc::Kind::Capsule;
    out.center = center_;
    out.radius = radius_;
    out.height = height_;
    out.direction = direction_;
}
