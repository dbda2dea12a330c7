// Vector2/3/4: normalising near zero, approximate equality, handedness and the shared algorithms.
#include <gtest/gtest.h>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "tests/platform/math/math_expect.h"

namespace {

TEST(Vector3, TutorialBasics) {
    // A 3-4-5 vector has an exact length in floats, so the results can be compared without a
    // tolerance.
    Vector3 v{3.0f, 4.0f, 0.0f};
    EXPECT_EQ(v.Magnitude(), 5.0f);
    EXPECT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(v.Normalized(), {0.6f, 0.8f, 0.0f}));
    EXPECT_EQ(v * 2.0f, (Vector3{6.0f, 8.0f, 0.0f}));
    EXPECT_EQ(2.0f * v - v, v);
    EXPECT_EQ(-v / 2.0f, (Vector3{-1.5f, -2.0f, 0.0f}));
    EXPECT_EQ(Vector3::Scale(v, {2.0f, 3.0f, 4.0f}), (Vector3{6.0f, 12.0f, 0.0f}));
    // The index operator writes through to the component, so from here on v is (3, 4, 7).
    // ToVector2 then drops the 7.
    v[2] = 7.0f;
    EXPECT_EQ(v[0], 3.0f);
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(Vector3::FromXY({1.0f, 2.0f}), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(v.ToVector2(), (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(Vector4::FromVector3(v, 1.0f).ToVector3(), v);
}

TEST(Vector3, NormalizedIsZeroBelowLengthOneInHundredThousand) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // The rows straddle the cutoff of 1e-5: lengths of 1e-6 and 9e-6 become zero, while 2e-5 is
    // scaled up to a full unit vector.
    const Case cases[] = {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                          {{1e-6f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                          {{0.0f, -9e-6f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                          {{2e-5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                          {{0.0f, 0.0f, -7.0f}, {0.0f, 0.0f, -1.0f}}};
    for (const Case& c : cases) EXPECT_TRUE(Near(c.in.Normalized(), c.out)) << c.in;
    Vector3 v{0.0f, 0.0f, 1e-7f};
    v.Normalize();
    // The squared length is checked because the approximate == would also accept the untouched
    // 1e-7 vector as zero.
    EXPECT_EQ(v.SqrMagnitude(), 0.0f);
    EXPECT_EQ((Vector2{1e-6f, 0.0f}).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_EQ((Vector4{0.0f, 0.0f, 0.0f, 1e-6f}).Normalized().SqrMagnitude(), 0.0f);
    EXPECT_TRUE(Mathf::Approximately((Vector4{1.0f, 1.0f, 1.0f, 1.0f}).Normalized().Magnitude(), 1.0f));
}

TEST(Vector3, EqualityIsApproximate) {
    // Equality compares the squared distance with a fixed limit that lies between 2.5e-11 and
    // 4e-10, so the tolerance does not grow with the size of the vectors.
    const Vector3 a{1.0f, 2.0f, 3.0f};
    EXPECT_TRUE(a == (Vector3{1.0f + 5e-6f, 2.0f, 3.0f}));   // squared distance 2.5e-11
    EXPECT_FALSE(a == (Vector3{1.0f + 2e-5f, 2.0f, 3.0f}));  // 4e-10
    EXPECT_TRUE(a != (Vector3{1.0f, 2.0f, 3.1f}));
    EXPECT_TRUE((Vector2{1.0f, 1.0f}) == (Vector2{1.0f, 1.0f + 5e-6f}));
    // A difference of 0.0001 gives a squared distance of about 1e-8, well over the limit.
    EXPECT_FALSE((Vector4{1.0f, 1.0f, 1.0f, 1.0f}) == (Vector4{1.0f, 1.0f, 1.0f, 1.0001f}));
}

TEST(Vector3, CrossIsLeftHanded) {
    // The axes follow the cycle right, up, forward: the cross product of two neighbours gives the
    // next, and swapping the operands, as in the last check, negates it.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
}

TEST(Vector3, AnglesInDegrees) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float unsignedAngle;
        float signedAboutUp;
    };
    // Forward to right about up is positive, the same sense as a positive yaw. For opposite
    // vectors the cross product is zero and gives no sign, so 180 is reported as positive. Zero
    // and nearly zero vectors have no usable direction and give 0 instead of NaN.
    const Case cases[] = {
        {Vector3::Forward(), Vector3::Right(), 90.0f, 90.0f},
        {Vector3::Forward(), Vector3::Left(), 90.0f, -90.0f},
        {Vector3::Forward(), Vector3::Back(), 180.0f, 180.0f},
        {Vector3::Forward(), {1.0f, 0.0f, 1.0f}, 45.0f, 45.0f},
        {Vector3::Forward(), Vector3::Forward() * 3.0f, 0.0f, 0.0f},
        {Vector3::Zero(), Vector3::Right(), 0.0f, 0.0f},
        {{1e-16f, 0.0f, 0.0f}, Vector3::Up(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedAngle, 1e-3f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-3f) << c.from << " " << c.to;
    }
    EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1.0f, 1.0f}), 135.0f, 1e-3f);
    // In 2D a counterclockwise turn is positive, so right to up is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection) {
    // The length of the axis cancels out: the dot product 2 over the squared length 4 gives 0.5,
    // and 0.5 * (2, 0, 0) is (1, 0, 0).
    EXPECT_EQ(Vector3::Project({1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::Project({1.0f, 1.0f, 0.0f}, Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({1.0f, 1.0f, 0.0f}, Vector3::Up() * 5.0f), (Vector3{1.0f, 0.0f, 0.0f}));
    // A zero normal defines no plane. The projection to subtract is then zero, so the vector comes
    // back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane({1.0f, 1.0f, 0.0f}, Vector3::Zero()), (Vector3{1.0f, 1.0f, 0.0f}));
    // The result is v - 2 * dot * normal. The dot product is -1, so (0, 2, 0) is added to (1, -1,
    // 0).
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.0f}, Vector3::Up()), (Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector2::Reflect({1.0f, -1.0f}, Vector2::Up()), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    EXPECT_EQ(Vector4::Project({1.0f, 2.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.0f, 2.0f}), (Vector4{0.0f, 0.0f, 0.0f, 4.0f}));
}

TEST(Vector3, LengthLimitedMoves) {
    const Vector3 origin = Vector3::Zero();
    const Vector3 target{10.0f, 0.0f, 0.0f};
    EXPECT_EQ(Vector3::MoveTowards(origin, target, 3.0f), (Vector3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Vector3::MoveTowards(origin, target, 30.0f), target);
    EXPECT_EQ(Vector3::MoveTowards(target, target, 1.0f), target) << "no division by a zero distance";
    // A negative step moves directly away from the target.
    EXPECT_EQ(Vector3::MoveTowards(origin, target, -1.0f), (Vector3{-1.0f, 0.0f, 0.0f}));
    // The length 5 exceeds the limit 2.5, so the vector is halved and its direction kept. A
    // shorter vector, as in the next check, is left alone.
    EXPECT_EQ(Vector3::ClampMagnitude({3.0f, 4.0f, 0.0f}, 2.5f), (Vector3{1.5f, 2.0f, 0.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.3f, 0.4f, 0.0f}, 1.0f), (Vector3{0.3f, 0.4f, 0.0f}));
    // A length of 0 with a limit of 0 must not lead to a division by the length.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::Zero(), 0.0f), Vector3::Zero());
    EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, 1.0f), (Vector2{0.6f, 0.8f}));
    EXPECT_EQ(Vector3::Lerp(origin, target, 2.0f), target);
    EXPECT_EQ(Vector3::LerpUnclamped(origin, target, 2.0f), target * 2.0f);
    EXPECT_EQ(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, 4.0f, -1.0f}), (Vector3{1.0f, 4.0f, -2.0f}));
    EXPECT_EQ(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, 4.0f, -1.0f}), (Vector3{3.0f, 5.0f, -1.0f}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 3.0f}), 5.0f);
}

TEST(Vector3, SmoothDampApproachesWithoutPassingTheTarget) {
    const Vector3 target{4.0f, -2.0f, 7.0f};
    Vector3 position{-3.0f, 1.0f, 0.0f};
    Vector3 velocity;
    float distance = Vector3::Distance(position, target);
    // The loop covers 10 seconds at 60 steps per second, 40 times the smoothing time. SmoothDamp
    // keeps its progress in velocity, so the same variable has to be passed on each step.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
        const float now = Vector3::Distance(position, target);
        // A distance that never grows also rules out overshoot and swinging back. The small slack
        // absorbs rounding.
        ASSERT_LE(now, distance + 1e-5f) << "moved away at frame " << frame;
        distance = now;
    }
    EXPECT_LT(distance, 1e-3f);

    // Speed limited to 2 m/s: after one second at most about 2 m covered.
    position = Vector3::Zero();
    // The velocity left by the first run would otherwise carry over into this one.
    velocity = Vector3::Zero();
    for (int frame = 0; frame < 60; ++frame) {
        // This overload takes the speed limit before the time step, whereas the five-argument call
        // above ends with the time step. Sixty steps of 1/60 second at 2 m/s cover about 2 m.
        position = Vector3::SmoothDamp(position, {100.0f, 0.0f, 0.0f}, velocity, 0.1f, 2.0f, 1.0f / 60.0f);
    }
    EXPECT_LE(position.Magnitude(), 2.1f);

    Vector2 v2;
    // A single step of 10 seconds is 100 times the smoothing time. It must land close to the
    // target without passing it, however coarse the step.
    const Vector2 landed = Vector2::SmoothDamp({0.0f, 0.0f}, {1.0f, 0.0f}, v2, 0.1f, 10.0f);
    EXPECT_GT(landed.x, 0.99f);
    EXPECT_LE(landed.x, 1.0f);
}

}  // namespace
