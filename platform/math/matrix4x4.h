// Matrix4x4: a 4x4 float matrix stored column-major (m[column * 4 + row]), the layout OpenGL
// uploads directly. Transforms act on column vectors: M * v, and A * B applies B first.
// Default-constructed matrices are the identity. Projections map our left-handed view space
// (camera at the origin looking down +Z, +Y up, +X right) straight into OpenGL clip space; see
// Perspective. A plain value, any thread.
#pragma once

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    static constexpr Matrix4x4 Identity() { return Matrix4x4{}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }

    // Element at row, column (both 0..3).
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }

    // Translation, then rotation, then scale as seen by a point: M * p = pos + rot * (scale * p).
    static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale) {
        const float x = rot.x, y = rot.y, z = rot.z, w = rot.w;
        Matrix4x4 r;
        r.m[0] = (1.0f - 2.0f * (y * y + z * z)) * scale.x;
        r.m[1] = 2.0f * (x * y + w * z) * scale.x;
        r.m[2] = 2.0f * (x * z - w * y) * scale.x;
        r.m[3] = 0.0f;
        r.m[4] = 2.0f * (x * y - w * z) * scale.y;
        r.m[5] = (1.0f - 2.0f * (x * x + z * z)) * scale.y;
        r.m[6] = 2.0f * (y * z + w * x) * scale.y;
        r.m[7] = 0.0f;
        r.m[8] = 2.0f * (x * z + w * y) * scale.z;
        r.m[9] = 2.0f * (y * z - w * x) * scale.z;
        r.m[10] = (1.0f - 2.0f * (x * x + y * y)) * scale.z;
        r.m[11] = 0.0f;
        r.m[12] = pos.x;
        r.m[13] = pos.y;
        r.m[14] = pos.z;
        r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(const Vector3& v) { return TRS(v, Quaternion::Identity(), Vector3::One()); }
    static Matrix4x4 Rotate(const Quaternion& q) { return TRS(Vector3::Zero(), q, Vector3::One()); }
    static Matrix4x4 Scale(const Vector3& s) { return TRS(Vector3::Zero(), Quaternion::Identity(), s); }

    // The inverse; the zero matrix when this one is singular (for instance a zero scale).
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& mat) { return mat.Inverse(); }
    float Determinant() const;
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }

    // Full projective transform of a point, divided by the resulting w (no divide when w is 0).
    Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
        if (r.w == 0.0f) return r.ToVector3();
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    }
    // Affine transform of a point (ignores the bottom row): the fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Direction transform (upper 3x3 only, no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // Perspective projection, fovY in degrees, from left-handed view space to OpenGL clip space:
    // x right and y up stay, z = near maps to depth -1 and z = far to +1, clip w = view z (points
    // in front of the camera have positive w). The handedness change to OpenGL happens here, in
    // the renderer's matrices, and nowhere else. Returns identity for a fovY outside (0, 180),
    // a non-positive aspect or near, or far <= near.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic projection of the box [left, right] x [bottom, top] x [near, far] of view space
    // to OpenGL clip space (near -> depth -1, far -> +1). Returns identity for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // View matrix (world -> view space) of a camera at eye looking at target: target lands on
    // the +Z axis, `up` on the upper half of the YZ plane. The object transform of such a camera
    // is TRS(eye, Quaternion::LookRotation(target - eye, up), One). Eye == target gives a view
    // looking down +Z.
    static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                r.m[c * 4 + row] = a.m[row] * b.m[c * 4] + a.m[4 + row] * b.m[c * 4 + 1] +
                                   a.m[8 + row] * b.m[c * 4 + 2] + a.m[12 + row] * b.m[c * 4 + 3];
            }
        }
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    // Exact element-wise comparison.
    friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }
};
