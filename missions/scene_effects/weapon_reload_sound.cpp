// WeaponReloadSound: reload sounds by number.
#include "missions/scene_effects/weapon_reload_sound.h"

#include <string>

#include "foundation/audio_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

// Finds the object's audio source at start and hands it to the audio controller, then turns
// "PlaySound" animation events into one-shot clips picked by index.
void WeaponReloadSound::Start() {
    myAudioSource = GetComponent<AudioSource>();
    AudioController::AddSoundSource(this, myAudioSource);
}

void WeaponReloadSound::OnAnimationEvent(const AnimationEvent& event) {
    if (event.functionName == "PlaySound") PlaySound(event.intParameter);
}

void WeaponReloadSound::PlaySound(int num) {
    // Checked while num is still signed, since -1 cast to size_t would become a huge index; with
    // an empty list even 0 is refused.
    if (num < 0 || num >= static_cast<int>(sounds.size())) {
        if (!warnedRange_)
            Log::Warning("WeaponReloadSound on '" + Owner()->Name() + "': no sound " + std::to_string(num) + " of " +
                         std::to_string(sounds.size()) + "; ignored");
        warnedRange_ = true;
        return;
    }
    AudioSource* source = myAudioSource.Get();
    const auto& clip = sounds[static_cast<size_t>(num)];
    if (source && clip) source->PlayOneShot(clip);
}
