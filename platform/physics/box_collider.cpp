// BoxCollider: value checks and its shape description.
#include "platform/physics/box_collider.h"

#include "platform/physics/collider_values.h"

// Holds a local-space box whose setters store a value only after its check passes and then call
// ShapeChanged.
void BoxCollider::SetCenter(const Vector3& center) {
    if (!AcceptFinite(this, "center", IsFiniteVector(center))) return;
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    // Checked on a copy, so size_ stays whole unless all three axes pass.
    Vector3 s = size;
    if (!AcceptSize(this, "size", s.x) || !AcceptSize(this, "size", s.y) || !AcceptSize(this, "size", s.z)) return;
    size_ = s;
    ShapeChanged();
}

void BoxCollider::DescribeShape(ColliderShapeDesc& out) const {
    out.kind = ColliderShapeDesc::Kind::Box;
    out.center = center_;
    out.size = size_;
}
