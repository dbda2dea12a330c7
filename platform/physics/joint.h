// Joint: ties the Rigidbody on its object to another body (`connectedBody`), or to the place it
// holds in the world when none is given. The joint's point (`anchor`) and main axis (`axis`) are
// in the object's own space and are taken as they stand when the joint connects: both bodies
// then keep that point together, and the kind of joint decides which turns are free (a hinge
// turns about the axis only, a cone-twist joint swings within a cone round the axis and twists
// a little about it, a fixed joint holds the pose). A chain of bodies joined this way (a
// character's bones) moves as one.
//
// The joint connects as soon as both bodies are simulated, and lets go while either is not
// (disabled, or no physics service); it connects again when they are back. A connected body
// that was given and then destroyed leaves the joint tied to the world. Joined bodies do not
// collide with each other unless `enableCollision` is set. Settings are read when the joint
// connects; Reconnect() applies a change to a connected joint. A joint whose object has no
// Rigidbody is logged once and does nothing.
//
// A joint breaks when holding its bodies together takes more than `breakForce` newtons in one
// physics step (infinite or not positive: never): the constraint is taken out of the
// simulation, the behaviours on the object that are JointBreakReceivers hear OnJointBreak after
// the step, and the joint component is destroyed. Main thread only.
#pragma once

#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class PhysicsWorld;
class Rigidbody;
struct JointState;

// Angle limits in degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    template <class F>
    static void Reflect(F& f) {
        f.Field("min", &JointLimits::min);
        f.Field("max", &JointLimits::max);
    }
};

// What a joint asks of the simulation (filled by each kind of joint).
struct JointDesc {
    enum class Kind { Hinge, ConeTwist, Fixed };
    Kind kind = Kind::Fixed;
    bool useLimits = false;      // hinge
    JointLimits limits;          // hinge: the turn about the axis from where it connected
    Vector3 swingAxis{0, 1, 0};  // cone twist: the first swing axis (object space)
    float swing1Limit = 0.0f;    // cone twist: degrees each way about swingAxis
    float swing2Limit = 0.0f;    // cone twist: degrees each way about the third axis
    float twistLimit = 0.0f;     // cone twist: degrees each way about the axis
};

// Behaviours that want to hear of a joint on their object breaking derive from this as well.
class JointBreakReceiver {
public:
    virtual ~JointBreakReceiver() = default;
    virtual void OnJointBreak(float breakForce) = 0;
};

class Joint : public Behaviour {
public:
    ~Joint() override;

    Handle<Rigidbody> connectedBody;   // empty: tied to the world
    Vector3 anchor = Vector3::Zero();  // object space
    Vector3 axis{1, 0, 0};             // object space
    bool enableCollision = false;
    float breakForce = std::numeric_limits<float>::infinity();  // newtons

    // True while the constraint is part of the simulation.
    bool IsConnected() const;
    // Lets go and connects again with the current settings and poses.
    void Reconnect();

    virtual void DescribeJoint(JointDesc& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Tells the object's JointBreakReceivers and destroys this joint (after its constraint broke).
    void Break();

private:
    friend class JointSet;
    JointState* state_ = nullptr;  // owned by the physics back end while registered
    PhysicsWorld* service_ = nullptr;
};
