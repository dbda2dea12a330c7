// Spatializer: the fall-off and panning curves.
#include "platform/audio/spatializer.h"

#include <algorithm>
#include <cmath>

// Attenuation gives the distance gain, which Gains blends with 2D and splits between left and
// right by the source's direction.
float Spatializer::Attenuation(float distance, float minDistance, float maxDistance) {
    const float d = std::clamp(distance, minDistance, maxDistance);
    return minDistance / d;
}

StereoGain Spatializer::Gains(const EmitterParams& params, const Vector3& source, const ListenerPose& listener) {
    const float blend = params.spatialBlend;
    if (blend <= 0.0f) return {};
    const Vector3 offset{source.x - listener.position.x, source.y - listener.position.y,
                         source.z - listener.position.z};
    float distance = offset.Magnitude();
    if (!std::isfinite(distance)) distance = params.maxDistance;
    // With limits 1 and 500, distance 4 and blend 0.5: 1 + (0.25 - 1) * 0.5 = 0.625.
    const float attenuation = 1.0f + (Attenuation(distance, params.minDistance, params.maxDistance) - 1.0f) * blend;
    float pan = 0.0f;
    // Too close or not finite, the offset has no usable direction, so the sound stays centred.
    if (distance > 1e-5f && std::isfinite(offset.x + offset.y + offset.z))
        pan = blend * std::clamp(Vector3::Dot(offset, listener.right) / distance, -1.0f, 1.0f);
    return {attenuation * std::sqrt(1.0f - pan), attenuation * std::sqrt(1.0f + pan)};
}
