// Light: a directional light (sun: shines along its object's forward axis, everywhere) or a
// point light (from its object's position, fading to nothing at `range` metres). Lit materials
// add every light's colour x intensity to the scene's ambient light. The renderer uses up to 4
// directional lights and the 8 point lights nearest each camera. Main thread.
#pragma once

#include <vector>

#include "platform/content/field_codec.h"
#include "platform/math/color.h"
#include "platform/render/render_component.h"

enum class LightType { Directional, Point };

SORTIE_ENUM_NAMES(LightType, {"Directional", LightType::Directional}, {"Point", LightType::Point})

class Light : public RenderComponent<Light> {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // metres, point lights

    // The light's colour times its intensity (alpha dropped).
    Color Radiance() const { return Color{color.r, color.g, color.b, 1} * Mathf::Max(0.0f, intensity); }
    // How much of a point light reaches a distance (1 at the light, 0 from `range` on); 1 for
    // directional lights.
    float Attenuation(float distance) const;
};
