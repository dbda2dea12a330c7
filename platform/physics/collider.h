// Collider: the base of every collision shape on a scene object (box, sphere, capsule, static
// triangle mesh). A collider takes part in physics while its object is active and it is
// enabled; it belongs to the nearest Rigidbody on its object or its parents (its attached
// body), and is static otherwise. Its layer is its object's layer. Static and kinematic
// colliders follow their transform; moving one makes it visible to queries at once.
// Shape sizes are in metres in the object's local space and scale with the transform.
// Main thread only.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/bounds.h"
#include "platform/math/vector3.h"
#include "platform/physics/physic_material.h"

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// What a collider asks the physics back end to build (local space, before scaling).
struct ColliderShapeDesc {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center = Vector3::Zero();
    Vector3 size = Vector3::One();                   // box
    float radius = 0.5f;                             // sphere, capsule
    float height = 2.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 = X, 1 = Y, 2 = Z
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;     // mesh, three indices per triangle
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
    bool isTrigger = false;
    PhysicMaterial material;

    // The body this collider belongs to, or nullptr when it is static or not simulated.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the shape; empty (zero size at the object's position) while the
    // collider takes no part in physics.
    Bounds GetBounds() const;
    // The point of the shape nearest to `point` (the point itself when inside). Triangle
    // meshes have no inside: they return `point` with a log line.
    Vector3 ClosestPoint(const Vector3& point) const;
    // True while the physics back end simulates this collider.
    bool IsSimulated() const { return state_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The shape to build; derived colliders fill it.
    virtual void DescribeShape(ColliderShapeDesc& out) const = 0;

protected:
    // Derived colliders call this after a shape value changed.
    void ShapeChanged();

private:
    friend class BulletScene;
    ColliderState* state_ = nullptr;  // owned by the physics back end while simulated
    PhysicsWorld* service_ = nullptr;
};
