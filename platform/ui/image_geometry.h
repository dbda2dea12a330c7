// ImageGeometry: the meshes of an image widget: simple (one quad), sliced (nine-slice: corners
// keep their size, edges stretch along one axis, the centre along both; borders shrink evenly
// when the rectangle is smaller than they are) and filled (a part of the rectangle: horizontal
// from the left or right, vertical from the bottom or top, or a radial 360 degree sweep from the
// bottom, right, top or left edge, clockwise or not). The radial sweep is measured in the
// rectangle's normalised square, so a fill of 0.125 from the top reaches a corner whatever the
// aspect. Texture coordinates follow the positions linearly. Pure geometry; any thread.
#pragma once

#include <vector>

#include "platform/content/enum_names.h"
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

class UiMeshWriter;

enum class ImageType { Simple, Sliced, Filled };
SORTIE_ENUM_NAMES(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                  {"Filled", ImageType::Filled})
enum class FillMethod { Horizontal, Vertical, Radial360 };
SORTIE_ENUM_NAMES(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360})

// Fill origins by method.
struct FillOrigin {
    static constexpr int Left = 0, Right = 1;                                               // Horizontal
    static constexpr int Bottom = 0, Top = 1;                                               // Vertical
    static constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;  // Radial360
};

class ImageGeometry {
public:
    // uv.y is the v of the rectangle's top edge; v grows downwards (image rows top to bottom).
    static void Simple(UiMeshWriter& out, const Rect& r, const Rect& uv, const Color& color);
    // The part of a simple image inside a convex polygon: corners are fractions of the rectangle
    // (x right, y down from its top left), as SpriteOutline gives them.
    static void Outlined(UiMeshWriter& out, const Rect& r, const Rect& uv, const std::vector<Vector2>& corners,
                         const Color& color);
    // border: left, bottom, right, top in units; borderUv: the same edges in texture coordinates.
    static void Sliced(UiMeshWriter& out, const Rect& r, const Rect& uv, const Vector4& border, const Vector4& borderUv,
                       bool fillCenter, const Color& color);
    // amount is clamped to [0, 1]; an origin outside the method's range reads as 0.
    static void Filled(UiMeshWriter& out, const Rect& r, const Rect& uv, FillMethod method, int origin, float amount,
                       bool clockwise, const Color& color);
};
