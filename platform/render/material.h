// Material: how a mesh renderer's surface looks: a colour (multiplied with the texture and the
// mesh's vertex colours), an optional texture resource with tiling and offset, lit or unlit,
// opaque or transparent (alpha blended, drawn after the opaque geometry from far to near), one-
// or double-sided, with an optional alpha cut-out (texels below the cut-off are not drawn, the
// rest is opaque) and an optional world-space mapping: the texture is laid over each face from
// the world axis nearest its normal, `tiling` repeats per metre, so a scaled box keeps its
// texture's size on every face (level blocks). Content form:
//   "material": {"color": "#C03030", "texture": "Textures/crate", "lit": true,
//                "transparent": false, "doubleSided": false, "tiling": [2, 2], "offset": [0, 0.5],
//                "alphaCutoff": 0.5, "worldMapping": false}
// A plain value.
#pragma once

#include <string>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

struct Material {
    Color color = Color::White();
    std::string texture;  // resource path without extension; empty for none
    bool lit = true;
    bool transparent = false;
    bool doubleSided = false;
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    float alphaCutoff = 0;  // 0: no cut-out
    bool worldMapping = false;

    template <class F>
    static void Reflect(F& f) {
        f.Field("color", &Material::color);
        f.Field("texture", &Material::texture);
        f.Field("lit", &Material::lit);
        f.Field("transparent", &Material::transparent);
        f.Field("doubleSided", &Material::doubleSided);
        f.Field("tiling", &Material::tiling);
        f.Field("offset", &Material::offset);
        f.Field("alphaCutoff", &Material::alphaCutoff);
        f.Field("worldMapping", &Material::worldMapping);
    }
};
