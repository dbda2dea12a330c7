// AnimationCurve: key ordering, Hermite evaluation, wrap modes and the content reader.
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"

namespace {
// Keeps keys in time order and evaluates between two neighbours with a cubic Hermite curve whose
// tangents are slopes in value per unit of time. The constructor, AddKey and FromJson each
// maintain that order, which the segment search and the wrapping rely on. Times outside the keys
// are first mapped back into their range by the wrap modes. SmoothTangents derives a slope from a
// key's neighbours, so it must run once the key is in its sorted place.
bool FiniteKey(const Keyframe& k) { return std::isfinite(k.time) && std::isfinite(k.value); }
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

// Non-finite keys go first because a NaN time would break the ordering the sort needs. Keys with
// equal times are kept, in the order given.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    std::erase_if(keys, [](const Keyframe& k) { return !FiniteKey(k); });
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys_ = std::move(keys);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below, so one key holding the end value stands for the
    // whole curve.
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}});
}

// Zero slope at both ends gives the slow start and stop: a quarter of the way from 0 to 1 the
// value is about 0.156.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, value, 0, 0}});
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

// Needs at least one key. With keys from 1 to 3, time 3.5 becomes 1.5 in Loop mode and 2.5 in
// ping-pong. A span of 0 is clamped, as there is no length to wrap by.
float AnimationCurve::WrapTime(float time) const {
    const float first = keys_.front().time, last = keys_.back().time, span = last - first;
    if (time < first) {
        if (preWrapMode == CurveWrapMode::Clamp || span <= 0) return first;
        return first + (preWrapMode == CurveWrapMode::Loop ? Mathf::Repeat(time - first, span)
                                                           : Mathf::PingPong(time - first, span));
    }
    if (time > last) {
        if (postWrapMode == CurveWrapMode::Clamp || span <= 0) return last;
        return first + (postWrapMode == CurveWrapMode::Loop ? Mathf::Repeat(time - first, span)
                                                            : Mathf::PingPong(time - first, span));
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    const size_t n = keys_.size();
    if (n == 0) return 0.0f;
    const Keyframe* k = keys_.data();
    if (!(time >= k[0].time && time <= k[n - 1].time)) {  // outside, or not a number
        if (std::isnan(time)) return k[0].value;
        // An infinite time cannot be wrapped, so it takes the nearest end value whatever the wrap
        // mode.
        if (std::isinf(time)) return time > 0 ? k[n - 1].value : k[0].value;
        time = WrapTime(time);
    }
    // The first key later than `time`; the segment runs from the key before it. Clips' curves
    // are short, where a scan beats a binary search.
    size_t next = 0;
    if (n <= 8) {
        while (next < n && !(time < k[next].time)) ++next;
    } else {
        next = static_cast<size_t>(
            std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& key) { return t < key.time; }) -
            keys_.begin());
    }
    if (next == 0) return k[0].value;
    // Reached at the exact time of the last key, since the search looks for a strictly later one.
    if (next == n) return k[n - 1].value;
    // When two keys share a time, the search passes both and the segment starts at the second, so
    // the value jumps there: with (1, 5) and (1, 9), time 1 gives 9.
    const Keyframe& a = k[next - 1];
    const Keyframe& b = k[next];
    const float dt = b.time - a.time;
    if (!(dt > 0.0f)) return b.value;
    // An infinite tangent makes a step: the earlier value holds until the next key's time.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // The tangents are scaled by dt because s runs from 0 to 1 over the segment. From (0, 0) to
    // (2, 6) with slope 3 at both ends, s = 0.5 gives 0.75 + 3 - 0.75 = 3, the straight line's
    // midpoint.
    return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

// Returns the new key's index, or -1 when the key is not finite or its time is taken; the existing
// key is then left unchanged. Indices of later keys move up by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    if (!FiniteKey(key)) return -1;
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

// Only the new key is smoothed, using the neighbours it has at that moment; their own tangents
// stay as they were. A key appended at the end therefore gets slope 0 and keeps it when more keys
// follow.
int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey(Keyframe{time, value, 0, 0});
    if (index >= 0) SmoothTangents(index);
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < Length()) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= Length()) return;
    Keyframe& k = keys_[static_cast<size_t>(index)];
    float slope = 0.0f;
    // The first and last keys stay flat. An inner key takes the slope between its neighbours,
    // whatever its own value: (0, 0) and (2, 6) around it give 3.
    if (index > 0 && index + 1 < Length()) {
        const Keyframe& before = keys_[static_cast<size_t>(index - 1)];
        const Keyframe& after = keys_[static_cast<size_t>(index + 1)];
        const float dt = after.time - before.time;
        if (dt > 0.0f) slope = (after.value - before.value) / dt;
    }
    k.inTangent = k.outTangent = slope;
}

// Accepts a bare key list or an object with "keys" and optional wrap modes. It builds into a local
// curve, so `out` is untouched on failure. An empty list succeeds and gives a curve without keys.
bool AnimationCurve::FromJson(const Json& j, AnimationCurve& out, std::string& error) {
    const Json* keys = &j;
    AnimationCurve curve;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            error = "a curve needs \"keys\"";
            return false;
        }
        keys = &*it;
        LoadContext none;
        for (auto [name, mode] :
             {std::pair{"preWrapMode", &curve.preWrapMode}, std::pair{"postWrapMode", &curve.postWrapMode}}) {
            auto w = j.find(name);
            if (w == j.end()) continue;
            if (!FieldCodec<CurveWrapMode>::Read(*w, *mode, none, error)) {
                error = std::string(name) + ": " + error;
                return false;
            }
        }
    }
    if (!keys->is_array()) {
        error = "curve keys must be a list";
        return false;
    }
    std::vector<Keyframe> read;
    std::vector<bool> smooth;
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        Keyframe key;
        bool autoTangents = false;
        // Three numbers are refused, since a lone tangent would not say which side it belongs to.
        if (k.is_array() && (k.size() == 2 || k.size() == 4)) {
            float v[4] = {0, 0, 0, 0};
            if (!content_detail::ReadFloats(k, v, static_cast<int>(k.size()), error)) {
                error = "key " + std::to_string(i) + ": " + error;
                return false;
            }
            key = {v[0], v[1], v[2], v[3]};
            autoTangents = k.size() == 2;
        } else if (k.is_object() && k.contains("time") && k.contains("value")) {
            LoadContext none;
            if (!FieldCodec<Keyframe>::Read(k, key, none, error)) {
                error = "key " + std::to_string(i) + ": " + error;
                return false;
            }
            // Giving just one tangent counts as setting them by hand, so neither is smoothed.
            autoTangents = !k.contains("inTangent") && !k.contains("outTangent");
        } else {
            error = "key " + std::to_string(i) +
                    " must be [time, value], [time, value, in, out] or an object with time and value";
            return false;
        }
        read.push_back(key);
        smooth.push_back(autoTangents);
    }
    // Sort with the smooth marks kept alongside, then give the marked keys their tangents.
    std::vector<size_t> order(read.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return read[a].time < read[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<bool> sortedSmooth;
    for (size_t i : order) {
        sorted.push_back(read[i]);
        sortedSmooth.push_back(smooth[i]);
    }
    curve.keys_ = std::move(sorted);
    // Has to wait for the sorted order, as each slope depends on the neighbours: keys [0, 0], [1,
    // 1], [2, 4] give the middle one slope 2. Slopes read only times and values, so smoothing one
    // key does not affect the next.
    for (int i = 0; i < curve.Length(); ++i)
        if (sortedSmooth[static_cast<size_t>(i)]) curve.SmoothTangents(i);
    out = std::move(curve);
    return true;
}
