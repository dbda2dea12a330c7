// RenderSettings: the look of a scene that is not tied to one object: ambient light, distance
// fog, the sky gradient and the decal cap. Read from the scene file's settings when a scene
// loads; bad or missing values keep their defaults (one log line each). The scene file form:
//
//   "settings": { "render": {
//       "ambientColor": [0.35, 0.36, 0.4],          // colour, 0..1 channels or "#RRGGBB"
//       "ambientIntensity": 1,
//       "fog": { "enabled": true, "mode": "Linear",  // "Linear", "Exponential", "ExponentialSquared"
//                "color": "#A0A8B0", "start": 10, "end": 120, "density": 0.02 },
//       "sky": { "top": "#3A6FC4", "horizon": "#B8C8D8", "bottom": "#5A554E" },
//       "maxDecals": 64,                              // bullet marks alive at once
//       "shadows": "Blob",                            // "Off", "Blob" or "Map"
//       "shadowDistance": 40, "shadowMapSize": 1024   // the sun's map: metres ahead, texels a side
//   } }
//
// Distances in metres; fog distance is measured from the camera position.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/field_codec.h"
#include "platform/math/color.h"

enum class FogMode { Linear, Exponential, ExponentialSquared };

SORTIE_ENUM_NAMES(FogMode, {"Linear", FogMode::Linear}, {"Exponential", FogMode::Exponential},
                  {"ExponentialSquared", FogMode::ExponentialSquared})

// How objects shadow the ground: not at all, a soft dark blob on the ground under each skinned
// character (cheap on the software renderer), or the sun's shadow map (every opaque mesh in view
// that reaches into the map's box casts on every lit one, filtered by one compared tap, up to
// shadowDistance ahead of the camera). An engine detail, not a player option.
enum class ShadowMode { Off, Blob, Map };

template <>
struct EnumNames<ShadowMode> {
    static const std::vector<std::pair<const char*, ShadowMode>>& Get() {
        static const std::vector<std::pair<const char*, ShadowMode>> names{{"Off", ShadowMode::Off},
                                                                           {"Blob", ShadowMode::Blob},
                                                                           {"Map", ShadowMode::Map}};
        return names;
    }
};

struct FogSettings {
    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color{0.6f, 0.65f, 0.7f, 1};
    float start = 10;       // linear: no fog nearer than this
    float end = 150;        // linear: full fog from here
    float density = 0.02f;  // exponential modes, per metre
    // How much of a surface at this distance is still seen (1 none of the fog, 0 only fog).
    float Visibility(float distance) const;
};

struct SkySettings {
    Color top{0.23f, 0.44f, 0.77f, 1};
    Color horizon{0.72f, 0.78f, 0.85f, 1};
    Color bottom{0.35f, 0.33f, 0.31f, 1};
    // The sky colour along a unit view direction's height (-1 straight down .. 1 straight up).
    Color Sample(float directionY) const;
};

struct RenderSettings {
    Color ambientColor{0.4f, 0.4f, 0.42f, 1};
    float ambientIntensity = 1;
    FogSettings fog;
    SkySettings sky;
    int maxDecals = 64;
    ShadowMode shadows = ShadowMode::Blob;
    float shadowDistance = 40;  // metres
    int shadowMapSize = 1024;   // texels a side, 256..4096

    Color Ambient() const { return ambientColor * ambientIntensity; }
    // Reads settings["render"] of a scene; `where` names the scene in log lines.
    static RenderSettings FromSceneSettings(const nlohmann::json& settings, const std::string& where);
};
