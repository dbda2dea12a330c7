// AppleFall: an object hanging still (a kinematic body) until it is shot: then it falls with a
// sound, and what it strikes while falling takes `damage` (the player, enemies, props).
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

class AppleFall : public Behaviour {
public:
    float damage = 25;
    std::shared_ptr<const AudioClip> fallSound;
    bool falling = false;
    bool struck = false;  // it has hurt something; it hurts once

    void ApplyDamage(float damage);
    void OnCollisionEnter(const Collision& collision) override;
};
