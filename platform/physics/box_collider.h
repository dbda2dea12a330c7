// BoxCollider: an oriented box, `size` metres along the object's local axes around `center`.
// Negative or non-finite values are refused with a log line (a negative size keeps its
// magnitude); a zero size is kept as a very thin box.
#pragma once

#include "platform/physics/collider.h"

class BoxCollider : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(const Vector3& center);
    Vector3 Size() const { return size_; }
    void SetSize(const Vector3& size);

    void DescribeShape(ColliderShapeDesc& out) const override;

private:
    Vector3 center_ = Vector3::Zero();
    Vector3 size_ = Vector3::One();
};
