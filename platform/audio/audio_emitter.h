// Audio emitters: the mixer-side identity and settings of one sound source. An emitter owns a
// main voice (the source's clip: play, loop, pause, schedule) and any number of one-shot voices
// layered over it; all of them share the emitter's volume, pitch, mute and spatial settings.
// EmitterId is a value id with a generation: once the emitter is destroyed, its id is stale and
// every mixer call with it does nothing.
#pragma once

#include <cstdint>

struct EmitterId {
    uint32_t index = 0;       // 0 is the empty id
    uint32_t generation = 0;  // changes whenever the slot is reused
    bool operator==(const EmitterId&) const = default;
    explicit operator bool() const { return index != 0; }
};

struct EmitterParams {
    float volume = 1.0f;         // linear gain, 0..1
    float pitch = 1.0f;          // playback speed and pitch factor, 0..3 (0 holds the sound still)
    bool mute = false;           // muted voices keep playing silently
    bool loop = false;           // applies to the main voice only
    float spatialBlend = 0.0f;   // 0 = 2D (no fall-off, no panning), 1 = fully 3D
    float minDistance = 1.0f;    // metres; full volume up to here (at least 0.01)
    float maxDistance = 500.0f;  // metres; the fall-off stops here (at least minDistance)

    bool operator==(const EmitterParams&) const = default;

    // The values the mixer uses: each field clamped to its range; a NaN or infinite value is
    // replaced by the default.
    EmitterParams Sanitized() const;
};
