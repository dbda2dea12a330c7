// ScriptedRandom: a random source for tests that plays back chosen values.
//
//   ScriptedRandom script({0.25f, 1.0f}, {7});
//   Random::SetSource(&script);
//   Random::Value();        // 0.25   (next unit value)
//   Random::Range(2.f, 4.f) // 4      (min + (max - min) * next unit value)
//   Random::Range(0, 10);   // 7      (next int, clamped into [0, 10) -> 7)
//
// Units feed Value, the float Range and the geometric helpers (OnUnitSphere takes 2, InsideUnit-
// Sphere 3, InsideUnitCircle 2), clamped to [0, 1]. Ints feed the int Range and are clamped into
// [min, max), so a script can never break the exclusive upper bound. With no ints scripted, the
// int Range maps the next unit onto the range (0 -> min, 1 -> max - 1). Each list repeats from
// its start when used up; an empty list reads 0 (units) or min (ints). NextU32 maps the next
// unit onto [0, 2^32 - 1]. Destroying the script uninstalls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/random_source.h"

class ScriptedRandom final : public IRandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<float> units, std::vector<int> ints = {});

    void SetUnits(std::vector<float> units);
    void SetInts(std::vector<int> ints);

    uint32_t NextU32() override;
    float NextUnit() override;
    int NextInt(int minInclusive, int maxExclusive) override;

    // How many values have been taken from each list so far.
    size_t UnitsDrawn() const { return unitsDrawn_; }
    size_t IntsDrawn() const { return intsDrawn_; }

private:
    std::vector<float> units_;
    std::vector<int> ints_;
    size_t unitsDrawn_ = 0;
    size_t intsDrawn_ = 0;
};
