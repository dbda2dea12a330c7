// WorldRecenter: shifting the world back toward the origin.
#include "kit/effects/world_recenter.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"

// Brings the player back to x and z zero by subtracting the same horizontal offset from the
// parentless objects and from particle positions. Children follow their roots, so moving them as
// well would shift them twice.
void WorldRecenter::LateUpdate() {
    World* world = GetWorld();
    SceneObject* player = world ? world->FindWithTag("Player") : nullptr;
    if (!player) return;
    const Vector3 at = player->GetTransform()->Position();
    // At (600, 0, 500) the distance is about 781, which exceeds a threshold of 700.
    if (at.Magnitude() <= threshold) return;
    // Heights stay: falls are measured by them.
    const Vector3 offset{at.x, 0, at.z};
    // Roots are collected during the visit and moved after it.
    std::vector<Transform*> roots;
    world->VisitObjects([&](SceneObject* o) {
        Transform* t = o->GetTransform();
        if (!t->Parent()) roots.push_back(t);
        for (ParticleSystem* ps : o->GetComponents<ParticleSystem>())
            for (Particle& p : ps->Particles()) p.position = p.position - offset;
    });
    for (Transform* t : roots) t->SetPosition(t->Position() - offset);
    worldRecenterTime = Time::TimeSinceStart();
}
