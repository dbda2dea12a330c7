// Collider: registration with the physics service and the shape queries every collider has.
#include "platform/physics/collider.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_geometry.h"

namespace {
// The owner is tested before GetWorld() is asked. Null comes back when the owner, the world or the
// service is absent, so callers have one test to make.
PhysicsWorld* ServiceOf(const Component* c) {
    World* world = c->Owner() ? c->GetWorld() : nullptr;
    return world ? world->GetService<PhysicsWorld>() : nullptr;
}
}  // namespace

// One flag serves the whole program, colliders and joints alike: only the first component to
// arrive is named, and later ones stay silent.
void NoteMissingPhysicsService(const Component* component) {
    static bool noted = false;
    if (noted) return;
    noted = true;
    Log::Info("Physics: '" + component->Name() +
              "' has colliders or bodies but the world has no physics service; they are not simulated");
}

// The derived part is already gone here, so nothing reached from this call may use DescribeShape,
// which is pure virtual at this level.
Collider::~Collider() {
    if (state_ && service_) service_->Scene().RemoveCollider(this, false);
}

void Collider::OnEnable() {
    PhysicsWorld* service = ServiceOf(this);
    if (!service) {
        NoteMissingPhysicsService(this);
        return;
    }
    // Stored before AddCollider, because GetBounds and ClosestPoint use service_ on the strength
    // of state_ alone.
    service_ = service;
    service->Scene().AddCollider(this);
}

void Collider::OnDisable() {
    if (state_ && service_) service_->Scene().RemoveCollider(this);
}

void Collider::OnDestroy() {
    // Looked up afresh instead of through service_, which is still null for a collider that was
    // never enabled.
    if (PhysicsWorld* service = ServiceOf(this)) service->Scene().ForgetCollider(InstanceId());
}

void Collider::ShapeChanged() {
    if (state_ && service_) service_->Scene().RebuildCollider(this);
}

Rigidbody* Collider::AttachedRigidbody() const { return state_ && state_->body ? state_->body->rigidbody : nullptr; }

Bounds Collider::GetBounds() const {
    if (state_ && state_->shape) return service_->Scene().ShapeBounds(*state_);
    return Bounds{GetTransform()->Position(), Vector3::Zero()};
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Warning("ClosestPoint on '" + Name() + "': the point is not finite; it is returned as it is");
        return point;
    }
    ColliderShapeDesc desc;
    DescribeShape(desc);
    if (desc.kind == ColliderShapeDesc::Kind::Mesh) {
        static bool warned = false;
        if (!warned)
            Log::Warning("ClosestPoint on '" + Name() +
                         "': a triangle mesh has no inside; the point is returned as it is");
        warned = true;
        return point;
    }
    if (state_ && state_->shape) return service_->Scene().ShapeClosestPoint(*state_, point);
    const Transform* t = GetTransform();
    std::string problem;
    const ShapeGeometry g = ShapeGeometry::FromDesc(desc, t->LossyScale(), problem);
    const Quaternion rotation = t->Rotation();
    const Vector3 center = t->Position() + rotation * g.center;
    // The point is taken into the shape's unrotated frame and the answer is turned back; scale is
    // already in g. Unrotated at (10,0,0) with g.center (0,1,0), the point (10,5,0) is asked as
    // (0,4,0), and an answer of (0,1,0) becomes (10,2,0).
    return center + rotation * g.ClosestPoint(rotation.Inverse() * (point - center));
}
