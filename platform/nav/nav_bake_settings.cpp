// NavBakeSettings: defaults and the checked reading of a scene's navigation settings.
#include "platform/nav/nav_bake_settings.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

// Reads the navigation settings of a scene over built-in defaults, one checked number at a time,
// so a bad value costs only itself. The cell size may stay 0, and is then worked out from the
// agent radius when asked for: radius 0.5 gives 0.25, while radius 0.1 gives the floor of 0.1.
// Describe prints that worked-out size, not the stored one.
float NavBakeSettings::EffectiveCellSize() const {
    if (cellSize > 0.0f) return cellSize;
    return std::fmax(0.1f, agentRadius * 0.5f);
}

namespace {
std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

// Reads one optional number into `value` when it lies in [min, max] (minimum excluded when
// `minExclusive`); anything else is logged and leaves the default.
void ReadNumber(const nlohmann::json& nav, const char* key, float& value, float min, float max, bool minExclusive,
                const std::string& where) {
    auto it = nav.find(key);
    if (it == nav.end()) return;
    // The type is tested before the value is fetched, because get throws on a string or an object.
    bool ok = it->is_number();
    float v = ok ? it->get<float>() : 0.0f;
    // The upper limit is always allowed; the lower one depends on minExclusive. With a range from
    // 0 to 50, a stepHeight of 0 passes but an agentRadius of 0 is refused.
    ok = ok && std::isfinite(v) && v <= max && (minExclusive ? v > min : v >= min);
    if (!ok) {
        Log::Warning(where + ": settings.navigation." + key + " must be a number in " + (minExclusive ? "(" : "[") +
                     Number(min) + ", " + Number(max) + "]; using " + Number(value));
        return;
    }
    value = v;
}
}  // namespace

std::string NavBakeSettings::Describe() const {
    return "agent radius " + Number(agentRadius) + " m, height " + Number(agentHeight) + " m, step " +
           Number(stepHeight) + " m, slope " + Number(maxSlope) + " deg, cells " + Number(EffectiveCellSize()) + " x " +
           Number(cellHeight) + " m";
}

NavBakeSettings NavBakeSettings::FromSceneSettings(const nlohmann::json& settings, const std::string& where) {
    NavBakeSettings s;
    // Settings that aren't an object, or have no navigation key, give the defaults without a
    // warning.
    if (!settings.is_object()) return s;
    auto it = settings.find("navigation");
    if (it == settings.end()) return s;
    if (!it->is_object()) {
        Log::Warning(where + ": settings.navigation must be an object; using the default agent size");
        return s;
    }
    const nlohmann::json& nav = *it;
    // Each call starts from the default already in s, which is what stays, and what the warning
    // quotes, when the value is refused.
    ReadNumber(nav, "agentRadius", s.agentRadius, 0.0f, 50.0f, true, where);
    ReadNumber(nav, "agentHeight", s.agentHeight, 0.0f, 100.0f, true, where);
    ReadNumber(nav, "stepHeight", s.stepHeight, 0.0f, 50.0f, false, where);
    ReadNumber(nav, "maxSlope", s.maxSlope, 0.0f, 89.0f, false, where);
    ReadNumber(nav, "cellSize", s.cellSize, 0.0f, 10.0f, true, where);
    ReadNumber(nav, "cellHeight", s.cellHeight, 0.0f, 10.0f, true, where);
    return s;
}
