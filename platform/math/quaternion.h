// Quaternion: a rotation in our left-handed space (+X right, +Y up, +Z forward). Angles are in
// degrees. Euler angles (x, y, z) turn by z about Z, then x about X, then y about Y; positive x
// pitches forward down, positive y yaws it right, positive z rolls right towards up:
// Euler(0, 90, 0) * Forward = Right, Euler(90, 0, 0) * Forward = Down, Euler(0, 0, 90) * Right = Up.
// a * b applies b first, then a. Equality is approximate and treats q and -q as the same rotation.
// A plain value (default identity), any thread.
#pragma once

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation of angleDegrees about axis (need not be unit length; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDegrees, const Vector3& axis) {
        const Vector3 n = axis.Normalized();
        if (n.SqrMagnitude() == 0.0f) return Identity();
        const float half = angleDegrees * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Angle in [0, 360] degrees and unit axis; identity gives 0 about +X.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    // The rotation for Euler angles in degrees (see the top of this file for the order).
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        const float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
        const float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
        const float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
        const float sx = std::sin(hx), cx = std::cos(hx);
        const float sy = std::sin(hy), cy = std::cos(hy);
        const float sz = std::sin(hz), cz = std::cos(hz);
        // Y * X * Z written out.
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Euler angles in degrees, each in [0, 360). At +-90 pitch (gimbal lock) z reads 0 and y
    // carries the whole turn about the vertical.
    Vector3 EulerAngles() const;

    // Rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero
    // forward gives identity; an up parallel to forward falls back to FromToRotation(Forward, forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // The shortest rotation taking direction `from` to direction `to` (identity if either is zero).
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Turns from towards to by at most maxDegreesDelta (a negative value turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees, [0, 180], between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);

    // The opposite rotation (identity for a zero quaternion).
    Quaternion Inverse() const {
        const float sqr = Dot(*this, *this);
        if (sqr == 0.0f) return Identity();
        const float inv = 1.0f / sqr;
        return {-x * inv, -y * inv, -z * inv, w * inv};
    }
    static Quaternion Inverse(const Quaternion& q) { return q.Inverse(); }

    // Unit length; identity when the length is (nearly) zero.
    Quaternion Normalized() const {
        const float mag = std::sqrt(Dot(*this, *this));
        if (mag < 1e-6f) return Identity();
        return {x / mag, y / mag, z / mag, w / mag};
    }
    void Normalize() { *this = Normalized(); }

    // Spherical interpolation the short way round; Slerp clamps t to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation the short way round; t clamped. Cheaper than Slerp.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
        const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
        const float u = 1.0f - t;
        const float v = t * sign;
        return Quaternion{a.x * u + b.x * v, a.y * u + b.y * v, a.z * u + b.z * v, a.w * u + b.w * v}.Normalized();
    }

    // Applies b first, then a.
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q must be unit length).
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
        const float d = Dot(a, b);
        return (d < 0.0f ? -d : d) > 1.0f - 1e-6f;
    }
};
