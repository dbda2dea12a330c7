// PhysicsWorld: the service hooks around the Bullet scene.
#include "platform/physics/physics_world.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/bullet_scene.h"

// Passes the world's step and frame hooks on to the Bullet scene it owns.
PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<BulletScene>()) {}

// Defaulted here because unique_ptr needs the complete BulletScene type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnPhysicsStep(World& /*world*/, float stepSeconds) {
    // The negated comparison also stops NaN; infinity needs the second test.
    if (!(stepSeconds > 0.0f) || !std::isfinite(stepSeconds)) return;
    scene_->Step(stepSeconds);
}

void PhysicsWorld::OnBeforeUpdate(World& world) { scene_->ShowInterpolatedPoses(world.FixedStepProgress()); }

PhysicsWorld* PhysicsWorld::Current() {
    World* world = World::Current();
    return world ? world->GetService<PhysicsWorld>() : nullptr;
}
