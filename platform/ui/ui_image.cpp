// UiImage: texture choice and the mesh for each image type.
#include "platform/ui/ui_image.h"

#include "platform/math/mathf.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh_writer.h"

// Builds an image's mesh in a fixed order: PopulateMesh picks the texture and its uv, may shrink
// the rectangle to the sprite's aspect, and only then hands both to ImageGeometry by type. The
// later steps rely on the earlier ones, since the geometry is cut from the final rectangle. The
// amount stored by SetFillAmount is read only by the filled type, on the next PopulateMesh. Values
// that are not finite never reach it: positive infinity becomes 1, while negative infinity and NaN
// fail the > 0 test and become 0.
void UiImage::SetFillAmount(float amount) {
    fillAmount_ = Mathf::IsFinite(amount) ? Mathf::Clamp01(amount) : (amount > 0 ? 1.0f : 0.0f);
}

void UiImage::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !sprite) return;
    // With both anchors at one point the parent's size adds nothing, so the size delta set next is
    // the whole size.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(sprite->Size());
}

void UiImage::PopulateMesh(UiMeshWriter& out) {
    RectTransform* rt = GetRectTransform();
    Rect r = rt->GetRect();
    Rect uv;
    if (sprite && sprite->texture) {
        out.SetTexture(sprite->texture, 0);
        uv = sprite->Uv();
    } else {
        GlyphAtlas& atlas = FontLibrary::Shared().Atlas();
        // The white spot of the glyph atlas stands in for a sprite. Version 0 is provisional:
        // UiSystem::BuildUiDrawList puts the atlas version on such commands at the end.
        out.SetTexture(atlas.Texture(), 0);
        uv = atlas.WhiteUv();
    }
    // The size checks also keep the divisions below from dividing by zero.
    if (preserveAspect && sprite && type != ImageType::Sliced && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        r.width > 0 && r.height > 0) {
        const float aspect = sprite->rect.width / sprite->rect.height;
        const Vector2 pivot = rt->Pivot();
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            // The pivot decides where the spare width goes: a square sprite in a 200 by 100
            // rectangle gets w = 100, and pivot.x = 0.5 moves x by 50, while pivot.x = 0 keeps the
            // left edge.
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    switch (type) {
        case ImageType::Simple:
            // Only the part of the picture that shows is filled: every pixel of an image costs
            // the software renderer a blend, transparent or not.
            if (const SpriteOutline* outline = sprite && sprite->texture ? &sprite->Outline() : nullptr;
                outline && !outline->whole)
                ImageGeometry::Outlined(out, r, uv, outline->corners, color);
            else
                ImageGeometry::Simple(out, r, uv, color);
            break;
        case ImageType::Sliced: {
            // No sprite, or the placeholder, gives a zero border, which falls through to the
            // simple mesh.
            const Vector4 b = sprite && !sprite->placeholder ? sprite->border : Vector4{};
            if (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0) {
                ImageGeometry::Simple(out, r, uv, color);
                break;
            }
            const float tw = static_cast<float>(sprite->texture->width),
                        th = static_cast<float>(sprite->texture->height);
            // The border goes in twice, in pixels and as a fraction of the texture: 16 pixels of a
            // 64 pixel texture is 0.25.
            ImageGeometry::Sliced(out, r, uv, b, {b.x / tw, b.y / th, b.z / tw, b.w / th}, fillCenter, color);
            break;
        }
        case ImageType::Filled:
            ImageGeometry::Filled(out, r, uv, fillMethod, fillOrigin, fillAmount_, fillClockwise, color);
            break;
    }
}
