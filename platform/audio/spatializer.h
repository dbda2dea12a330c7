// Spatializer: the fall-off and panning curves of 3D sound, as pure functions shared by the
// mixer and its tests.
//
// Fall-off (logarithmic roll-off): with d the distance from listener to source clamped to
// [minDistance, maxDistance], the 3D gain is minDistance / d. So it is 1 inside minDistance,
// halves with every doubling of distance beyond it, and stays at minDistance / maxDistance past
// maxDistance (the sound does not cut out). The spatial blend mixes 2D (gain 1) and 3D linearly.
//
// Panning: p = spatialBlend * dot(direction to source, listener right axis), in [-1, 1]; the
// channel gains are sqrt(1 - p) (left) and sqrt(1 + p) (right), a constant-power law whose centre
// leaves both channels at a gain of 1, so 2D sounds play unchanged.
#pragma once

#include "platform/audio/audio_emitter.h"
#include "platform/math/vector3.h"

struct ListenerPose {
    Vector3 position = Vector3::Zero();
    Vector3 right = Vector3::Right();  // unit length
};

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

class Spatializer {
public:
    // Gain of the 3D fall-off alone (the spatial blend is not applied). Expects sanitized limits.
    static float Attenuation(float distance, float minDistance, float maxDistance);
    // Combined fall-off and panning gains for one source, before volume and mute.
    static StereoGain Gains(const EmitterParams& params, const Vector3& source, const ListenerPose& listener);
};
