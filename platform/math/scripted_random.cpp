// Playback for ScriptedRandom: cycling lists, clamped into the caller's range.
#include "platform/math/scripted_random.h"

#include <cmath>
#include <utility>

#include "platform/math/mathf.h"

// Plays back two scripted lists, each with its own running counter taken modulo the list's size.
// Every unit read goes through NextUnit, so NextU32 and the fallback in NextInt advance the same
// counter. Replacing a list restarts only that list's counter.
ScriptedRandom::ScriptedRandom(std::vector<float> units, std::vector<int> ints)
    : units_(std::move(units)), ints_(std::move(ints)) {}

void ScriptedRandom::SetUnits(std::vector<float> units) {
    units_ = std::move(units);
    unitsDrawn_ = 0;
}

void ScriptedRandom::SetInts(std::vector<int> ints) {
    ints_ = std::move(ints);
    intsDrawn_ = 0;
}

float ScriptedRandom::NextUnit() {
    if (units_.empty()) return 0.0f;
    const float v = units_[unitsDrawn_++ % units_.size()];
    // NaN is the one value unequal to itself; it reads as 0 so the integer conversions built on
    // this get a finite number.
    return v != v ? 0.0f : Mathf::Clamp01(v);
}

uint32_t ScriptedRandom::NextU32() {
    return static_cast<uint32_t>(std::llround(static_cast<double>(NextUnit()) * 4294967295.0));
}

int ScriptedRandom::NextInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Held in 64 bits because the span of a full int range overflows an int.
    const int64_t last = static_cast<int64_t>(maxExclusive) - 1;
    if (ints_.empty()) {
        if (units_.empty()) return minInclusive;
        const double span = static_cast<double>(last - minInclusive + 1);
        const int64_t offset = static_cast<int64_t>(std::floor(static_cast<double>(NextUnit()) * span));
        const int64_t value = minInclusive + offset;
        // A unit of 1 lands one past the end: for [0, 10) the offset is 10, cut to 9.
        return static_cast<int>(value > last ? last : value);
    }
    const int64_t v = ints_[intsDrawn_++ % ints_.size()];
    return static_cast<int>(v < minInclusive ? minInclusive : (v > last ? last : v));
}
