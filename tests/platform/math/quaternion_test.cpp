// Quaternion: the Euler and composition conventions, Euler read-back (including gimbal lock),
// and the look, from-to, angle and interpolation helpers.
#include "platform/math/quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/xoshiro_source.h"
#include "tests/platform/math/math_expect.h"

namespace {

// Short axis names for the tables below: forward is +z, right is +x and up is +y.
const Vector3 F = Vector3::Forward();
const Vector3 B = Vector3::Back();
const Vector3 R = Vector3::Right();
const Vector3 L = Vector3::Left();
const Vector3 U = Vector3::Up();
const Vector3 D = Vector3::Down();

TEST(Quaternion, EulerConventions) {
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    // Positive yaw turns forward to the right, positive pitch tips forward down, and positive roll
    // lifts right to up. For {30, 90, 0}, the pitch takes forward to (0, -0.5, 0.866), then the
    // yaw swings the z part onto x, giving (0.866, -0.5, 0).
    const Case cases[] = {
        {{0, 90, 0}, F, R},
        {{90, 0, 0}, F, D},
        {{0, 0, 90}, R, U},
        {{0, -90, 0}, F, L},
        {{-90, 0, 0}, F, U},
        {{0, 180, 0}, F, B},
        {{0, 90, 0}, R, B},
        {{0, 0, 90}, U, L},
        {{90, 90, 0}, F, D},  // pitch first (down), then the yaw leaves it pointing down
        {{30, 90, 0}, F, {0.8660254f, -0.5f, 0.0f}},
        {{0, 90, 90}, R, U},  // roll first (right -> up), then the yaw leaves up alone
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << "Euler" << c.euler << " * " << c.in;
    }
    // The product spells out the order of Euler: yaw * pitch * roll, so roll about forward acts
    // first, then pitch about right, then yaw about up. All three use the fixed world axes.
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(20, 30, 40),
                     Quaternion::AngleAxis(30, U) * Quaternion::AngleAxis(20, R) * Quaternion::AngleAxis(40, F)));
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    EXPECT_TRUE(Near((yaw * pitch) * F, D));  // pitch first: down, yaw keeps it down
    EXPECT_TRUE(Near((pitch * yaw) * F, R));  // yaw first: right, pitch keeps it right
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // A product must rotate a vector exactly as its factors do when applied one after the other.
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
    EXPECT_EQ(Quaternion::Identity() * v, v);
    EXPECT_EQ(Quaternion{} * v, v) << "a default quaternion is the identity";
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Angles outside one turn wrap: -10 reads back as 350 and 720.5 as 0.5. Pitches such as 80 and
    // 300, within a quarter turn of level, keep all three angles unchanged.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
        {{80, 170, 350}, {80, 170, 350}},
        {{300, 45, 10}, {300, 45, 10}},
        // Gimbal lock: the pitch survives exactly and yaw reads back unchanged when roll is 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 200, 0}, {270, 200, 0}},
        {{270, 30, 0}, {270, 30, 0}},
        // ... and with roll, yaw takes the combined turn (y - z looking down, y + z looking up).
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_TRUE(Near(e, c.out, 2e-3f)) << "Euler" << c.in << " read back as " << e;
    }
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotation) {
    // The fixed seed makes a failure repeatable.
    XoshiroSource random(7);
    for (int i = 0; i < 2000; ++i) {
        // Each angle is spread over -360 to 360: a unit of 0 gives -360 and 0.5 gives 0. Braced
        // initialisers run left to right, so x, y and z take their draws in that order.
        const Vector3 in{random.NextUnit() * 720.0f - 360.0f, random.NextUnit() * 720.0f - 360.0f,
                         random.NextUnit() * 720.0f - 360.0f};
        const Quaternion q = Quaternion::Euler(in);
        const Vector3 e = q.EulerAngles();
        // The range is half open, so a full turn must be reported as 0 and not as 360, even after
        // rounding.
        for (float angle : {e.x, e.y, e.z}) ASSERT_TRUE(angle >= 0.0f && angle < 360.0f) << e;
        // The angles themselves are not compared with the input, because several Euler triples
        // describe one rotation. Rebuilding the quaternion compares what matters.
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 5e-3f)) << in << " -> " << e;
    }
    // Half a turn of pitch reads back as yaw and roll of 180 with no pitch.
    EXPECT_TRUE(Near(Quaternion::Euler(180, 0, 0).EulerAngles(), {0, 180, 180}, 1e-3f));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    // Starting at -1, a value ToAngleAxis should not produce, shows that the output was really
    // written.
    float angle = -1.0f;
    Vector3 axis;
    // The axis has length 3 on purpose: its length must not affect the angle, and it reads back as
    // a unit vector.
    Quaternion::AngleAxis(90.0f, U * 3.0f).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, U));
    // The angle reads back without a sign, so -90 about up becomes 90 about down, which is the
    // same rotation.
    Quaternion::AngleAxis(-90.0f, U).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90.0f, 1e-4f);
    EXPECT_TRUE(Near(axis, D));
    // The identity has no axis of its own. It reports angle 0 with right as the axis, so callers
    // still get a unit vector.
    Quaternion::Identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, R);
    // A zero axis cannot be normalised, so no rotation is made whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(30.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_TRUE(Near(Quaternion::AngleAxis(90.0f, R) * F, D)) << "same sense as Euler pitch";
}

TEST(Quaternion, LookRotation) {
    // A zero direction has nothing to look at and gives the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    EXPECT_EQ(Quaternion::LookRotation(F), Quaternion::Identity());
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(R), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation({1, 0, 1}), Quaternion::Euler(0, 45, 0)));
    // The second argument sets where up should point. Looking forward with up towards the right
    // needs a roll of -90, since +90 would take up to the left.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(F, R), Quaternion::Euler(0, 0, -90))) << "up rolled to the right";
    // Looking straight along up: falls back to the shortest turn from forward.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(D), Quaternion::Euler(90, 0, 0)));
    // Straight back is not parallel to up, so it is an ordinary yaw and up is preserved.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(B), Quaternion::Euler(0, 180, 0)));

    XoshiroSource random(11);
    for (int i = 0; i < 200; ++i) {
        // The components run from -0.5 to 0.5, so the direction is not of unit length and
        // LookRotation has to cope with that.
        const Vector3 f{random.NextUnit() - 0.5f, random.NextUnit() - 0.5f, random.NextUnit() - 0.5f};
        const Quaternion q = Quaternion::LookRotation(f);
        // Together the three checks fix the rotation: forward lies on the direction, up is not
        // upside down, and right stays horizontal.
        ASSERT_TRUE(Near(q * F, f.Normalized(), 1e-4f)) << f;
        ASSERT_GE(Vector3::Dot(q * U, U), 0.0f) << "up stays on the upper side for " << f;
        ASSERT_NEAR(Vector3::Dot(q * R, U), 0.0f, 1e-4f) << "no roll for " << f;
    }
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Length must not matter, as in U * 5 to D. The opposite pairs are the hard cases: their cross
    // product is zero, so it cannot supply a rotation axis.
    const Case cases[] = {
        {F, R}, {F, {1, 2, 3}}, {U * 5.0f, D}, {F, B}, {R, L}, {F, F}, {{0.2f, -0.4f, 1}, {-0.2f, 0.4f, -1}}};
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::FromToRotation(c.from, c.to) * c.from.Normalized(), c.to.Normalized(), 1e-4f))
            << c.from << " -> " << c.to;
    }
    // Any half turn about a horizontal or vertical axis perpendicular to forward would take it to
    // back. This pins the choice to the one that leaves up in place.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(F, B) * U, U)) << "turning around is a yaw, not a flip";
    // A zero vector on either side has no direction, so both cases give the identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), F), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation(F, Vector3::Zero()), Quaternion::Identity());
}

TEST(Quaternion, AngleInverseAndEquality) {
    const Quaternion q = Quaternion::Euler(20, 75, -30);
    const Quaternion minusQ{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The angle is the shortest one between the rotations, so a yaw of 270 is 90 away from the
    // identity.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    // The dot product of q and -q is -1, so its sign has to be ignored to get 0 instead of 360.
    EXPECT_NEAR(Quaternion::Angle(q, minusQ), 0.0f, 1e-3f);
    // The cosine of half of 0.01 degrees is about 1 - 3.8e-9, which rounds to 1 in a float. An
    // angle taken from that cosine alone would come out as 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, U)), 0.01f, 1e-4f)
        << "small angles keep their digits";
    EXPECT_TRUE(q == minusQ) << "q and -q are the same rotation";
    EXPECT_FALSE(q == Quaternion::Identity());
    EXPECT_TRUE(SameRotation(q * q.Inverse(), Quaternion::Identity()));
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::Identity()));
    EXPECT_TRUE(Near(q.Inverse() * (q * Vector3{1, 2, 3}), {1, 2, 3}, 1e-5f));
    // A quaternion of all zeros has no length to divide by, so both Inverse and Normalized return
    // the identity.
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Inverse(), Quaternion::Identity());
    EXPECT_EQ((Quaternion{0, 0, 0, 0}).Normalized(), Quaternion::Identity());
    EXPECT_TRUE(SameRotation((Quaternion{0, 0, 0, 3}).Normalized(), Quaternion::Identity()));
}

TEST(Quaternion, InterpolationClampsAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    // Without the clamp, t = 2 carries on at the same rate and turns 90 degrees into 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // The dot product of a and minusB is negative. Without flipping one sign the blend would take
    // the 270 degree way round, and its midpoint would be a yaw of -135 instead of 45.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // At the midpoint a normalised linear blend meets Slerp by symmetry, so the two can share an
    // expected value here. They differ at other fractions.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
    // Nearly equal rotations take the linear path instead of dividing by sin(~0).
    const Quaternion c = Quaternion::AngleAxis(0.001f, U);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::AngleAxis(0.0005f, U), 1e-4f));
    // Slerp keeps an even angular speed: a quarter of the way is a quarter of the angle.
    const Quaternion far = Quaternion::Euler(0, 160, 0);
    // A quarter of 160 is 40. A normalised linear blend would reach only about 34.5 here, so this
    // tells the two methods apart.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, far, 0.25f)), 40.0f, 1e-2f);

    // The step is a limit in degrees: 30 of the 90 are covered here, and a step of 200 below stops
    // at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 200.0f), b));
    // The angle between equal rotations is 0, so the step must not be divided by it.
    EXPECT_EQ(Quaternion::RotateTowards(b, b, 5.0f), b);
}

}  // namespace
