// SphereCollider: value checks and its shape description.
#include "platform/physics/sphere_collider.h"

#include "platform/physics/collider_values.h"

// Both setters test the new value first and return on refusal, so the old one stays and
// ShapeChanged runs only after an accepted store. DescribeShape hands out the local, unscaled
// values.
void SphereCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite(this, "center", IsFiniteVector(center))) return;
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (!AcceptSize(this, "radius", radius)) return;
    radius_ = radius;
    ShapeChanged();
}

void SphereCollider::DescribeShape(ColliderShapeDesc& out) const {
    out.kind = ColliderShapeDesc::Kind::Sphere;
    out.center = center_;
    out.radius = radius_;
}
