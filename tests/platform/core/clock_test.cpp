// The frame clock: capped and scaled frame time, the smoothed frame time, fixed steps and the
// time since the active scene loaded.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/time.h"
#include "tests/support/test_world.h"

namespace {
// One frame as it goes in and the two frame times expected from it. Each row is run in a new
// world, so the running totals equal that single frame.
struct CapCase {
    float frame;
    float timeScale;
    float unscaled;  // expected unscaled frame time
    float scaled;    // expected scaled frame time
};

TEST(ClockTest, FrameTimeIsCappedBeforeScalingAndRealTimeIsNot) {
    const float cap = 1.0f / 3.0f;
    // The third row fixes the order: one second is capped to 1/3 and then halved to 1/6. Scaling
    // first would give 0.5, capped to 1/3. A scale of 0 stops scaled time alone, and a negative
    // frame counts as 0.
    for (const CapCase& c : {CapCase{0.1f, 1, 0.1f, 0.1f}, CapCase{1.0f, 1, cap, cap},
                             CapCase{1.0f, 0.5f, cap, cap / 2}, CapCase{0.2f, 0, 0.2f, 0}, CapCase{-1.0f, 1, 0, 0}}) {
        TestWorld t;
        Time::SetTimeScale(c.timeScale);
        t.StepWithRealTime(1, c.frame, 1.0);
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.timeScale);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.unscaled);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.scaled);
        EXPECT_NEAR(Time::TimeSinceStart(), c.scaled, 1e-6);
        EXPECT_NEAR(Time::UnscaledTime(), c.unscaled, 1e-6);
        // Real time is passed in separately as 1.0, and neither the cap nor the scale changes it.
        EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
    }
}

TEST(ClockTest, TimeScaleIsClampedToAUsableRange) {
    TestWorld t;
    // NaN needs its own row because both comparisons of an ordinary clamp are false for it, which
    // would let it through.
    for (auto [asked, kept] : {std::pair{-2.0f, 0.0f}, std::pair{NAN, 0.0f}, std::pair{1e9f, Time::kMaxTimeScale},
                               std::pair{INFINITY, Time::kMaxTimeScale}, std::pair{2.5f, 2.5f}}) {
        Time::SetTimeScale(asked);
        EXPECT_EQ(Time::TimeScale(), kept) << asked;
    }
}

TEST(ClockTest, SmoothedFrameTimeFollowsAJumpGradually) {
    TestWorld t;
    // Equal frames let the smoothed value settle, so the jump that follows starts from a known
    // 0.02.
    t.Step(10, 0.02f);
    EXPECT_FLOAT_EQ(Time::SmoothDeltaTime(), 0.02f);
    t.Step(1, 0.1f);
    float afterJump = Time::SmoothDeltaTime();
    EXPECT_GT(afterJump, 0.02f);
    EXPECT_LT(afterJump, 0.1f);
    // Sixty equal frames are enough for the old value to fade to within 0.0001 of the new one.
    t.Step(60, 0.1f);
    EXPECT_NEAR(Time::SmoothDeltaTime(), 0.1f, 1e-4f);
}

TEST(ClockTest, FixedTimeCountsStepsAndLevelTimeRestartsAtEachLoad) {
    TestWorld t;
    t.UseScenes({{"A", R"({"objects": []})"}, {"B", R"({"objects": []})"}});
    t.Step(10, 0.02f);
    EXPECT_NEAR(Time::FixedTime(), 0.2, 1e-5);
    t.LoadScene(1);  // one frame of 1/60 s, at whose end the scene switches
    // These frames stay below the 1/3 s cap, so they count in full.
    t.Step(5, 0.1f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.2 + 1.0 / 60 + 0.5, 1e-5);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.5, 1e-5);
    // The total is about 0.7167 s, which holds 35 whole steps; the rest, about 0.0167 s, waits for
    // a later frame. Unlike level time, fixed time is not reset by the load.
    EXPECT_NEAR(Time::FixedTime(), 0.70, 1e-5);  // 35 whole steps of 0.02 s
}

TEST(ClockTest, PhysicsStepsBeyondThePerFrameLimitAreDroppedNotCarriedOver) {
    struct Counter : Behaviour {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    TestWorld t;
    t.GetWorld().Time().fixedDeltaTime = 0.001f;
    auto* c = t.GetWorld().CreateObject("C")->AddComponent<Counter>();
    // The frame is just under the cap and would need about 300 steps of 0.001 s, far beyond the
    // limit of 64.
    t.Step(1, 0.3f);
    EXPECT_EQ(c->steps, 64);
    c->steps = 0;
    // Had the roughly 236 missing steps been carried over, this short frame would run 64 again and
    // not 1.
    t.Step(1, 0.001f);
    EXPECT_EQ(c->steps, 1);
}
}  // namespace
