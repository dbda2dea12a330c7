// AudioSource: a scene component that plays clips at its object's position. The fields are
// plain values that game code and content set directly; they reach the mixer on the next call
// below or at the end of the frame, whichever comes first. Each source owns one mixer emitter
// (made on first use, freed when the component is destroyed). Main thread only.
//
// Without an audio service in the world a source is inert: nothing plays and IsPlaying is false.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_emitter.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

class AudioMixer;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;  // the main clip (Play, PlayScheduled)
    float volume = 1.0f;                    // 0..1
    float pitch = 1.0f;                     // 0..3
    bool loop = false;
    bool mute = false;           // muted sound goes on silently
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = 3D
    float minDistance = 1.0f;    // metres; full volume up to here
    float maxDistance = 500.0f;  // metres; the fall-off stops here
    bool playOnAwake = true;     // plays the clip whenever the component is enabled

    // Plays `clip` from its start (restarting it). A disabled source, or one on an inactive
    // object, refuses with one log line.
    void Play();
    // Plays `clip` when the audio clock reaches `audioTime` (seconds, see AudioSettings::DspTime).
    void PlayScheduled(double audioTime);
    // Plays a clip once over the main clip at volume * volumeScale; Stop cuts it too.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // True from Play until Stop or the end of a non-looping clip; false while paused. One-shots
    // do not count.
    bool IsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Sends changed settings and the transform's position to the mixer (the audio service calls
    // this after the late call-backs).
    void SyncToMixer();

private:
    AudioMixer* Mixer() const;
    // The mixer with this source's emitter made and up to date, or nullptr.
    AudioMixer* Prepared();
    EmitterParams CurrentParams() const;
    bool CanPlay(const char* what);
    void StartMain(double audioTime);

    EmitterId emitter_;
    EmitterParams sentParams_;
    Vector3 sentPosition_;
    bool sentAny_ = false;
    bool reportedInactive_ = false;
};
