// Joint: the component side; the constraint lives in the physics scene's JointSet.
#include "platform/physics/joint.h"

#include "platform/core/world.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/collider_values.h"
#include "platform/physics/joint_set.h"
#include "platform/physics/physics_world.h"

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

bool Joint::IsConnected() const { return state_ && state_->constraint; }

void Joint::Reconnect() {
    if (state_ && service_) service_->Scene().Joints().Disconnect(*state_);
}
