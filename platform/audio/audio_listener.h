// AudioListener: the ears of the scene, normally on the active camera. The audio service hears
// through the most recently enabled listener; its position and right axis place 3D sounds. The
// static volume and pause act on the whole mix of the current world. Main thread only.
#pragma once

#include "platform/core/behaviour.h"

class AudioListener : public Behaviour {
public:
    // Master volume 0..1 of the current world's audio (1 without an audio service).
    static float Volume();
    static void SetVolume(float volume);
    // Pauses every sound of the current world; the audio clock goes on.
    static bool Paused();
    static void SetPaused(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};
