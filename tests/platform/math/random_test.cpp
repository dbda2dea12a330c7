// Random: range rules, scripted playback, seeding, source lifetime and thread safety.
#include "platform/math/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <vector>

#include "tests/platform/math/math_expect.h"

namespace {

// Returns the same 32 bits every time: pins the mapping at the ends of the ranges.
class FixedSource final : public IRandomSource {
public:
    explicit FixedSource(uint32_t value) : value_(value) {}
    uint32_t NextU32() override { return value_; }

private:
    uint32_t value_;
};

class RandomTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process, so each test starts from a known seed and does
    // not depend on which test ran before it.
    void SetUp() override { Random::InitState(1234); }
    void TearDown() override {
        // The built-in generator is put back before it is seeded. Sources local to a test body are
        // already destroyed when TearDown runs.
        Random::ResetSource();
        Random::InitState(1234);
    }
};

TEST_F(RandomTest, TutorialSeededDraws) {
    Random::InitState(42);
    // The three calls draw from one sequence, so the replay after reseeding must make them in the
    // same order to get equal values.
    const int a = Random::Range(0, 100);
    const float b = Random::Value();
    const Vector3 c = Random::OnUnitSphere();
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 100), a);
    EXPECT_EQ(Random::Value(), b);
    EXPECT_EQ(Random::OnUnitSphere(), c);
}

TEST_F(RandomTest, IntRangeExcludesItsUpperBound) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_TRUE(v >= -3 && v < 3) << v;
        seen.insert(v);
    }
    // Comparing the whole set proves that each of the six values turns up, besides none falling
    // outside the range.
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::Range(7, 8), 7);
    EXPECT_EQ(Random::Range(5, 5), 5) << "empty range gives min";
    EXPECT_EQ(Random::Range(5, 3), 5) << "reversed range gives min";

    // The largest 32-bit draw must map to max - 1, so it gives 9 for the range 0 to 10.
    FixedSource top(0xFFFFFFFFu);
    Random::SetSource(&top);
    EXPECT_EQ(Random::Range(0, 10), 9);
    // This span is 2^32 - 1, too large for an int, so the subtraction and the final offset need
    // wider or unsigned arithmetic.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1) << "the widest span neither overflows nor reaches max";
    FixedSource bottom(0);
    Random::SetSource(&bottom);
    EXPECT_EQ(Random::Range(-5, 10), -5);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
}

TEST_F(RandomTest, IntRangeIsUnbiased) {
    // A span of 3 does not divide 2^32; without rejection the low values would be favoured,
    // though only by 1 in 2^32, so check the coarse shape: every bucket near a third.
    int counts[3] = {};
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) ++counts[Random::Range(0, 3)];
    // Each bucket should hold 10000, with a tolerance of 1000. The standard deviation is about 82,
    // so a fair generator stays far inside it.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 30);
}

TEST_F(RandomTest, FloatRangesIncludeBothEnds) {
    FixedSource top(0xFFFFFFFFu);
    Random::SetSource(&top);
    // Unlike the int ranges, the unit value includes its upper end: the largest draw gives exactly
    // 1.
    EXPECT_EQ(Random::Value(), 1.0f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
    // Computing min + (max - min) * 1 in floats can miss max by a rounding step, hence the exact
    // check of the end value.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f) << "rounding never lands past max";
    // A reversed float range still interpolates, 4 + (2 - 4) * 1 = 2, whereas a reversed int range
    // gives min.
    EXPECT_EQ(Random::Range(4.0f, 2.0f), 2.0f);
    FixedSource bottom(0);
    Random::SetSource(&bottom);
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 2.0f);
    Random::ResetSource();
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-1.5f, 2.5f);
        ASSERT_TRUE(v >= -1.5f && v <= 2.5f) << v;
    }
}

TEST_F(RandomTest, ScriptedSourcePlaysBackUnitsAndInts) {
    // Units and ints are separate lists with their own positions. The float calls take 0.25, 1.0
    // and then 0.25 again, while the int calls take 7, 12 and -4.
    ScriptedRandom script({0.25f, 1.0f}, {7, 12, -4});
    Random::SetSource(&script);
    EXPECT_EQ(Random::Value(), 0.25f);
    EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);
    EXPECT_EQ(Random::Value(), 0.25f) << "the list repeats";
    EXPECT_EQ(Random::Range(0, 10), 7);
    EXPECT_EQ(Random::Range(0, 10), 9) << "12 is clamped below the exclusive bound";
    EXPECT_EQ(Random::Range(0, 10), 0) << "-4 is clamped up to min";
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range draws nothing";
    EXPECT_EQ(script.UnitsDrawn(), 3u);
    EXPECT_EQ(script.IntsDrawn(), 3u);

    // Without ints, int ranges map the units: 0 -> min, 1 -> max - 1.
    script.SetInts({});
    // A new list starts from its first entry. Over 0 to 10, 0.5 gives 5 and 0.999 gives 9.99, cut
    // to 9. A unit of 1 would reach the excluded 10 and is held at 9, and 1.7 and -3 are clamped
    // to the ends.
    script.SetUnits({0.0f, 0.5f, 0.999f, 1.0f, 1.7f, -3.0f});
    const int expected[] = {0, 5, 9, 9, 9, 0};
    for (int e : expected) EXPECT_EQ(Random::Range(0, 10), e);

    // A script without any values yields units of 0, so every range gives its min.
    ScriptedRandom empty;
    Random::SetSource(&empty);
    EXPECT_EQ(Random::Value(), 0.0f);
    EXPECT_EQ(Random::Range(4, 9), 4);
}

TEST_F(RandomTest, GeometryFromFixedDrawCounts) {
    for (int i = 0; i < 1000; ++i) {
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
    }
    // A script that repeats a corner value would spin a rejection sampler forever.
    ScriptedRandom corner({1.0f});
    Random::SetSource(&corner);
    // Three units of 1 form a corner that lies outside the sphere, yet the result is on its
    // surface after exactly three draws. A fixed number of draws keeps scripted sequences
    // predictable.
    EXPECT_NEAR(Random::InsideUnitSphere().Magnitude(), 1.0f, 1e-5f);
    EXPECT_EQ(corner.UnitsDrawn(), 3u);
    EXPECT_TRUE(Near(Random::OnUnitSphere(), {0, 0, 1}, 1e-5f));
    ScriptedRandom centre({0.0f, 0.0f});
    Random::SetSource(&centre);
    EXPECT_EQ(Random::InsideUnitCircle(), Vector2::Zero());
}

TEST_F(RandomTest, StateSavesAndResumesTheSequence) {
    Random::InitState(99);
    // One value is dropped so that the saved state lies in the middle of the sequence and differs
    // from a freshly seeded one.
    Random::Value();
    const XoshiroSource::State saved = Random::GetState();
    const float next[3] = {Random::Value(), Random::Value(), Random::Value()};
    // Another seed disturbs the generator, so the values can match only if SetState really
    // restores it.
    Random::InitState(5);
    Random::SetState(saved);
    for (float v : next) EXPECT_EQ(Random::Value(), v);

    Random::InitState(99);
    const float first = Random::Value();
    Random::InitState(100);
    EXPECT_NE(Random::Value(), first) << "neighbouring seeds start differently";

    // An all-zero state is a fixed point of xoshiro: it would produce zeros for ever. Combining
    // three outputs with OR tests that at least one is not zero.
    XoshiroSource zero;
    zero.SetState({});
    EXPECT_NE(zero.NextU32() | zero.NextU32() | zero.NextU32(), 0u) << "the all-zero state is refused";
}

TEST_F(RandomTest, XoshiroKnownAnswers) {
    XoshiroSource source;
    source.SetState({{1, 2, 3, 4}});
    // The first output comes from the second state word: 2 * 5 = 10, rotated left by 7 is 1280,
    // times 9 is 11520. The update then turns that word into 2 ^ (3 ^ 1) = 0, so the second output
    // is 0.
    const uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u, 2031721883u};
    for (uint32_t e : expected) EXPECT_EQ(source.NextU32(), e);
}

TEST_F(RandomTest, DestroyedSourceUninstallsItself) {
    {
        ScriptedRandom script({0.5f});
        // The script is still installed when its scope ends, so its destructor must remove it.
        // Otherwise the next draw would call a dead object.
        Random::SetSource(&script);
        EXPECT_EQ(Random::Value(), 0.5f);
    }
    Random::InitState(8);
    // A separate generator with the same seed must give the same int. The wide range makes a
    // chance match very unlikely.
    XoshiroSource reference(8);
    EXPECT_EQ(Random::Range(0, 1 << 30), reference.NextInt(0, 1 << 30)) << "back on the default generator";

    ScriptedRandom script({0.5f});
    Random::SetSource(&script);
    {
        ScriptedRandom other({0.75f});  // never installed: its death must not touch the current source
    }
    EXPECT_EQ(Random::Value(), 0.5f);
}

TEST_F(RandomTest, DrawsFromManyThreads) {
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector is sized before any thread starts,
    // so the counters need no lock. They are read after the joins.
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&bad, t] {
            for (int i = 0; i < 5000; ++i) {
                // Which thread gets which value depends on scheduling, so only the ranges are
                // checked and not the sequence.
                const int v = Random::Range(0, 10);
                const float f = Random::Range(1.0f, 2.0f);
                if (v < 0 || v >= 10 || f < 1.0f || f > 2.0f) ++bad[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : bad) EXPECT_EQ(count, 0);
}

}  // namespace
