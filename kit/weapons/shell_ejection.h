// ShellEjection: an ejected casing from the pool: it flies from the eject point, takes on the
// walking player's speed once its short ride with the weapon is over, clinks once on its first
// collision and goes back to its pool after shellDuration seconds. Every hand-out starts it
// afresh (velocity, spin, timers, sound).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class WeaponBehavior;

class ShellEjection : public Behaviour {
public:
    float shellRotateUp = 0.25f, shellRotateSide = 0.25f;
    int shellDuration = 5;
    double shellRemovalTime = 0, startTime = 0;
    float rotateAmt = 0.1f;
    bool soundState = true, parentState = true;
    std::vector<std::shared_ptr<const AudioClip>> shellSounds;
    int RBPoolIndex = 0;

    void InitializeShell(WeaponBehavior* weapon);
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    Handle<WeaponBehavior> weapon_;
    float parentTime_ = 0.5f;
};
