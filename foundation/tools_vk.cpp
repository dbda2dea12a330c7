// ToolsVk calculations.
#include "foundation/tools_vk.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/transform.h"

namespace {
Vector3 DirectionOrZero(const Vector3& v) {
    const float length = v.Magnitude();
    if (!(length > 0.00001f)) return Vector3::Zero();
    return v / length;
}
}  // namespace

Vector3 ToolsVk::GetRelativeV2(const Transform* origin, const Vector3& position) {
    if (!origin) {
        Log::Warning("ToolsVk.GetRelativeV2: no origin transform; returning zero");
        return Vector3::Zero();
    }
    const Vector3 r = DirectionOrZero(origin->Right());
    const Vector3 f = DirectionOrZero(origin->Forward());
    const Vector3 d = position - origin->Position();
    return Vector3{Vector3::Dot(d, r), Vector3::Dot(d, f), 0.0f};
}

std::string ToolsVk::NumToTime(int num) {
    if (num < 0) num = 0;
    const int minutes = num / 60;
    const int seconds = num % 60;
    std::string text = num < 600 ? "0" : "";
    text += std::to_string(minutes) + ":";
    if (seconds < 10) text += "0";
    text += std::to_string(seconds);
    return text;
}

float ToolsVk::TalentAddition(float index, float fristAdd, float add, int addNum) {
    float value = index;
    for (int i = 0; i < addNum; ++i) {
        const float next = value * (i == 0 ? fristAdd : add);
        // Past this point every further step gives the same value (or stays infinite or zero),
        // so a corrupted talent level cannot keep the loop running for billions of steps.
        if (i > 0 && (next == value || !std::isfinite(next))) return next;
        value = next;
    }
    return value;
}
