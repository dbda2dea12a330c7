// JointSet: building, connecting and taking down the joints' Bullet constraints.
#include "platform/physics/joint_set.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace {
// A unit vector, or `fallback` for a zero or non-finite one.
btVector3 UnitOr(const Vector3& v, const btVector3& fallback) {
    const btVector3 b = ToBt(v);
    const btScalar length = b.length();
    // A NaN length fails the comparison and an infinite one fails isfinite, so both end in the
    // fallback.
    return length > 1e-6f && std::isfinite(length) ? b / length : fallback;
}

// The joint's frame in the world: at the anchor, its `main` axis column along the joint's axis
// and its `second` column along `towards` made perpendicular to it.
btTransform JointFrame(const Joint& joint, const Vector3& towards, int main, int second) {
    const Transform* t = joint.GetTransform();
    const btVector3 a = UnitOr(t->TransformDirection(joint.axis), btVector3(1, 0, 0));
    btVector3 s = ToBt(t->TransformDirection(towards));
    // Removes the part of s that lies along a: for a = (1,0,0) and s = (1,1,0), (0,1,0) remains.
    s -= a * a.dot(s);
    // When `towards` runs along the axis, nothing is left to normalize. World X, or world Y if the
    // axis is itself close to X, is crossed with the axis instead: an axis of (0,1,0) gives
    // (0,0,1).
    if (s.length2() < 1e-8f) s = btFabs(a.x()) < 0.9f ? btVector3(1, 0, 0).cross(a) : btVector3(0, 1, 0).cross(a);
    s.normalize();
    btVector3 columns[3];
    columns[main] = a;
    columns[second] = s;
    // The three indices add up to 3: a hinge with main 2 and second 1 leaves 0, the other kinds
    // with main 0 and second 1 leave 2.
    const int third = 3 - main - second;
    // Right-handed: each column is the cross product of the two after it.
    columns[third] = columns[(third + 1) % 3].cross(columns[(third + 2) % 3]);
    // btMatrix3x3 takes its values row by row, so the x parts of all three columns come first.
    btMatrix3x3 basis(columns[0].x(), columns[1].x(), columns[2].x(), columns[0].y(), columns[1].y(), columns[2].y(),
                      columns[0].z(), columns[1].z(), columns[2].z());
    const Vector3 anchor = t->TransformPoint(joint.anchor);
    return btTransform(basis, ToBt(anchor));
}

float Radians(float degrees) { return std::isfinite(degrees) ? degrees * Mathf::Deg2Rad : 0.0f; }
}  // namespace

void JointSet::Add(Joint* joint, PhysicsWorld* service) {
    if (joint->state_) return;
    auto state = std::make_unique<JointState>();
    state->joint = joint;
    // The state lives on the heap, so this pointer stays good when joints_ grows or closes a gap.
    joint->state_ = state.get();
    joint->service_ = service;
    joints_.push_back(std::move(state));
    pending_ = true;
}

// The constraint leaves the world before it is freed, because the world keeps a plain pointer to
// it. joints_ itself is not changed, so callers may use this while looping over it.
void JointSet::Disconnect(JointState& state) {
    if (state.constraint) world_.removeConstraint(state.constraint.get());
    state.constraint.reset();
    state.a = state.b = nullptr;
    pending_ = true;
}

void JointSet::Remove(Joint* joint) {
    JointState* state = joint->state_;
    if (!state) return;
    Disconnect(*state);
    joint->state_ = nullptr;
    std::erase_if(joints_, [state](const auto& s) { return s.get() == state; });
}

// Must run while the body still exists: the constraint refers to it, and Bullet touches both
// bodies when removing one. The joint stays registered and waits for the body's return.
void JointSet::DropBody(const BodyState& body) {
    for (auto& s : joints_)
        if (s->constraint && (s->a == &body || s->b == &body)) Disconnect(*s);
}

void JointSet::Clear() {
    for (auto& s : joints_) {
        if (s->constraint) world_.removeConstraint(s->constraint.get());
        // With both pointers cleared, a joint that outlives the scene does not reach for it in
        // OnDisable or its destructor.
        s->joint->state_ = nullptr;
        s->joint->service_ = nullptr;
    }
    joints_.clear();
}

void JointSet::Connect(float stepSeconds) {
    if (!pending_) return;
    // Cleared first and set again by any joint that could not be built, so waiting joints are
    // tried on each call, while a settled set costs one test.
    pending_ = false;
    for (auto& s : joints_)
        if (!s->constraint && !s->broken && !Build(*s, stepSeconds)) pending_ = true;
}

// Bullet disables a constraint that exceeds its breaking threshold, and that is how a break is
// noticed. The joints are only handed back here, as their call-backs could change joints_ during
// the loop.
std::vector<Handle<Joint>> JointSet::TakeBroken() {
    std::vector<Handle<Joint>> broken;
    for (auto& s : joints_)
        if (s->constraint && !s->constraint->isEnabled()) {
            Disconnect(*s);
            // Disconnect has just set pending_; this flag keeps Connect from building the joint
            // again.
            s->broken = true;
            broken.push_back(Handle<Joint>(s->joint));
        }
    return broken;
}

// stepSeconds turns breakForce into an impulse: 500 N with a step of 0.02 s gives a threshold of
// 10 N s. It is worked out once, when the joint connects.
bool JointSet::Build(JointState& s, float stepSeconds) {
    Joint& joint = *s.joint;
    const Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own) {
        if (!s.reportedNoBody)
            Log::Warning("Joint on '" + joint.Name() + "': its object has no Rigidbody; the joint does nothing");
        s.reportedNoBody = true;
        return false;
    }
    const Rigidbody* other = joint.connectedBody.Get();
    const BodyState* a = own->state_;
    const BodyState* b = other ? other->state_ : nullptr;
    if (!a || !a->inWorld || (other && (!b || !b->inWorld))) return false;  // waits for its bodies
    if (a == b) {
        if (!s.reportedNoBody) Log::Warning("Joint on '" + joint.Name() + "': connected to its own body; ignored");
        s.reportedNoBody = true;
        return false;
    }
    JointDesc desc;
    joint.DescribeJoint(desc);
    btRigidBody& bodyA = *a->body;
    // Without a connected body, Bullet's shared immovable body stands in for the world.
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    // Bullet hinges turn about their frame's Z axis, cone twists twist about X.
    const bool hinge = desc.kind == JointDesc::Kind::Hinge;
    const btTransform world = JointFrame(
        joint, desc.kind == JointDesc::Kind::ConeTwist ? desc.swingAxis : Vector3{0, 1, 0}, hinge ? 2 : 0, 1);
    // One world frame is expressed in each body's space, so the two agree at this moment and the
    // present pose becomes the joint's zero. With the anchor at (2,3,0) and an unrotated body A at
    // (2,1,0), inA starts at (0,2,0).
    const btTransform inA = bodyA.getWorldTransform().inverse() * world;
    const btTransform inB = b ? bodyB.getWorldTransform().inverse() * world : world;
    switch (desc.kind) {
        case JointDesc::Kind::Hinge: {
            auto c = std::make_unique<btHingeConstraint>(bodyA, bodyB, inA, inB);
            if (desc.useLimits) {
                // Limits given in reverse are sorted, then held to half a turn each way: 90 and
                // -270 degrees become about -3.14 and 1.57 radians.
                const float lo = Radians(std::min(desc.limits.min, desc.limits.max));
                const float hi = Radians(std::max(desc.limits.min, desc.limits.max));
                c->setLimit(std::max(lo, -SIMD_PI), std::min(hi, SIMD_PI));
            }
            s.constraint = std::move(c);
            break;
        }
        case JointDesc::Kind::ConeTwist: {
            auto c = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, inA, inB);
            // A negative limit counts by its size and nothing goes past half a turn: -40 acts as
            // 40, and 200 as 180.
            auto span = [](float degrees) { return std::clamp(Radians(std::fabs(degrees)), 0.0f, SIMD_PI); };
            // Bullet's first swing span turns about the frame's Z axis, the second about its Y.
            c->setLimit(span(desc.swing2Limit), span(desc.swing1Limit), span(desc.twistLimit));
            s.constraint = std::move(c);
            break;
        }
        case JointDesc::Kind::Fixed:
            s.constraint = std::make_unique<btFixedConstraint>(bodyA, bodyB, inA, inB);
            break;
    }
    // Bullet compares the impulse of one step.
    if (std::isfinite(joint.breakForce) && joint.breakForce > 0 && stepSeconds > 0)
        s.constraint->setBreakingImpulseThreshold(joint.breakForce * stepSeconds);
    // The second argument switches off collisions between the two bodies, hence the negation.
    world_.addConstraint(s.constraint.get(), !joint.enableCollision);
    // A sleeping body would not respond to the new constraint, so both are woken; the shared fixed
    // body is left alone.
    bodyA.activate(true);
    if (b) bodyB.activate(true);
    // Recorded so that DropBody can find the joints that hold a given body.
    s.a = a;
    s.b = b;
    return true;
}
