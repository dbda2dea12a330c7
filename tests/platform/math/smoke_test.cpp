/*
 * Compiles the math headers together and runs a few quick checks that their conventions agree.
 * Single Euler turns move the axes as expected, angles survive a round trip, a TRS matrix times
 * its inverse is the identity, and a diagonal look direction equals a 45 degree yaw.
 */
#include <gtest/gtest.h>
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/random.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
TEST(Smoke, Builds) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    EXPECT_EQ(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
    Vector3 e = Quaternion::Euler(10, 20, 30).EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-4); EXPECT_NEAR(e.y, 20, 1e-4); EXPECT_NEAR(e.z, 30, 1e-4);
    Matrix4x4 m = Matrix4x4::TRS({1,2,3}, Quaternion::Euler(10,20,30), {2,3,4});
    Matrix4x4 i = m * m.Inverse();
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(i.m[k], Matrix4x4::Identity().m[k], 1e-5);
    Quaternion q = Quaternion::LookRotation({1, 0, 1});
    EXPECT_EQ(q, Quaternion::Euler(0, 45, 0));
}
