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
#include <string>

#include "platform/content/field_codec.h"
#include "platform/content/resources.h"
#include "platform/math/rect.h"
#include "platform/math/vector4.h"

struct Sprite {
    std::string name;
    std::shared_ptr<const Image> texture;
    Rect rect;       // pixels in the texture, origin top-left
    Vector4 border;  // nine-slice borders in pixels: left, bottom, right, top
    bool placeholder = false;

    // Texture coordinates of the region (y is the top edge's v).
    Rect Uv() const;
    Vector2 Size() const { return rect.Size(); }

    static std::shared_ptr<const Sprite> FromImage(std::shared_ptr<const Image> image, std::string name = {});
    // The sprite at a resource path, or the placeholder (logged once per path).
    static std::shared_ptr<const Sprite> Load(const std::string& path);
    static std::shared_ptr<const Sprite> Placeholder();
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
