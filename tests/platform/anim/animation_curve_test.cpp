// AnimationCurve: Hermite segments against hand-computed values, wrap modes, steps, keys and the
// content reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/anim/animation_curve.h"
#include "platform/content/component_registry.h"
#include "platform/content/instantiate.h"
#include "tests/support/test_world.h"

namespace {
// The tests check curves as pure values, then as content. Evaluation runs through one table of
// curve, time and expected result; key editing and JSON reading are checked through the returned
// index or error and the stored keys. The last test registers a small behaviour with a curve field
// and follows the curve through spawning and copying. Infinity serves twice: as an out tangent it
// makes a step, and as a time it reads the last key.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sample {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

AnimationCurve Wrapped(CurveWrapMode pre, CurveWrapMode post) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.preWrapMode = pre;
    c.postWrapMode = post;
    return c;
}

TEST(AnimationCurveTest, EvaluatesAgainstHandComputedValues) {
    // Keys are time, value, in tangent, out tangent. Ease at s = 0.25 is 3/16 - 2/64 = 0.15625;
    // the scaled one has s = (2.5 - 2) / 2 = 0.25, so 10 + 10 * 0.15625 = 11.5625. Tangents 1 and
    // -1 give 0.125 + 0.125 = 0.25 over 1 s and twice that over 2 s. Where two keys share a time,
    // the later one counts from that time on.
    const Sample samples[] = {
        {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 1.0f, 2.0f},
        {"linear quarter", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
        {"clamped before", AnimationCurve::Linear(0, 0, 2, 4), -1.0f, 0.0f},
        {"clamped after", AnimationCurve::Linear(0, 0, 2, 4), 3.0f, 4.0f},
        // Flat ends: h01(s) = 3s^2 - 2s^3.
        {"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease scaled", AnimationCurve::EaseInOut(2, 10, 4, 20), 2.5f, 11.5625f},
        // Tangents only: 0.125 m0 - 0.125 m1 with m = tangent * segment length.
        {"tangents", AnimationCurve({{0, 0, 0, 1}, {1, 0, -1, 0}}), 0.5f, 0.25f},
        {"tangents over 2 s", AnimationCurve({{0, 0, 0, 1}, {2, 0, -1, 0}}), 1.0f, 0.5f},
        {"step", AnimationCurve({{0, 3, 0, kInf}, {1, 7, 0, 0}}), 0.99f, 3.0f},
        {"step end", AnimationCurve({{0, 3, 0, kInf}, {1, 7, 0, 0}}), 1.0f, 7.0f},
        {"jump at equal times", AnimationCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}), 1.0f, 5.0f},
        {"before the jump", AnimationCurve({{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}}), 0.999f, 0.0f},
        {"unsorted keys", AnimationCurve({{1, 1, 1, 1}, {0, 0, 1, 1}}), 0.5f, 0.5f},
        {"constant", AnimationCurve::Constant(0, 1, 4), 0.3f, 4.0f},
        {"one key", AnimationCurve({{1, 9, 0, 0}}), -5.0f, 9.0f},
        {"no keys", AnimationCurve(), 1.0f, 0.0f},
        {"loop after", Wrapped(CurveWrapMode::Clamp, CurveWrapMode::Loop), 2.75f, 0.75f},
        {"loop before", Wrapped(CurveWrapMode::Loop, CurveWrapMode::Clamp), -0.25f, 0.75f},
        {"ping-pong after", Wrapped(CurveWrapMode::Clamp, CurveWrapMode::PingPong), 1.25f, 0.75f},
        {"ping-pong twice", Wrapped(CurveWrapMode::Clamp, CurveWrapMode::PingPong), 2.25f, 0.25f},
        {"ping-pong before", Wrapped(CurveWrapMode::PingPong, CurveWrapMode::Clamp), -0.25f, 0.25f},
        {"clamp keeps the end", Wrapped(CurveWrapMode::Loop, CurveWrapMode::Clamp), 5.0f, 1.0f},
        {"NaN reads the first key", Wrapped(CurveWrapMode::Loop, CurveWrapMode::Loop), std::nanf(""), 0.0f},
        {"infinity reads the last key", Wrapped(CurveWrapMode::Loop, CurveWrapMode::Loop), kInf, 1.0f},
    };
    for (const Sample& s : samples) EXPECT_NEAR(s.curve.Evaluate(s.time), s.expected, 1e-5f) << s.what;
}

TEST(AnimationCurveTest, AddKeyGivesSmoothTangentsAndRefusesDuplicates) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(1.0f, 0.0f), 0);
    // AddKey returns the index where the key lands in time order: 0 s goes before the key at 1 s,
    // and 0.5 s then goes between them at index 1.
    EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(c.AddKey(0.5f, 1.0f), 1);
    // A time already taken is refused and the old key keeps its value, so the curve still reads 1
    // at 0.5 s below.
    EXPECT_EQ(c.AddKey(0.5f, 2.0f), -1);
    EXPECT_EQ(c.AddKey(std::nanf(""), 2.0f), -1);
    ASSERT_EQ(c.Length(), 3);
    // A peak between equal neighbours is flat; the ends are flat: an eased rise and fall.
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 0.0f);
    // Halfway between two flat keys the ease is 3/4 - 2/8 = 0.5 of the rise from 0 to 1.
    EXPECT_NEAR(c.Evaluate(0.25f), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-6f);
    c.AddKey(2.0f, 2.0f);
    // The slope comes from the neighbours alone, (2 - 1) / (2 - 0.5) = 0.667; the key's own value
    // of 0 plays no part.
    c.SmoothTangents(2);  // the key at 1 s between (0.5, 1) and (2, 2)
    EXPECT_NEAR(c.Keys()[2].outTangent, (2.0f - 1.0f) / 1.5f, 1e-6f);
    // An index past the end is ignored, so all four keys remain.
    c.RemoveKey(7);
    EXPECT_EQ(c.Length(), 4);
}

TEST(AnimationCurveTest, ReadsTheContentFormsAndRejectsMalformedOnes) {
    AnimationCurve c;
    std::string error;
    // The object form, with keys as arrays given out of order. Reading sorts them, so Keys()[0] is
    // the key at 0 s with out tangent 4, although it is written second.
    ASSERT_TRUE(
        AnimationCurve::FromJson(Json::parse(R"({"keys": [[1, 2], [0, 0, 0, 4]], "postWrapMode": "Loop"})"), c, error))
        << error;
    EXPECT_EQ(c.Length(), 2);
    EXPECT_EQ(c.Keys()[0].outTangent, 4.0f);
    EXPECT_EQ(c.postWrapMode, CurveWrapMode::Loop);
    // The second form is a bare list of keys with named fields. It replaces what c held before,
    // and a tangent left out reads as 0.
    ASSERT_TRUE(AnimationCurve::FromJson(
        Json::parse(R"([{"time": 0, "value": 1}, {"time": 1, "value": 3, "inTangent": 2}])"), c, error));
    EXPECT_EQ(c.Keys()[1].inTangent, 2.0f);
    EXPECT_EQ(c.Keys()[1].outTangent, 0.0f);

    // In order: a key without a value, a key that is no key, an unknown wrap mode, an object
    // without "keys", a bare number, and a named key without a value.
    const char* bad[] = {R"({"keys": [[1]]})",
                         R"({"keys": ["x"]})",
                         R"({"keys": [[0, 1]], "preWrapMode": "Bounce"})",
                         R"({"frames": []})",
                         R"(3)",
                         R"({"keys": [{"time": 0}]})"};
    for (const char* text : bad) {
        // Cleared each time, so a message left by the previous text cannot satisfy the check for
        // this one.
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(Json::parse(text), c, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Game code keeps curves as content fields.
class Pulse : public Behaviour {
public:
    AnimationCurve ani;
};

TEST(AnimationCurveTest, IsAContentField) {
    TestWorld t;
    // Registration comes before the spawn, because the content refers to the type and its field by
    // these names.
    ComponentRegistry::Register<Pulse>("Pulse").Field("ani", &Pulse::ani);
    SceneObject* o = t.Spawn(R"({"name": "Icon", "components": [
        {"type": "Pulse", "ani": {"keys": [[0, 1], [0.5, 0.92], [1, 1]], "postWrapMode": "Loop"}}]})");
    ASSERT_TRUE(o);
    const AnimationCurve& c = o->GetComponent<Pulse>()->ani;
    // The loop brings 1.5 s back to 0.5 s, the key with 0.92, which shows that the wrap mode was
    // read along with the keys.
    EXPECT_NEAR(c.Evaluate(1.5f), 0.92f, 1e-6f);
    // Instantiate must carry the curve over to the copy, so both give the same value between keys.
    SceneObject* copy = Instantiate(o);
    EXPECT_NEAR(copy->GetComponent<Pulse>()->ani.Evaluate(0.25f), c.Evaluate(0.25f), 1e-7f);
    // The key has a time but no value. The log must name the field, so that a content author can
    // find the bad curve.
    t.Spawn(R"({"name": "Bad", "components": [{"type": "Pulse", "ani": {"keys": [[0]]}}]})");
    EXPECT_TRUE(t.Logs().Contains("ani"));
}
}  // namespace
