// WeaponReloadSound: numbered sounds for the animation events of a weapon model's reload
// ("PlaySound" with the sound's number as its int). It plays on the object's own sound source,
// which follows the sound switch (muted while it is off). A number outside `sounds`, an empty
// clip or a missing source plays nothing (an out-of-range number is logged once).
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/animation_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

class AudioSource;

class WeaponReloadSound : public Behaviour, public AnimationEventReceiver {
public:
    Handle<AudioSource> myAudioSource;
    std::vector<std::shared_ptr<const AudioClip>> sounds;

    // Plays sounds[num] once.
    void PlaySound(int num);
    void OnAnimationEvent(const AnimationEvent& event) override;

    void Start() override;

private:
    bool warnedRange_ = false;
};
