// Joint: the component side; the constraint lives in the physics scene's JointSet.
#include "platform/physics/joint.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider_values.h"
#include "platform/physics/joint_set.h"
#include "platform/physics/physics_world.h"

// Takes the constraint down if the joint is still registered, so that the JointSet keeps no
// pointer to a dead joint.
Joint::~Joint() {
    if (state_ && service_) service_->Scene().Joints().Remove(this);
}

void Joint::OnEnable() {
    World* world = GetWorld();
    PhysicsWorld* service = world ? world->GetService<PhysicsWorld>() : nullptr;
    if (!service) {
        NoteMissingPhysicsService(this);
        return;
    }
    service->Scene().Joints().Add(this, service);
}

void Joint::OnDisable() {
    if (state_ && service_) service_->Scene().Joints().Remove(this);
}

// A registered joint that is still waiting for its bodies has a state_ but no constraint.
bool Joint::IsConnected() const { return state_ && state_->constraint; }

void Joint::Break() {
    // A receiver may destroy this joint or another receiver, so both are held by handle. After the
    // first call no member may be touched directly, which is why breakForce is copied beforehand.
    const Handle<Joint> self(this);
    std::vector<Handle<Behaviour>> receivers;
    for (auto& c : Owner()->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && dynamic_cast<JointBreakReceiver*>(b))
            receivers.push_back(Handle<Behaviour>(b));
    const float force = breakForce;
    for (auto& h : receivers) {
        Behaviour* b = h.Get();
        if (b && b->Enabled() && !b->IsDestroyRequested()) dynamic_cast<JointBreakReceiver*>(b)->OnJointBreak(force);
    }
    if (Joint* joint = self.Get(); joint && !joint->IsDestroyRequested())
        if (World* world = joint->GetWorld()) world->Destroy(joint);
}

void Joint::Reconnect() {
    // Only takes the constraint down. Disconnect marks the set as pending, and the next Connect
    // builds it again from the current settings.
    if (state_ && service_) service_->Scene().Joints().Disconnect(*state_);
}
