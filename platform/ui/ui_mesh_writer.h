// UiMeshWriter: how graphics add their triangles to the frame's UiDrawList. A graphic gives its
// geometry in its own rectangle's units; the writer maps it to screen pixels with the graphic's
// world matrix, multiplies the colour by the graphic's tint and group alpha, and appends it to
// the current draw command, starting a new command whenever the texture or the clip rectangle
// changes (so consecutive widgets that share a texture batch into one command). Used during the
// render phase only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/render/ui_draw_list.h"

struct Image;

class UiMeshWriter {
public:
    explicit UiMeshWriter(UiDrawList& out) : out_(out) {}

    // The clip rectangle (screen pixels) for the graphics that follow; none when `clip` is false.
    void SetClip(bool clip, const Rect& pixels);
    // The round cut for the graphics that follow (inside the clip rectangle); none when
    // `circle` is false.
    void SetCircle(bool circle, const Vector2& centre, float radius);
    // Prepares one graphic: its local-to-pixel matrix and colour multiplier.
    void BeginGraphic(const Matrix4x4& localToPixels, const Color& multiplier);
    void SetTexture(const std::shared_ptr<const Image>& texture, uint64_t version);

    // Returns the index of the new vertex; uv has v = 0 at the top row of the texture.
    uint32_t Vertex(const Vector2& local, const Vector2& uv, const Color& color);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // A quad from local rectangle `r` textured with `uv` (uv.y is the top edge's v).
    void Quad(const Rect& r, const Rect& uv, const Color& color);

    UiDrawList& List() { return out_; }

private:
    void EnsureCommand();

    UiDrawList& out_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    Color multiplier_ = Color::White();
    std::shared_ptr<const Image> texture_;
    uint64_t version_ = 0;
    bool clip_ = false;
    int clipX_ = 0, clipY_ = 0, clipWidth_ = 0, clipHeight_ = 0;
    bool circle_ = false;
    float circleX_ = 0, circleY_ = 0, circleRadius_ = 0;
};
