// RenderSettings: reading the scene's render block and the fog and sky formulas shared by the
// back ends (the GL shaders compute the same values).
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/content/field_codec.h"
#include "platform/core/log.h"

namespace {

// Reads one optional value of `block`; a present value of the wrong type is logged and skipped.
template <class T>
void ReadValue(const nlohmann::json& block, const std::string& path, const char* key, T& out,
               const std::string& where) {
    auto it = block.find(key);
    if (it == block.end()) return;
    LoadContext ctx;
    ctx.file = where;
    std::string error;
    // The codec fills a copy that starts from the current value, so a read that fails halfway
    // leaves the default in out untouched.
    T value = out;
    if (!FieldCodec<T>::Read(*it, value, ctx, error)) {
        Log::Warning(where + ": settings." + path + key + ": " + error + "; default kept");
        return;
    }
    out = value;
}

// The key looked up is the part of the path after its last dot: "render.fog" finds "fog" in
// parent. For "render", rfind returns npos and adding 1 wraps to 0, so the whole path is the key.
// A missing block gives null without a log line, a block of the wrong type gives null with one.
// The result points into parent and lasts only as long as it.
const nlohmann::json* Block(const nlohmann::json& parent, const std::string& path, const std::string& where) {
    auto it = parent.find(path.substr(path.rfind('.') + 1));
    if (it == parent.end()) return nullptr;
    if (!it->is_object()) {
        Log::Warning(where + ": settings." + path + " is not an object; defaults kept");
        return nullptr;
    }
    return &*it;
}

}  // namespace

float FogSettings::Visibility(float distance) const {
    if (!enabled) return 1;
    switch (mode) {
        case FogMode::Linear:
            // With start 10 and end 120, a distance of 65 gives 55 / 110 = 0.5. If end is not
            // beyond start, the division is avoided and fog becomes a hard step at end.
            return end > start ? Mathf::Clamp01((end - distance) / (end - start)) : (distance < end ? 1.0f : 0.0f);
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-density * distance));
        case FogMode::ExponentialSquared: {
            // Squaring keeps near surfaces clearer than the plain exponential: at density 0.02 and
            // 25 m, d is 0.5 and visibility about 0.78, against 0.61. At 50 m both give about
            // 0.37.
            const float d = density * distance;
            return Mathf::Clamp01(std::exp(-d * d));
        }
    }
    return 1;
}

Color SkySettings::Sample(float directionY) const {
    const float y = Mathf::Clamp(directionY, -1.0f, 1.0f);
    // The square root makes the colour change fastest near the horizon: a height of 0.25 is
    // already half way to the top colour. The clamp above keeps the blend weight within 0..1.
    return y >= 0 ? Color::Lerp(horizon, top, std::sqrt(y)) : Color::Lerp(horizon, bottom, std::sqrt(-y));
}

RenderSettings RenderSettings::FromSceneSettings(const nlohmann::json& settings, const std::string& where) {
    RenderSettings s;
    if (!settings.is_object()) return s;
    const nlohmann::json* render = Block(settings, "render", where);
    if (!render) return s;
    ReadValue(*render, "render.", "ambientColor", s.ambientColor, where);
    ReadValue(*render, "render.", "ambientIntensity", s.ambientIntensity, where);
    ReadValue(*render, "render.", "maxDecals", s.maxDecals, where);
    ReadValue(*render, "render.", "shadows", s.shadows, where);
    ReadValue(*render, "render.", "shadowDistance", s.shadowDistance, where);
    ReadValue(*render, "render.", "shadowMapSize", s.shadowMapSize, where);
    // Written as a negated comparison so that a NaN is caught along with zero and negative values;
    // infinity needs the second test.
    if (!(s.shadowDistance > 0) || !std::isfinite(s.shadowDistance)) {
        Log::Warning(where + ": settings.render.shadowDistance must be positive; 40 used");
        s.shadowDistance = 40;
    }
    // Out-of-range sizes are pulled in without a log line: 100 becomes 256 and 8192 becomes 4096.
    // Values between are kept as they are, so 1000 stays 1000.
    s.shadowMapSize = std::clamp(s.shadowMapSize, 256, 4096);
    if (s.maxDecals < 0) {
        Log::Warning(where + ": settings.render.maxDecals is negative; 0 used");
        s.maxDecals = 0;
    }
    if (const nlohmann::json* fog = Block(*render, "render.fog", where)) {
        // The presence of a fog block switches fog on, although the default is off. This must come
        // before the read below, so that an explicit "enabled": false still wins.
        s.fog.enabled = true;
        ReadValue(*fog, "render.fog.", "enabled", s.fog.enabled, where);
        ReadValue(*fog, "render.fog.", "mode", s.fog.mode, where);
        ReadValue(*fog, "render.fog.", "color", s.fog.color, where);
        ReadValue(*fog, "render.fog.", "start", s.fog.start, where);
        ReadValue(*fog, "render.fog.", "end", s.fog.end, where);
        ReadValue(*fog, "render.fog.", "density", s.fog.density, where);
    }
    if (const nlohmann::json* sky = Block(*render, "render.sky", where)) {
        ReadValue(*sky, "render.sky.", "top", s.sky.top, where);
        ReadValue(*sky, "render.sky.", "horizon", s.sky.horizon, where);
        ReadValue(*sky, "render.sky.", "bottom", s.sky.bottom, where);
    }
    return s;
}
