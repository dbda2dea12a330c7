// PlayAudioAtPos: plays a one-shot clip at a position on an audio object of pool entry 0.
// TempAudioTimer (on those objects) hands the object back to the pool once its clip has
// finished at its pitch, so a long clip is never cut off and no object is kept.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

class AudioSource;

class PlayAudioAtPos {
public:
    PlayAudioAtPos() = delete;
    // The playing source, or null (nothing played) without a pool, an audio object or a clip.
    // Distances in metres; blend 0 = 2D, 1 = 3D.
    static AudioSource* PlayClipAt(const std::shared_ptr<const AudioClip>& clip, const Vector3& pos, float vol,
                                   float blend = 1.0f, float pitch = 1.0f, float minDist = 1.0f,
                                   float maxDist = 500.0f);
};

class TempAudioTimer : public Behaviour {
public:
    Handle<AudioSource> aSource;
    Handle<SceneObject> obj;
    // Starts the wait for the clip's end (real seconds of its length at its pitch).
    void StartTimer();
    void Update() override;

    double endsAt = -1;
};
