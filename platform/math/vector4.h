// Vector4: a 4-component vector (homogeneous points, matrix columns, packed shader values). A
// plain value with public fields; equality is approximate (squared distance below 1e-10).
#pragma once

#include <cassert>

#include "platform/math/vector3.h"
#include "platform/math/vector_ops.h"

// Holds four floats and treats w as an ordinary component throughout, in lengths, dot products and
// comparisons alike. Normalising, stepping towards a target and clamping a length forward to the
// VectorOps templates, which rely on the Dot, SqrMagnitude and operators defined here. The
// remaining operations work directly on the components, and none of them divides by w to turn a
// homogeneous point into a 3D one.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // (v, w) and back by dropping w (no divide).
    static constexpr Vector4 FromVector3(const Vector3& v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }
    constexpr Vector3 ToVector3() const { return {x, y, z}; }

    // Components by index 0..3; an index out of range is a contract break (asserts in debug
    // builds, reads the last component otherwise).
    float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    // Includes w, so a point carried with w = 1 measures longer than its 3D part: (0, 3, 4, 1)
    // gives 26, not 25.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the length is below 1e-5.
    Vector4 Normalized() const { return VectorOps::Normalized(*this); }
    // Scales all four components by the 4D length. This is not the perspective divide, and w
    // generally does not end up as 1.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    // Blends w along with the rest. At t = 1 the result is a + (b - a), which rounding can leave
    // slightly off b.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        // Clamping t keeps the result between the two ends: t = 3 gives the same as t = 1.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // The distance is measured in four dimensions, so a difference in w uses up part of the step.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        return VectorOps::MoveTowards(current, target, maxDistanceDelta);
    }
    static Vector4 Project(const Vector4& v, const Vector4& onNormal) {
        const float sqr = Dot(onNormal, onNormal);
        // Guards the division below against a zero or nearly zero onNormal, for which there is no
        // direction to project on.
        if (sqr < VectorOps::kAngleSqrThreshold) return Zero();
        // Dividing by the squared length means onNormal need not be normalised: projecting (2, 3,
        // 0, 0) on (4, 0, 0, 0) gives 8 / 16 = 0.5, hence (2, 0, 0, 0).
        return onNormal * (Dot(v, onNormal) / sqr);
    }
    // A vector within the limit comes back unchanged; a longer one keeps its direction, with w
    // shrunk in the same proportion.
    static Vector4 ClampMagnitude(const Vector4& v, float maxLength) { return VectorOps::ClampMagnitude(v, maxLength); }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Chosen per component, so with Max it gives the opposite corners of the box spanned by a and
    // b.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    // A zero s raises no error: the components become infinite or NaN, as in ordinary float
    // division.
    constexpr Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(const Vector4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
    // Sums the squared differences of all four components, so small errors add up: 6e-6 in each
    // gives 1.44e-10 and compares unequal, though one alone would pass.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
