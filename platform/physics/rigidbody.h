// Rigidbody: makes its object (and the colliders on it and its children that have no closer
// body) move under physics. A dynamic body is moved by the simulation, which writes its pose
// to the transform after every step; a kinematic body follows its transform (or MovePosition)
// and pushes dynamic bodies without being pushed. Units: kg, metres, seconds, degrees for
// rotations, radians per second for angular velocity. Values set while the object is inactive
// (or before a physics service exists) are kept and applied when it starts simulating.
// Non-finite or out-of-range input is refused (or clamped) with a log line. Main thread only.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force,           // N, applied over the next step (mass matters)
    Acceleration,    // m/s^2, over the next step (mass ignored)
    Impulse,         // N s, at once (mass matters)
    VelocityChange,  // m/s, at once (mass ignored)
};

// Axes the simulation may not move or turn the body along (world axes), as bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
SORTIE_ENUM_NAMES(RigidbodyConstraints, {"None", RigidbodyConstraints::None},
                  {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                  {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                  {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                  {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                  {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                  {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                  {"FreezePosition", RigidbodyConstraints::FreezePosition},
                  {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                  {"FreezeAll", RigidbodyConstraints::FreezeAll})
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// How a dynamic body's transform shows it between physics steps.
enum class RigidbodyInterpolation : int {
    None,         // at the pose of the last step (moves in steps when frames outpace them)
    Interpolate,  // between the poses of the last two steps, by how far the frame is into the next
};
SORTIE_ENUM_NAMES(RigidbodyInterpolation, {"None", RigidbodyInterpolation::None},
                  {"Interpolate", RigidbodyInterpolation::Interpolate})

class Rigidbody : public Behaviour {
public:
    ~Rigidbody() override;

    // Read at every step.
    float drag = 0.0f;                // 1/s: each step scales velocity by 1 - drag * step
    float angularDrag = 0.05f;        // 1/s, the same for angular velocity
    float maxAngularVelocity = 7.0f;  // rad/s cap on the angular speed
    // Read every frame. An interpolated body's transform lags its simulated pose (Position(),
    // Rotation()) by up to one step; a camera following it moves smoothly at any frame rate.
    // Setting the transform by hand still moves the body there.
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    float Mass() const { return mass_; }
    void SetMass(float kg);  // clamped to [1e-7, 1e9]
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    // All three rotation axes frozen.
    bool FreezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    Vector3 Velocity() const;  // m/s
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;  // rad/s about world axes
    void SetAngularVelocity(const Vector3& angularVelocity);
    // The body's pose in the simulation (the transform's while not simulated).
    Vector3 Position() const;
    Quaternion Rotation() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point: the linear part as AddForce plus the torque it makes about
    // the body's origin.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A blast at `explosionPosition`: the body's point nearest to the blast is pushed away from
    // the blast centre (moved down by `upwardsModifier` metres, which lifts the body), with a
    // strength that falls off linearly from `explosionForce` at the centre to 0 at `radius`.
    // Beyond the radius nothing happens; a radius of 0 means no fall-off.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // Moves the body to a pose during the next step: a kinematic body sweeps there (pushing
    // dynamic bodies), a dynamic one is placed there. The transform follows after the step.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    bool IsSimulated() const { return state_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletScene;
    friend class JointSet;
    bool CheckFinite(const Vector3& v, const char* what) const;
    void ApplyForce(const Vector3& force, const Vector3* position, ForceMode mode);
    void ApplyTorque(const Vector3& torque, ForceMode mode);

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept while not simulated; read back from the simulation while simulated.
    Vector3 velocity_ = Vector3::Zero();
    Vector3 angularVelocity_ = Vector3::Zero();
    BodyState* state_ = nullptr;  // owned by the physics back end while simulated
    PhysicsWorld* service_ = nullptr;
};
