// MineExplosion: a land mine. It settles onto the ground below it when it starts; whatever
// enters its trigger (or shoots it) sets it off: a beep, then after `damageDelay` the explosion
// effect and sound, damage with distance fall-off to the player and to the props within
// `radius` whose line to the mine is clear, the blast direction to enemies, explosion forces on
// bodies. It is removed once its sound has ended.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class MineExplosion : public Behaviour {
public:
    float explosionDamage = 200;
    float damageDelay = 0.5f;
    float blastForce = 15;
    Handle<SceneObject> explosionFX;  // when empty, the shared explosion effect
    std::shared_ptr<const AudioClip> beepFx;
    float radius = 6;
    bool isRadiusCollider = false;  // the trigger is a sphere of `radius`
    int blastMask = ~(1 << 2);
    int initPosMask = 1;
    bool triggered = false;
    bool detonated = false;
    bool inPosition = false;
    bool audioPlayed = false;
    // Times it went off (for inspection; a mine goes off once).
    int detonations = 0;

    void ApplyDamage(float damage);
    Routine Detonate();
    Routine DetectDestroyed(double until);
    // Places the mine on the first surface of initPosMask below it, turned to its slope.
    void AlignToGround();

    void Start() override;
    void OnTriggerEnter(Collider* other) override;

private:
    void SetOff();
};
