// Material: how a mesh renderer's surface looks: a colour (multiplied with the texture), an
// optional texture resource, lit or unlit, opaque or transparent (alpha blended, drawn after
// the opaque geometry from far to near), one- or double-sided. Content form:
//   "material": {"color": "#C03030", "texture": "Textures/crate", "lit": true,
//                "transparent": false, "doubleSided": false}
// A plain value.
#pragma once

#include <string>

#include "platform/math/color.h"

struct Material {
    Color color = Color::White();
    std::string texture;  // resource path without extension; empty for none
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;

    template <class F>
    static void Reflect(F& f) {
        f.Field("color", &Material::color);
        f.Field("texture", &Material::texture);
        f.Field("lit", &Material::lit);
        f.Field("transparent", &Material::transparent);
        f.Field("doubleSided", &Material::doubleSided);
    }
};
