// ToolsVk: small calculations shared across the game: radar positions, the minutes-and-seconds
// clock text and the talent multiplier.
#pragma once

#include <string>

#include "platform/math/vector3.h"

class Transform;

class ToolsVk {
public:
    ToolsVk() = delete;

    // `position` in the origin's horizontal frame: x along its right axis, y along its forward
    // axis (metres), z = 0. Height does not enter. A null origin gives zero (with a log line).
    static Vector3 GetRelativeV2(const Transform* origin, const Vector3& position);
    // Whole seconds as "MM:SS" (minutes grow past two digits: 3725 -> "62:05"); a negative
    // count reads as 0.
    static std::string NumToTime(int num);
    // index * fristAdd * add^(addNum - 1) computed step by step in single precision; `index`
    // unchanged when addNum is 0 or less.
    static float TalentAddition(float index, float fristAdd, float add, int addNum);
};
