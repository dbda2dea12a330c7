// Mathf: rounding, guarded conversion, angle wrapping and the damped helpers.
#include "platform/math/mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Runs Mathf's scalar helpers over tables of inputs chosen at the edges: exact halves, the limits
// of int, NaN, zero lengths and angles half a turn apart. The SmoothDamp tests play many frames in
// a row, feeding each result and the velocity, which the call updates, into the next call. Angle
// results are checked as returned, and some lie at or past 360.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Mathf, RoundGoesToEvenOnExactHalves) {
    struct Case {
        float in;
        float out;
    };
    // 2.5 and 3.5 go to the even neighbours 2 and 4, while the floats just beside 2.5 round
    // normally. 8388609 is 2^23 + 1, where floats are 1 apart: adding 0.5 and flooring would give
    // 8388610.
    const Case cases[] = {
        {2.5f, 2.0f},   {3.5f, 4.0f},       {0.5f, 0.0f},       {1.5f, 2.0f},   {-2.5f, -2.0f},
        {-1.5f, -2.0f}, {2.4999998f, 2.0f}, {2.5000002f, 3.0f}, {-2.6f, -3.0f}, {8388609.0f, 8388609.0f}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(-0.5f), 0.0f);
    // -0 equals 0, so the comparison above cannot see the sign.
    EXPECT_TRUE(std::signbit(Mathf::Round(-0.5f))) << "-0.5 rounds to -0";
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
}

TEST(Mathf, FloatToIntConversionsAreGuarded) {
    struct Case {
        float in;
        int trunc;
        int floor;
        int ceil;
    };
    // NaN gives 0 and values out of range stop at INT_MIN or INT_MAX, where a plain cast would be
    // undefined behaviour. 2147483648 is 2^31, one more than INT_MAX, but -2147483648 fits. The
    // last three rows tell the functions apart: -1.9 truncates to -1, floors to -2 and has ceiling
    // -1.
    const Case cases[] = {
        {kNaN, 0, 0, 0},
        {1e20f, INT_MAX, INT_MAX, INT_MAX},
        {-1e20f, INT_MIN, INT_MIN, INT_MIN},
        {Mathf::Infinity, INT_MAX, INT_MAX, INT_MAX},
        {-Mathf::Infinity, INT_MIN, INT_MIN, INT_MIN},
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {1.9f, 1, 1, 2},
        {-1.9f, -1, -2, -1},
        {-0.5f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
    EXPECT_EQ(Mathf::RoundToInt(kNaN), 0);
}

TEST(Mathf, DeltaAngleIsShortestSignedInHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float delta;
    };
    // The result lies above -180 and up to 180, so both half turns give +180. From 10 to 350 is
    // 340, more than half a turn, and becomes 340 - 360 = -20.
    const Case cases[] = {{0, 180, 180},  {0, -180, 180}, {180, 0, 180}, {10, 350, -20}, {350, 10, 20},
                          {0, 540, 180},  {0, -190, 170}, {0, 720, 0},   {-45, 45, 90},  {0, 179, 179},
                          {0, 181, -179}, {720, 0, 0},    {0, -0.0f, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f) << c.current << " -> " << c.target;
}

TEST(Mathf, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps up into the range, where fmod would give -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f) << "zero length is a safe 0, not NaN";
    EXPECT_EQ(Mathf::Repeat(5.0f, -2.0f), 0.0f);
    EXPECT_EQ(Mathf::Repeat(5.0f, kNaN), 0.0f);
    // 360 - 1e-8 has no float of its own and becomes 360, so a caller can get the length itself
    // back and must not use the result as an index unchecked.
    const float tiny = Mathf::Repeat(-1e-8f, 360.0f);  // rounds to the top of the range
    EXPECT_TRUE(tiny >= 0.0f && tiny <= 360.0f);
    // With length 2 the pattern repeats every 4: 3 is on the way back, 4 - 3 = 1, and 5 has
    // started again at 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(Mathf, AngleHelpersGoTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    // 350 plus half of the +20 turn is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f) << "t clamps at 1";
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The 30 degree step exceeds the 20 left, so the target is returned as given, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f) << "lands exactly on the target";
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
}

TEST(Mathf, LerpClampAndMoveTowards) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // (9 - 2) / (4 - 2) = 3.5 is clamped to 1.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f) << "empty range reads 0, not NaN";
    EXPECT_EQ(Mathf::Clamp(5.0f, 3.0f, 1.0f), 3.0f) << "min wins when the bounds cross";
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 30.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
}

TEST(Mathf, SignAndApproximately) {
    // Zero of either sign counts as positive, so Sign never returns 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f)) << "tolerance scales with magnitude";
    // Near zero the allowed difference is tiny: the smallest positive float passes, but 1e-30 does
    // not.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// Runs SmoothDamp at 60 Hz and checks it converges from below without passing the target.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start;
        float target;
        float smoothTime;
    };
    // Includes a falling case and a smooth time of 0, which must not turn into a division by zero.
    const Case cases[] = {{0.0f, 10.0f, 0.3f}, {10.0f, -5.0f, 0.1f}, {0.0f, 1.0f, 0.0f}, {3.0f, 4.0f, 2.0f}};
    for (const Case& c : cases) {
        float value = c.start;
        float velocity = 0.0f;
        // Multiplying by the direction lets the same two checks serve rising and falling cases:
        // from 10 to -5 it is -1, which turns a falling value into progress.
        const float direction = Mathf::Sign(c.target - c.start);
        float previous = value;
        // 1200 frames are 20 seconds, ten times the longest smooth time, which leaves room to
        // converge.
        for (int frame = 0; frame < 60 * 20; ++frame) {
            value = Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, 1.0f / 60.0f);
            ASSERT_GE((value - previous) * direction, 0.0f) << "moved backwards at frame " << frame;
            ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at frame " << frame;
            ASSERT_TRUE(std::isfinite(velocity));
            previous = value;
        }
        EXPECT_NEAR(value, c.target, 1e-3f) << c.start << " -> " << c.target;
    }
}

TEST(Mathf, SmoothDampEdgeCases) {
    float velocity = 0.0f;
    // One huge step gets close to the target without flying past it.
    const float landed = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, 10.0f);
    // A 10 second step is over 30 times the smooth time, so the value should be all but there, and
    // never beyond.
    EXPECT_LE(landed, 10.0f);
    EXPECT_GT(landed, 9.9f);
    EXPECT_TRUE(std::isfinite(velocity));

    // A zero time step changes nothing and never divides by it.
    velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    // A nonzero velocity shows that it is kept as it was, not reset.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);

    // Speed limit: 1 unit per second can cover at most about 1 unit in 1 second.
    velocity = 0.0f;
    float value = 0.0f;
    // 60 steps of 1/60 add up to one second at a limit of 1 unit per second. The upper bound
    // leaves a little slack, and the lower one shows that the limit does not stall the movement.
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_LE(value, 1.05f);
    EXPECT_GT(value, 0.5f);

    // The angle form goes through 360 rather than back through 180.
    velocity = 0.0f;
    float angle = 350.0f;
    for (int frame = 0; frame < 600; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
    // The short way from 350 to 10 is +20, so the value settles at 370, the same direction as 10.
    EXPECT_NEAR(angle, 370.0f, 1e-3f);
}

}  // namespace
