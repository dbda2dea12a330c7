// VectorOps: the algorithms Vector2, Vector3 and Vector4 share (move-towards, clamp-magnitude,
// smooth-damp, angle between), written once over any vector type with the usual arithmetic
// operators, a static Dot and a SqrMagnitude member. The vector types forward to these.
#pragma once

#include "platform/math/mathf.h"

struct VectorOps {
    // Below this squared length a vector counts as zero for normalising (a length of 1e-5).
    static constexpr float kNormalizeSqrThreshold = 1e-10f;
    // Below this product of squared lengths the angle between two vectors is taken as 0.
    static constexpr float kAngleSqrThreshold = 1e-15f;

    template <class V>
    static V Normalized(const V& v) {
        const float sqr = v.SqrMagnitude();
        if (sqr <= kNormalizeSqrThreshold) return V{};
        return v / std::sqrt(sqr);
    }

    template <class V>
    static V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
        const V delta = target - current;
        const float sqr = delta.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }

    template <class V>
    static V ClampMagnitude(const V& v, float maxLength) {
        const float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength && sqr > 0.0f) return v / std::sqrt(sqr) * maxLength;
        return v;
    }

    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is (nearly) zero.
    template <class V>
    static float Angle(const V& from, const V& to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kAngleSqrThreshold) return 0.0f;
        const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }

    // The vector form of Mathf::SmoothDamp: the speed limit applies to the length of the step.
    template <class V>
    static V SmoothDamp(const V& current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const V originalTarget = target;
        const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        target = current - change;
        const V temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * decay;
        V output = target + (change + temp) * decay;
        if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = V{};
        }
        return output;
    }
};
