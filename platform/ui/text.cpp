// Text: cached styling and layout, and the glyph quads.
#include "platform/ui/text.h"

#include <cmath>

#include "platform/ui/font_library.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh_writer.h"

// Builds a label's mesh through two caches. Styled parses again only when the text or richText
// changed, and Layout rebuilds the glyph quads only when that happened or its key differs.
// PopulateMesh then emits those quads, with copies beneath them for shadow and outline. The label
// colour is not part of the key, because it is applied while drawing.
float Text::PixelScale() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return 1;
    const Matrix4x4& m = rt->LocalToWorldMatrix();
    // Length of the local y axis in world units, which rotation leaves alone: a scale of 2 turned
    // by 90 degrees still gives 2.
    const float s = std::sqrt(m(0, 1) * m(0, 1) + m(1, 1) * m(1, 1));
    return s > 1e-4f && std::isfinite(s) ? s : 1.0f;
}

const StyledText& Text::Styled() {
    if (!styledValid_ || styledRich_ != richText || styledSource_ != text) {
        styledSource_ = text;
        styledRich_ = richText;
        styled_ = StyledText::Parse(text, richText);
        styledValid_ = true;
        // Key does not hold the text, so this flag is what tells Layout that it changed.
        layoutValid_ = false;
    }
    return styled_;
}

const TextGeometry& Text::Layout() {
    // Comes first because it may clear layoutValid_, which is tested below.
    const StyledText& styled = Styled();
    FontLibrary& fonts = FontLibrary::Shared();
    RectTransform* rt = GetRectTransform();
    const Rect r = rt ? rt->GetRect() : Rect{};
    Key key{font, fontSize, fontStyle, alignment, lineSpacing,  horizontalOverflow,        verticalOverflow,
            r.x,  r.y,      r.width,   r.height,  PixelScale(), fonts.Atlas().Generation()};
    if (layoutValid_ && key == key_) return geometry_;
    TextSettings s;
    s.fontSize = static_cast<float>(fontSize > 0 ? fontSize : 1);
    s.bold = fontStyle == FontStyle::Bold;
    s.family = fonts.FamilyIndex(font);
    s.color = Color::White();  // the label colour is applied when drawing, so colour changes cost no layout
    s.alignment = alignment;
    s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.rect = r;
    s.pixelScale = key.pixelScale;
    TextLayout::Build(styled, s, fonts, geometry_);
    // Build may have added glyphs and moved the generation on; with the earlier value kept, the
    // next call would lay out again for nothing.
    key.atlasGeneration = geometry_.atlasGeneration;
    key_ = key;
    layoutValid_ = true;
    return geometry_;
}

void Text::PopulateMesh(UiMeshWriter& out) {
    const TextGeometry& g = Layout();
    // Fetched after Layout, since laying out can grow the atlas.
    out.SetTexture(FontLibrary::Shared().Atlas().Texture(), 0);
    // Copies of the glyphs under the text: the shadow, then the outline in eight directions.
    auto copies = [&](const Vector2& shift, const Color& tint) {
        const Color c = tint.WithAlpha(tint.a * color.a);
        if (c.a <= 0) return;
        for (const TextQuad& q : g.quads)
            out.Quad({q.position.x + shift.x, q.position.y + shift.y, q.position.width, q.position.height}, q.uv, c);
    };
    if (!(shadowOffset == Vector2{})) copies(shadowOffset, shadowColor);
    if (outlineWidth > 0 && std::isfinite(outlineWidth)) {
        constexpr float kDiagonal = 0.70710678f;
        // Diagonal copies move by w / sqrt(2) on each axis, so all eight lie at distance w: a
        // width of 2 gives about 1.41.
        const float w = outlineWidth, d = outlineWidth * kDiagonal;
        for (const Vector2 shift : {Vector2{w, 0}, Vector2{-w, 0}, Vector2{0, w}, Vector2{0, -w}, Vector2{d, d},
                                    Vector2{-d, d}, Vector2{d, -d}, Vector2{-d, -d}})
            copies(shift, outlineColor);
    }
    for (const TextQuad& q : g.quads) {
        // Plain glyphs take the label colour; tagged ones keep theirs, faded with the label.
        const Color c = q.tagged ? q.color.WithAlpha(q.color.a * color.a) : color;
        out.Quad(q.position, q.uv, c);
    }
}
