// PhysicsWorld: the physics service of a world, on Bullet's discrete dynamics world. Add it
// with world.AddService(std::make_unique<PhysicsWorld>()) before objects with colliders or
// bodies become active; they register with it in OnEnable. Each fixed step (phase 3, after the
// FixedUpdate calls) it pushes moved transforms in, simulates one step of Time's fixed step,
// writes dynamic bodies' poses to their transforms and then calls the trigger and collision
// call-backs gathered during the step. Game code talks to it through the Physics facade.
// Main thread only; the simulation never calls game code while it runs.
#pragma once

#include <memory>

#include "platform/core/engine_service.h"

class BulletScene;

class PhysicsWorld : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    const char* ServiceName() const override { return "physics"; }
    void OnPhysicsStep(World& world, float stepSeconds) override;
    // Shows interpolated bodies between their last two step poses for this frame.
    void OnBeforeUpdate(World& world) override;

    // The physics service of the current world, or nullptr.
    static PhysicsWorld* Current();
    // The back end (for the physics module's own components and facade).
    BulletScene& Scene() { return *scene_; }

private:
    std::unique_ptr<BulletScene> scene_;
};
