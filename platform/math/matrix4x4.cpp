// Matrix inverse and the camera matrices (projections and the look-at view matrix).
#include "platform/math/matrix4x4.h"

#include <cmath>

namespace {

// The adjugate (transposed cofactor matrix) of a column-major 4x4 matrix; works unchanged on
// either storage order because adj(A^T) = adj(A)^T.
void Adjugate(const float* a, float* inv) {
    // Each output entry is a signed 3x3 minor expanded into six products. The output must not
    // overlap the input: inv[0] is written here, while a[0] is still read for later entries.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
}

}  // namespace

float Matrix4x4::Determinant() const {
    float adj[16];
    Adjugate(m, adj);
    // Column 0 of the matrix times row 0 of its adjugate gives the determinant. For a diagonal of
    // 2, 3, 4, 1, adj[0] is 12 and the other three terms vanish, giving 24.
    return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

Matrix4x4 Matrix4x4::Inverse() const {
    Matrix4x4 r;
    Adjugate(m, r.m);
    const float det = m[0] * r.m[0] + m[1] * r.m[4] + m[2] * r.m[8] + m[3] * r.m[12];
    // The zero test is exact because small determinants can be legitimate: a uniform scale of
    // 0.001 gives about 1e-9 and still inverts. NaN or overflowed determinants also end here.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float invDet = 1.0f / det;
    for (float& v : r.m) v *= invDet;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // The comparisons are negated so that NaN, which fails every comparison, is rejected too. An
    // infinite near plane fails the far > near test.
    if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f) || !(aspect > 0.0f) || !(nearPlane > 0.0f) ||
        !(farPlane > nearPlane) || !std::isfinite(aspect) || !std::isfinite(farPlane)) {
        return Identity();
    }
    // Cotangent of the half angle: 90 degrees gives 1, so at view z = 5 the top edge is y = 5.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starting from identity instead would leave a 1 in the bottom right corner and make clip w
    // equal z + 1.
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
    // gives 3 / 3 = 1 after the divide by w.
    r(2, 2) = (farPlane + nearPlane) / depth;
    r(2, 3) = -2.0f * farPlane * nearPlane / depth;
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
    const float width = right - left;
    const float height = top - bottom;
    const float depth = farPlane - nearPlane;
    // Only zero or non-finite extents are refused. A reversed range passes and mirrors that axis.
    if (width == 0.0f || height == 0.0f || depth == 0.0f || !std::isfinite(width) || !std::isfinite(height) ||
        !std::isfinite(depth)) {
        return Identity();
    }
    // The identity's bottom row is kept, so w stays 1 for points.
    Matrix4x4 r;
    // Scale and offset together map each range to [-1, 1]. For left 0 and right 800 they are
    // 0.0025 and -1, so x = 800 lands on 1.
    r(0, 0) = 2.0f / width;
    r(1, 1) = 2.0f / height;
    r(2, 2) = 2.0f / depth;
    r(0, 3) = -(right + left) / width;
    r(1, 3) = -(top + bottom) / height;
    r(2, 3) = -(farPlane + nearPlane) / depth;
    return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
    const Quaternion q = Quaternion::LookRotation(target - eye, up);
    // The camera's axes in world space. Being orthonormal, they invert the camera's rotation when
    // written as rows below.
    const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        r(row, 0) = axes[row].x;
        r(row, 1) = axes[row].y;
        r(row, 2) = axes[row].z;
        // Moves the eye to the origin, measured along the rotated axes. An eye at (0, 0, -10)
        // facing the world origin gets +10 in the z row, placing that origin at view z = 10.
        r(row, 3) = -Vector3::Dot(axes[row], eye);
    }
    return r;
}
