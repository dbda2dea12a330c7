// Ladder: a climbing volume (a trigger). While the player is inside, the motor climbs (with the
// ladder's climbing sound unless `playClimbingAudio` is off), and a crouch pulse without forward
// input releases the motor's crouch latch; on leaving, climbing ends, the jump waits for the
// button to be released and the landing time is set 0.25 s ahead.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioSource;

class Ladder : public Behaviour {
public:
    bool playClimbingAudio = true;
    std::shared_ptr<const AudioClip> climbSound;

    void OnTriggerStay(Collider* other) override;
    void OnTriggerExit(Collider* other) override;

private:
    Handle<AudioSource> source_;
};
