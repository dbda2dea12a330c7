// RegisterPhysicsComponents: content names and fields of the physics components.
#include "platform/physics/register_physics.h"

#include "platform/content/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/cone_twist_joint.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace {
// Binds content names to members of the physics components, so that their values can be set by
// name. Two templates add the entries shared by joints and by colliders to the builder they are
// given and return that same builder, which lets a type's own entries follow in one chain. Plain
// members are bound as fields; values whose setters check them or pass them on are bound as getter
// and setter pairs.
template <class T>
ComponentTypeBuilder<T>& JointFields(ComponentTypeBuilder<T>& builder) {
    // The keyword template is needed because the builder's type depends on T; without it the <
    // would be read as less-than.
    return builder.template Field<Handle<Rigidbody>>("connectedBody", &Joint::connectedBody)
        .template Field<Vector3>("anchor", &Joint::anchor)
        .template Field<Vector3>("axis", &Joint::axis)
        .template Field<bool>("enableCollision", &Joint::enableCollision)
        .template Field<float>("breakForce", &Joint::breakForce);
}

template <class T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& builder) {
    // The member pointers name Collider rather than T, so one list serves the collider types
    // below.
    return builder.template Field<bool>("isTrigger", &Collider::isTrigger)
        .template Field<PhysicMaterial>("material", &Collider::material);
}
}  // namespace

void RegisterPhysicsComponents() {
    // The constraints setter replaces the whole mask while freezeRotation changes just the
    // rotation bits, so the order of setting matters: FreezePositionY (4) and then freezeRotation
    // gives 116, but the reverse gives 4. Likewise angularVelocity is capped by the
    // maxAngularVelocity in force when it is set.
    ComponentRegistry::Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("interpolation", &Rigidbody::interpolation)
        .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints)
        .Property("freezeRotation", &Rigidbody::FreezeRotation, &Rigidbody::SetFreezeRotation)
        .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);

    // A named builder is needed, since ColliderFields takes a non-const reference and a temporary
    // can't bind to it.
    auto box = ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ColliderFields(box)
        .Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);

    auto sphere = ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ColliderFields(sphere)
        .Property("center", &SphereCollider::Center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);

    auto capsule = ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);

    auto mesh = ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ColliderFields(mesh)
        .Property("primitive", &MeshCollider::Primitive, &MeshCollider::SetPrimitive)
        .Property("mesh", &MeshCollider::MeshResource, &MeshCollider::SetMeshResource)
        .Property("vertices", &MeshCollider::Vertices, &MeshCollider::SetVertices)
        .Property("triangles", &MeshCollider::Triangles, &MeshCollider::SetTriangles);

    auto hinge = ComponentRegistry::Register<HingeJoint>("HingeJoint");
    JointFields(hinge).Field("useLimits", &HingeJoint::useLimits).Field("limits", &HingeJoint::limits);

    auto cone = ComponentRegistry::Register<ConeTwistJoint>("ConeTwistJoint");
    JointFields(cone)
        .Field("swingAxis", &ConeTwistJoint::swingAxis)
        .Field("swing1Limit", &ConeTwistJoint::swing1Limit)
        .Field("swing2Limit", &ConeTwistJoint::swing2Limit)
        .Field("twistLimit", &ConeTwistJoint::twistLimit);

    auto fixed = ComponentRegistry::Register<FixedJoint>("FixedJoint");
    // The returned reference can be dropped, because the fields were added through the builder
    // itself; this joint binds nothing beyond the shared ones.
    JointFields(fixed);
}
