// Sprite: the picture an image widget shows: a whole image resource ("UI/icon") or a named
// region of a sprite sheet ("UI/atlas#coin"). A sheet is the image "UI/atlas.png" with its
// region list "UI/atlas.sheet.json":
//   { "border": [l, b, r, t],                       // optional, for the whole image
//     "sprites": { "coin": { "rect": [x, y, w, h],  // pixels, origin top-left
//                            "border": [l, b, r, t] } } }  // optional nine-slice borders, pixels
// One sprite pixel is one canvas unit. A sprite that cannot be found is logged once by path and
// replaced by the shared placeholder (a magenta checkerboard). Sprites are immutable values
// shared by every widget that shows them. Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/field_codec.h"
#include "platform/content/resources.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector4.h"

// The part of a sprite that can show: a convex polygon of at most eight corners (the sprite's
// rectangle with its edges moved in and its corners cut at 45 degrees) round every texel whose
// alpha is above 0, widened by a texel so that filtered samples outside it are fully
// transparent. Corners are fractions of the sprite's rectangle (x right, y down from its top
// left), anticlockwise on screen. `whole` when cutting would save little; no corners and not
// whole when no texel shows.
struct SpriteOutline {
    bool whole = true;
    std::vector<Vector2> corners;

    // The outline of a rectangle of an image's pixels (origin top left).
    static SpriteOutline Of(const Image& image, const Rect& pixels);
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Image> texture;
    Rect rect;       // pixels in the texture, origin top-left
    Vector4 border;  // nine-slice borders in pixels: left, bottom, right, top
    bool placeholder = false;

    // Texture coordinates of the region (y is the top edge's v).
    Rect Uv() const;
    // What of the region shows, found from its pixels on first use (sprites are not changed
    // after they are made).
    const SpriteOutline& Outline() const;
    Vector2 Size() const { return rect.Size(); }

    static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const Image> image, std::string name = {});
    // The sprite at a resource path, or the placeholder (logged once per path).
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    static std::shared_ptr<const Sprite> Placeholder();

private:
    mutable std::optional<SpriteOutline> outline_;
};

// Content names a sprite by its path; null leaves the widget without one (a plain colour).
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static bool Read(const Json& j, std::shared_ptr<const Sprite>& out, LoadContext& ctx, std::string& error) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) {
            error = "expected a sprite path";
            return false;
        }
        if (!ctx.dryRun) out = Sprite::Load(j.get<std::string>());
        return true;
    }
    static void Copy(const std::shared_ptr<const Sprite>& s, std::shared_ptr<const Sprite>& d, const CopyContext&) {
        d = s;
    }
};
