// Matrix4x4: layout, TRS and its inverse, the general inverse, and the camera matrices.
#include "platform/math/matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/platform/math/math_expect.h"

namespace {

::testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-5f) {
    // The index follows storage order, column by column, so a failure reported at element 12 means
    // row 0, column 3. The check stops at the first element out of tolerance.
    for (int i = 0; i < 16; ++i) {
        if (Mathf::Abs(m.m[i] - Matrix4x4::Identity().m[i]) > tolerance) {
            return ::testing::AssertionFailure() << "element " << i << " is " << m.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Matrix4x4, TutorialColumnMajorTransforms) {
    // Storage is column-major: element (row, column) sits at m[column * 4 + row]. The offset fills
    // column 3, so x, y and z land at 12, 13 and 14, and row 0 reads (1, 0, 0, 1) with the x
    // offset last.
    const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), (Vector4{1, 2, 3, 1}));
    EXPECT_EQ(t.GetRow(0), (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(Matrix4x4{}, Matrix4x4::Identity()) << "default is the identity";

    // A * B applies B first: scale, then translate.
    const Matrix4x4 ts = t * Matrix4x4::Scale({2, 2, 2});
    // Scaling first takes (1, 1, 1) to (2, 2, 2), and adding (1, 2, 3) gives (3, 4, 5).
    EXPECT_TRUE(Near(ts.MultiplyPoint({1, 1, 1}), {3, 4, 5}));
    // With the operands swapped the offset is scaled too: (2, 3, 4) doubled is (4, 6, 8).
    EXPECT_TRUE(Near((Matrix4x4::Scale({2, 2, 2}) * t).MultiplyPoint({1, 1, 1}), {4, 6, 8}));
    EXPECT_TRUE(Near(t.MultiplyVector({1, 1, 1}), {1, 1, 1})) << "directions ignore translation";
    EXPECT_TRUE(
        Near(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyVector(Vector3::Forward()), Vector3::Right()));
}

TEST(Matrix4x4, TrsMatchesRotateThenScaleThenTranslate) {
    const Vector3 pos{1, -2, 3};
    const Quaternion rot = Quaternion::Euler(30, 60, -20);
    const Vector3 scale{2, 0.5f, -3};
    const Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
    // The origin isolates the translation, the unit x point isolates the first column, and the
    // last point mixes all the axes.
    for (const Vector3& p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.5f, -4, 2}}) {
        // The expected point is built without a matrix: scale, then rotate, then add the position.
        // For (0.5, -4, 2) the scaling step gives (1, -2, -6) before the rotation.
        const Vector3 expected = pos + rot * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-5f)) << p;
        // The bottom row of a TRS is (0, 0, 0, 1), so w stays 1 and the projective divide must
        // change nothing compared with MultiplyPoint3x4.
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-5f)) << p;
    }
    // Rotation contributes a factor of 1 and translation none, so the determinant is the product
    // of the scales, -3. The negative sign shows that the matrix mirrors.
    EXPECT_NEAR(m.Determinant(), 2.0f * 0.5f * -3.0f, 1e-4f);
}

TEST(Matrix4x4, InverseUndoesTrs) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    // The rows cover a pitch of 90 degrees, a mirroring scale and a tiny uniform scale. The last
    // has a determinant of only 0.05 cubed, 0.000125, which must still count as invertible.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
        {{-50, 0.1f, 7}, {90, 45, 0}, {1, 1, 1}},
        {{3, 3, 3}, {0, 180, 0}, {-1, 2, 0.25f}},
        {{100, -20, 5}, {-30, 270, 15}, {0.05f, 0.05f, 0.05f}},
    };
    for (const Case& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.Inverse();
        // The tolerance is wide because of the last case: its inverse scale is 20 and its offset
        // 100, so terms near 2000 have to cancel. Multiplying in both orders checks a left and a
        // right inverse.
        EXPECT_TRUE(NearIdentity(m * inv, 1e-3f)) << c.pos << c.euler << c.scale;
        EXPECT_TRUE(NearIdentity(Matrix4x4::Inverse(m) * m, 1e-3f)) << c.pos << c.euler << c.scale;
        const Vector3 p{0.5f, -1, 2};
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f)) << c.pos << c.euler << c.scale;
    }
}

TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
    // A projective matrix exercises every cofactor, unlike a TRS whose bottom row is (0, 0, 0, 1).
    Matrix4x4 m;
    // These values fill the matrix in storage order, so each group of four is a column. The bottom
    // row is indices 3, 7, 11 and 15: (0.5, 0, 1, 3).
    const float values[16] = {2, 1, 0, 0.5f, -1, 3, 1, 0, 0, 2, 4, 1, 1, 0, -2, 3};
    for (int i = 0; i < 16; ++i) m.m[i] = values[i];
    EXPECT_TRUE(NearIdentity(m * m.Inverse(), 1e-5f));
    EXPECT_TRUE(NearIdentity(m.Inverse() * m, 1e-5f));
    const Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearIdentity(p * p.Inverse(), 1e-4f));

    // A zero x scale makes the determinant 0. The result is then the zero matrix, which a caller
    // can test for, instead of infinities from dividing by it.
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4::Zero()) << "a zero scale has no inverse";
    EXPECT_EQ(Matrix4x4::Zero().Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, TransposeAndProjectivePoints) {
    Matrix4x4 m;
    // Giving each element its own index as value exposes any misplaced one: m(3, 0) is 3 and must
    // move to t(0, 3), and m(1, 2) is 9 and must move to t(2, 1).
    for (int i = 0; i < 16; ++i) m.m[i] = static_cast<float>(i);
    const Matrix4x4 t = m.Transpose();
    EXPECT_EQ(t(0, 3), m(3, 0));
    EXPECT_EQ(t(2, 1), m(1, 2));
    EXPECT_EQ(t.Transpose(), m);

    // A zero w skips the divide instead of producing infinities.
    Matrix4x4 flat = Matrix4x4::Identity();
    flat(3, 3) = 0.0f;
    EXPECT_TRUE(Near(flat.MultiplyPoint({1, 2, 3}), {1, 2, 3}));
}

TEST(Matrix4x4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float fov = 60.0f, aspect = 16.0f / 9.0f, nearPlane = 0.3f, farPlane = 1000.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearPlane, farPlane);
    // This is half the view height at distance 1, tan(30 degrees) or about 0.577. It grows in
    // proportion to distance, so the top edge at distance 10 is at y = 5.77, and the aspect ratio
    // widens it for x.
    const float halfHeight = Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    const Case cases[] = {
        {{0, 0, nearPlane}, {0, 0, -1}},
        {{0, 0, farPlane}, {0, 0, 1}},
        {{0, halfHeight * 10, 10}, {0, 1, 0}},           // top edge of the view
        {{-halfHeight * aspect * 5, 0, 5}, {-1, 0, 0}},  // left edge
    };
    for (const Case& c : cases) {
        const Vector3 ndc = p.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f) << c.view;
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f) << c.view;
        // A z of 0 in the table means depth is not checked. The edge points have depths of their
        // own, and these are not linear in distance: the point at 10 already maps to about 0.94.
        if (c.ndc.z != 0) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f) << c.view;
        }
    }
    // Multiplying a Vector4 keeps w, which MultiplyPoint divides away. The view looks along
    // positive z.
    EXPECT_GT((p * Vector4{0, 0, 5, 1}).w, 0.0f) << "points in front have positive clip w";
    EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 50}).z) << "depth grows with distance";

    // Each entry breaks one precondition: a field of view of 0 or 180, an aspect of 0, a near
    // plane at 0, equal planes, and an infinite far plane. All fall back to the identity.
    const Matrix4x4 bad[] = {
        Matrix4x4::Perspective(0, 1, 0.1f, 10),  Matrix4x4::Perspective(180, 1, 0.1f, 10),
        Matrix4x4::Perspective(60, 0, 0.1f, 10), Matrix4x4::Perspective(60, 1, 0, 10),
        Matrix4x4::Perspective(60, 1, 10, 10),   Matrix4x4::Perspective(60, 1, 0.1f, Mathf::Infinity)};
    for (const Matrix4x4& m : bad) EXPECT_EQ(m, Matrix4x4::Identity());
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, 0.5f}), {-1, -1, -1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, 100}), {1, 1, 1}, 1e-5f));
    // Orthographic depth is linear, so the midpoint of the planes, (0.5 + 100) / 2 = 50.25, maps
    // to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 50.25f}), {0, 0, 0}, 1e-5f));
    // Equal left and right edges give a width of 0 to divide by, so the identity is returned.
    EXPECT_EQ(Matrix4x4::Ortho(1, 1, -1, 1, 0, 1), Matrix4x4::Identity());
}

TEST(Matrix4x4, LookAtIsTheViewMatrix) {
    // View space keeps positive z ahead of the camera: standing at z = -10 and looking at the
    // origin puts the origin at depth 10.
    const Matrix4x4 v = Matrix4x4::LookAt({0, 0, -10}, Vector3::Zero(), Vector3::Up());
    EXPECT_TRUE(Near(v.MultiplyPoint3x4(Vector3::Zero()), {0, 0, 10}));
    EXPECT_TRUE(Near(v.MultiplyPoint3x4({1, 1, 0}), {1, 1, 10}));

    // A camera east of the origin looking west: the origin is straight ahead, north is to its right.
    const Vector3 eye{5, 0, 0};
    const Matrix4x4 east = Matrix4x4::LookAt(eye, Vector3::Zero(), Vector3::Up());
    EXPECT_TRUE(Near(east.MultiplyPoint3x4(Vector3::Zero()), {0, 0, 5}));
    // The camera's right is up cross forward, (0, 1, 0) x (-1, 0, 0) = (0, 0, 1), so world +z
    // becomes view +x.
    EXPECT_TRUE(Near(east.MultiplyPoint3x4({0, 0, 1}), {1, 0, 5}));
    EXPECT_TRUE(Near(east.MultiplyVector(Vector3::Up()), Vector3::Up()));
    // An object placed at the eye and facing the target has the camera's own pose. The view matrix
    // is the inverse of that pose, so their product is the identity.
    const Matrix4x4 object = Matrix4x4::TRS(eye, Quaternion::LookRotation(-eye, Vector3::Up()), Vector3::One());
    EXPECT_TRUE(NearIdentity(east * object, 1e-5f));

    EXPECT_TRUE(Near(Matrix4x4::LookAt(eye, eye, Vector3::Up()).MultiplyPoint3x4(eye + Vector3::Forward()), {0, 0, 1}));
}

}  // namespace
