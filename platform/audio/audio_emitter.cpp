// EmitterParams: clamping of emitter settings to the ranges the mixer supports.
#include "platform/audio/audio_emitter.h"

#include <algorithm>
#include <cmath>

namespace {
// Replaces a NaN or infinite setting by its default before clamping, because std::clamp lets a NaN
// through.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }
}  // namespace

EmitterParams EmitterParams::Sanitized() const {
    const EmitterParams defaults;
    EmitterParams p = *this;
    p.volume = std::clamp(Finite(volume, defaults.volume), 0.0f, 1.0f);
    p.pitch = std::clamp(Finite(pitch, defaults.pitch), 0.0f, 3.0f);
    p.spatialBlend = std::clamp(Finite(spatialBlend, defaults.spatialBlend), 0.0f, 1.0f);
    p.minDistance = std::clamp(Finite(minDistance, defaults.minDistance), 0.01f, 1.0e6f);
    // The lower bound is the minimum distance already clamped above, so a minDistance of 10 with a
    // maxDistance of 5 gives 10 for both.
    p.maxDistance = std::clamp(Finite(maxDistance, defaults.maxDistance), p.minDistance, 1.0e6f);
    return p;
}
