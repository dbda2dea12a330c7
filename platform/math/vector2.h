// Vector2: a 2D vector or point (screen positions in pixels, UI units, touch deltas). A plain
// value with public fields; equality is approximate (squared distance below 1e-10).
#pragma once

#include <cassert>

#include "platform/math/vector_ops.h"

// Holds two floats and builds the rest of the 2D arithmetic on them. Componentwise work is done in
// place, while normalising, stepping, clamping, smoothing and angles forward to the VectorOps
// templates. Those templates call back into Dot, SqrMagnitude and the operators below, so these
// must keep their names and meaning. Brace initialisation fills the fields in declaration order,
// so x has to stay before y.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    // Components by index 0..1; an index out of range is a contract break (asserts in debug
    // builds, reads the last component otherwise).
    float& operator[](int i) {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    // Avoids the square root, so a length test can compare it with a squared limit: (3, 4) gives
    // 25 where Magnitude gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Unit length, or zero when the length is below 1e-5.
    Vector2 Normalized() const { return VectorOps::Normalized(*this); }
    // A vector too short to normalise becomes zero, so the result is not guaranteed to have unit
    // length.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    // A t outside [0, 1] extrapolates along the same line: from (0, 0) to (10, 0), t = 1.5 gives
    // (15, 0).
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Returns target itself once it is within reach, so repeated steps settle exactly. A negative
    // distance moves away from the target, unless the two points already coincide.
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
        return VectorOps::MoveTowards(current, target, maxDistanceDelta);
    }
    // Unsigned angle in degrees, [0, 180].
    static float Angle(const Vector2& from, const Vector2& to) { return VectorOps::Angle(from, to); }
    // Angle in degrees, positive when to lies counter-clockwise of from (x right, y up).
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product supplies the turn direction: from (1, 0) to (0, 1) it is 1 * 1 - 0
        // * 0 = 1, so the result is +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
        // The normal must have unit length, as nothing divides by its squared length. For
        // direction (1, -1) and normal (0, 1) the dot is -1, f is 2 and the result is (1, 1).
        const float f = -2.0f * Dot(normal, direction);
        return {f * normal.x + direction.x, f * normal.y + direction.y};
    }
    // The vector rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) { return VectorOps::ClampMagnitude(v, maxLength); }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Picks each component separately, so the result may equal neither input: (1, 5) and (3, 2)
    // give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // The velocity is state carried between calls: keep one per smoothed value and pass it back
    // each step. A deltaTime that is not positive returns current and leaves velocity alone; a
    // step that would pass the target lands on it and zeroes velocity.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        return VectorOps::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float deltaTime) {
        // An infinite limit makes the length clamp inside VectorOps a no-op.
        return SmoothDamp(current, target, velocity, smoothTime, Mathf::Infinity, deltaTime);
    }

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
    // The tolerance makes this non-transitive: points 8e-6 apart are equal, yet two such steps in
    // a line are not. It therefore cannot back a hash key. Any NaN component compares unequal,
    // even to itself.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
