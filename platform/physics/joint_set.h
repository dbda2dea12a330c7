// JointSet: the Bullet constraints behind the Joint components of one physics scene (internal
// to platform/physics). A registered joint gets its constraint once both of its bodies are
// simulated; a body leaving the simulation takes down the constraints that use it first, so no
// constraint ever points at a body that is gone.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/handle.h"

class Joint;
class PhysicsWorld;
struct BodyState;

struct JointState {
    Joint* joint = nullptr;  // valid while registered
    std::unique_ptr<btTypedConstraint> constraint;
    const BodyState* a = nullptr;  // the joint's own body while connected
    const BodyState* b = nullptr;  // the connected body, null for the world
    bool reportedNoBody = false;
    bool broken = false;  // its constraint broke; it never connects again
};

class JointSet {
public:
    explicit JointSet(btDynamicsWorld& world) : world_(world) {}
    ~JointSet() { Clear(); }
    JointSet(const JointSet&) = delete;
    JointSet& operator=(const JointSet&) = delete;

    void Add(Joint* joint, PhysicsWorld* service);
    void Remove(Joint* joint);
    // Takes the joint's constraint down; the next Connect builds it again.
    void Disconnect(JointState& state);
    // Builds the constraints of joints whose bodies are now simulated (before each step of
    // `stepSeconds`, which turns break forces into the impulses Bullet compares).
    void Connect(float stepSeconds);
    // Takes down the constraints that broke in the last step and returns their joints.
    std::vector<Handle<Joint>> TakeBroken();
    // Takes down every constraint using the body (before it leaves the simulation).
    void DropBody(const BodyState& body);
    // Every constraint removed and every joint let go of (the scene is ending).
    void Clear();

private:
    bool Build(JointState& state, float stepSeconds);
    btDynamicsWorld& world_;
    std::vector<std::unique_ptr<JointState>> joints_;
    bool pending_ = false;  // some registered joint has no constraint
};
