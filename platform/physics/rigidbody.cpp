// Rigidbody: the component side of a simulated body; values live in Bullet while simulated.
#include "platform/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider_values.h"
#include "platform/physics/physics_world.h"

// Keeps a body's settings in plain members and, while state_ points to a simulated body, hands
// them on to Bullet. OnEnable gives the component to the scene; OnDisable or the destructor takes
// it out. Setters for mass, gravity, kinematic mode and constraints store the value first and then
// have the scene reapply the settings, while velocities go straight to the Bullet body. The force
// and torque calls end in ApplyForce or ApplyTorque, which do nothing on a kinematic or
// unsimulated body.
Rigidbody::~Rigidbody() {
    if (state_ && service_) service_->Scene().RemoveBody(this);
}

void Rigidbody::OnEnable() {
    World* world = GetWorld();
    PhysicsWorld* service = world ? world->GetService<PhysicsWorld>() : nullptr;
    if (!service) {
        NoteMissingPhysicsService(this);
        return;
    }
    // Stored before AddBody because the setters and the removal reach the scene through it
    // whenever state_ is set.
    service_ = service;
    service->Scene().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (state_ && service_) service_->Scene().RemoveBody(this);
}

bool Rigidbody::CheckFinite(const Vector3& v, const char* what) const {
    if (IsFiniteVector(v)) return true;
    const std::string message = "Rigidbody on '" + Name() + "': ignored a non-finite " + what;
    // The key joins the instance id and the kind of value, so each body reports each kind
    // separately; outside the simulation every refusal is logged.
    if (state_ && service_) service_->Scene().WarnOnce("body:" + std::to_string(InstanceId()) + what, message);
    else Log::Warning(message);
    return false;
}

void Rigidbody::SetMass(float kg) {
    // A mass of -2 is logged and becomes 1e-7, infinity is logged and leaves the old mass, and
    // 5e10 becomes 1e9 without a log line.
    if (!std::isfinite(kg) || kg <= 0.0f) {
        Log::Warning("Rigidbody on '" + Name() + "': mass must be a positive number; it is clamped");
        if (!std::isfinite(kg)) return;
    }
    mass_ = std::clamp(kg, 1e-7f, 1e9f);
    if (state_) service_->Scene().ApplyBodySettings(*state_);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (state_) service_->Scene().ApplyBodySettings(*state_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (state_) service_->Scene().ApplyBodySettings(*state_);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    // Drops bits that name no axis: 127 & 126 leaves 126.
    constraints_ = static_cast<RigidbodyConstraints>(static_cast<int>(constraints) &
                                                     static_cast<int>(RigidbodyConstraints::FreezeAll));
    if (state_) service_->Scene().ApplyBodySettings(*state_);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    const int rotation = static_cast<int>(RigidbodyConstraints::FreezeRotation);
    const int bits = static_cast<int>(constraints_);
    // Position bits survive: 4 becomes 4 | 112 = 116, and unfreezing gives 4 again. Unfreezing
    // also clears a single frozen rotation axis.
    SetConstraints(static_cast<RigidbodyConstraints>(freeze ? bits | rotation : bits & ~rotation));
}

Vector3 Rigidbody::Velocity() const { return state_ ? FromBt(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (!CheckFinite(velocity, "velocity")) return;
    velocity_ = velocity;
    if (!state_ || isKinematic_) return;
    // The factor works per axis: (3, 4, 5) with factor (1, 0, 1) becomes (3, 0, 5). Bullet doesn't
    // wake a sleeping body when its velocity is set, hence the activate call after it.
    state_->body->setLinearVelocity(ToBt(velocity) * state_->body->getLinearFactor());
    state_->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return state_ ? FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!CheckFinite(angularVelocity, "angular velocity")) return;
    Vector3 w = angularVelocity;
    const float cap = std::max(0.0f, maxAngularVelocity);
    // Compares squares to save a root, then shortens the vector but keeps its axis: (0, 10, 0)
    // with a cap of 7 gives 100 > 49 and becomes (0, 7, 0). A negative cap counts as 0 and stops
    // the spin.
    if (w.SqrMagnitude() > cap * cap) w = w.Normalized() * cap;
    angularVelocity_ = w;
    if (!state_ || isKinematic_) return;
    state_->body->setAngularVelocity(ToBt(w) * state_->body->getAngularFactor());
    state_->body->activate(true);
}

Vector3 Rigidbody::Position() const {
    return state_ ? FromBt(state_->body->getWorldTransform().getOrigin()) : GetTransform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return state_ ? FromBt(state_->body->getWorldTransform().getRotation()) : GetTransform()->Rotation();
}

void Rigidbody::ApplyForce(const Vector3& force, const Vector3* position, ForceMode mode) {
    if (!CheckFinite(force, "force") || (position && !CheckFinite(*position, "force position"))) return;
    if (!state_ || isKinematic_) return;
    btRigidBody* body = state_->body.get();
    body->activate(true);
    btVector3 f = ToBt(force);
    // Bullet divides by the mass, so multiplying first cancels it: 2 m/s^2 on 4 kg is passed as 8
    // N.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= mass_;
    // Bullet takes the point as an offset from the centre of mass, not as a world position.
    const btVector3 arm = position ? ToBt(*position) - body->getCenterOfMassPosition() : btVector3(0, 0, 0);
    // Forces are summed up and act over the step; impulses change the velocity immediately.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        if (position) body->applyForce(f, arm);
        else body->applyCentralForce(f);
    } else {
        if (position) body->applyImpulse(f, arm);
        else body->applyCentralImpulse(f);
    }
}

void Rigidbody::ApplyTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque")) return;
    if (!state_ || isKinematic_) return;
    btRigidBody* body = state_->body.get();
    body->activate(true);
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        // Mass-free modes change the angular velocity directly (the acceleration over one step).
        case ForceMode::Acceleration:
            // Bullet's own torque calls apply the angular factor themselves; here it must be
            // multiplied in by hand or frozen axes would turn. With a step of 0.02 s, 10 rad/s^2
            // adds 0.2 rad/s.
            body->setAngularVelocity(body->getAngularVelocity() +
                                     t * body->getAngularFactor() * Time::FixedDeltaTime());
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) { ApplyForce(force, nullptr, mode); }

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the simulated rotation, since the transform of an interpolated body can lag behind it.
    ApplyForce(Rotation() * force, nullptr, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    ApplyForce(force, &position, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) { ApplyTorque(torque, mode); }

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) { ApplyTorque(Rotation() * torque, mode); }

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float radius,
                                  float upwardsModifier, ForceMode mode) {
    // The three numbers travel as one vector just to share the finite check.
    if (!CheckFinite(explosionPosition, "explosion position") ||
        !CheckFinite(Vector3{explosionForce, radius, upwardsModifier}, "explosion value"))
        return;
    if (radius < 0.0f) {
        Log::Warning("Rigidbody on '" + Name() + "': negative explosion radius; no force");
        return;
    }
    if (!state_ || isKinematic_) return;
    const Vector3 nearest = service_->Scene().BodyClosestPoint(*state_, explosionPosition);
    const float distance = Vector3::Distance(nearest, explosionPosition);
    if (radius > 0.0f && distance > radius) return;
    // Force 100 with radius 10 and a nearest point 4 m away gives 0.6, so 60. The distance is
    // measured from the real centre; upwardsModifier affects the direction alone.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    const Vector3 source = explosionPosition - Vector3::Up() * upwardsModifier;
    Vector3 direction = (nearest - source).Normalized();
    // A nearest point that coincides with the source gives no direction, so the body's origin is
    // tried next and then straight up.
    if (direction == Vector3::Zero()) direction = (Position() - source).Normalized();
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    ApplyForce(direction * (explosionForce * falloff), &nearest, mode);
}

void Rigidbody::MovePosition(const Vector3& position) {
    if (!CheckFinite(position, "position")) return;
    if (!state_) {
        GetTransform()->SetPosition(position);
        return;
    }
    // Just the target is recorded, so a second call before the scene uses it replaces the first.
    state_->hasTargetPosition = true;
    state_->targetPosition = ToBt(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (!CheckFinite(Vector3{rotation.x, rotation.y, rotation.z}, "rotation") || !std::isfinite(rotation.w)) return;
    const Quaternion q = rotation.Normalized();
    if (!state_) {
        GetTransform()->SetRotation(q);
        return;
    }
    state_->hasTargetRotation = true;
    state_->targetRotation = ToBt(q);
}

bool Rigidbody::IsSleeping() const { return state_ && state_->body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::Sleep() {
    if (!state_ || isKinematic_) return;
    // Cleared first, because a sleeping body would otherwise keep its old velocity and carry on
    // with it when woken.
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (state_) state_->body->activate(true);
}
