// AnimationCurve: a float over time given by keys (time, value, in and out tangents), read
// between keys as cubic Hermite segments and outside them by the wrap modes (clamp to the end
// key, loop over the key range, or ping-pong over it). An infinite tangent on either side of a
// segment makes it a step holding the earlier key's value. A plain value; usable on its own by
// game code on any thread, and as a content field:
//
//   { "keys": [ [0, 0], [0.5, 1, 0, 0], { "time": 1, "value": 0, "inTangent": -2, "outTangent": 0 } ],
//     "preWrapMode": "Clamp", "postWrapMode": "Loop" }
//
// A key written as [time, value] (or an object without tangents) gets smooth tangents: the
// slope between its neighbours, flat at the first and last key. A bare list is the keys alone.
#pragma once

#include <string>
#include <vector>

#include "platform/content/field_codec.h"

struct Keyframe {
    float time = 0.0f;  // seconds (or any unit the user picks)
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key, value units per time unit
    float outTangent = 0.0f;  // slope leaving the key

    template <class F>
    static void Reflect(F& f) {
        f.Field("time", &Keyframe::time);
        f.Field("value", &Keyframe::value);
        f.Field("inTangent", &Keyframe::inTangent);
        f.Field("outTangent", &Keyframe::outTangent);
    }
};

enum class CurveWrapMode { Clamp, Loop, PingPong };

SORTIE_ENUM_NAMES(CurveWrapMode, {"Clamp", CurveWrapMode::Clamp}, {"Loop", CurveWrapMode::Loop},
                  {"PingPong", CurveWrapMode::PingPong})

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order (sorted by time, stable for equal times: two keys at one time make a
    // jump); keys with a non-finite time or value are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); a single key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending flat.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // The value at `time`. 0 without keys; non-finite times read the nearer end key (NaN: the first).
    float Evaluate(float time) const;

    // Adds a key with smooth tangents; its index, or -1 when a key already has that time or the
    // input is not finite.
    int AddKey(float time, float value);
    // Adds a key with the tangents given; same results as above.
    int AddKey(const Keyframe& key);
    // An index out of range is ignored.
    void RemoveKey(int index);
    // Recomputes the tangents of one key as smooth (see the top of this file).
    void SmoothTangents(int index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    CurveWrapMode preWrapMode = CurveWrapMode::Clamp;   // before the first key
    CurveWrapMode postWrapMode = CurveWrapMode::Clamp;  // after the last key

    // Reads the content form above; false with `error` set when it is malformed.
    static bool FromJson(const Json& j, AnimationCurve& out, std::string& error);

private:
    float WrapTime(float time) const;
    std::vector<Keyframe> keys_;
};

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, LoadContext&, std::string& error) {
        return AnimationCurve::FromJson(j, out, error);
    }
    static void Copy(const AnimationCurve& s, AnimationCurve& d, const CopyContext&) { d = s; }
};
