// AddToAudio: a scene component that makes one plain sound source follow the sound switch:
// on its first frame it registers a follower that mutes `myAudioSource` while sound is off.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

class AddToAudio : public Behaviour {
public:
    Handle<AudioSource> myAudioSource;

    void Start() override;
};
