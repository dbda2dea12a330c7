// BreakableObject: a prop that breaks once its hit points are spent: break particles and sound
// at its place, then it is removed.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class BreakableObject : public Behaviour {
public:
    float hitPoints = 150;
    bool broken = false;
    Handle<SceneObject> breakParticles;
    std::shared_ptr<const AudioClip> breakSound;

    void ApplyDamage(float damage);
};
