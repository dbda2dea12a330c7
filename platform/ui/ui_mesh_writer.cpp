// UiMeshWriter: vertex mapping and command batching.
#include "platform/ui/ui_mesh_writer.h"

#include <algorithm>

#include "platform/math/mathf.h"

namespace {
// Turns graphics' local geometry into the vertices, indices and commands of one shared draw list.
// Clip, circle, matrix, multiplier and texture are sticky: each setter holds until its next call,
// so they must be set before the geometry they apply to. Vertex bakes in the matrix and colour at
// once, whereas texture and clip are looked at only when Triangle asks EnsureCommand for a
// matching command. Colour channels are clamped and rounded to bytes, so 0.5 becomes 128.
uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

void UiMeshWriter::SetClip(bool clip, const Rect& pixels) {
    clip_ = clip;
    // Zeroed even when unclipped, so that leftover numbers cannot make two unclipped commands look
    // different and split a batch.
    clipX_ = clipY_ = clipWidth_ = clipHeight_ = 0;
    if (!clip) return;
    clipX_ = Mathf::FloorToInt(pixels.x);
    clipY_ = Mathf::FloorToInt(pixels.y);
    // Rounding outward keeps partly covered edge pixels: 10.4 to 20.2 becomes 10 to 21, a width of
    // 11.
    clipWidth_ = Mathf::Max(0, Mathf::CeilToInt(pixels.XMax()) - clipX_);
    clipHeight_ = Mathf::Max(0, Mathf::CeilToInt(pixels.YMax()) - clipY_);
}

void UiMeshWriter::SetCircle(bool circle, const Vector2& centre, float radius) {
    circle_ = circle;
    // Zeroed without a circle for the same batching reason as the clip.
    circleX_ = circle ? centre.x : 0;
    circleY_ = circle ? centre.y : 0;
    circleRadius_ = circle ? std::max(0.0f, radius) : 0;
}

void UiMeshWriter::BeginGraphic(const Matrix4x4& m, const Color& multiplier) {
    // Only the x and y rows and the translation are kept; local points have no z.
    a_ = m(0, 0);
    b_ = m(0, 1);
    tx_ = m(0, 3);
    c_ = m(1, 0);
    d_ = m(1, 1);
    ty_ = m(1, 3);
    multiplier_ = multiplier;
}

void UiMeshWriter::SetTexture(const std::shared_ptr<const Image>& texture, uint64_t version) {
    texture_ = texture;
    version_ = version;
}

void UiMeshWriter::EnsureCommand() {
    if (!out_.commands.empty()) {
        const UiDrawCommand& last = out_.commands.back();
        const bool sameClip = last.clip == clip_ && last.clipX == clipX_ && last.clipY == clipY_ &&
                              last.clipWidth == clipWidth_ && last.clipHeight == clipHeight_ &&
                              last.circle == circle_ && last.circleX == circleX_ && last.circleY == circleY_ &&
                              last.circleRadius == circleRadius_;
        // Only the last command may be extended. Joining an earlier one would draw this geometry
        // beneath what was added in between.
        if (sameClip && last.texture == texture_ && last.textureVersion == version_) return;
    }
    UiDrawCommand cmd;
    cmd.texture = texture_;
    cmd.textureVersion = version_;
    // A command owns one unbroken run of indices from here; Triangle extends it.
    cmd.firstIndex = static_cast<uint32_t>(out_.indices.size());
    cmd.clip = clip_;
    cmd.clipX = clipX_;
    cmd.clipY = clipY_;
    cmd.clipWidth = clipWidth_;
    cmd.clipHeight = clipHeight_;
    cmd.circle = circle_;
    cmd.circleX = circleX_;
    cmd.circleY = circleY_;
    cmd.circleRadius = circleRadius_;
    out_.commands.push_back(cmd);
}

uint32_t UiMeshWriter::Vertex(const Vector2& p, const Vector2& uv, const Color& color) {
    UiVertex v;
    v.x = a_ * p.x + b_ * p.y + tx_;
    v.y = c_ * p.x + d_ * p.y + ty_;
    v.u = uv.x;
    v.v = uv.y;
    const Color c = color * multiplier_;
    v.r = Channel(c.r);
    v.g = Channel(c.g);
    v.b = Channel(c.b);
    v.a = Channel(c.a);
    out_.vertices.push_back(v);
    // The index counts from the start of the whole list, not of the command, so vertices stay
    // valid across a command change.
    return static_cast<uint32_t>(out_.vertices.size() - 1);
}

void UiMeshWriter::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    EnsureCommand();
    out_.indices.push_back(a);
    out_.indices.push_back(b);
    out_.indices.push_back(c);
    // EnsureCommand has run, so there is always a last command to count into.
    out_.commands.back().indexCount += 3;
}

// Local y grows upwards while v grows downwards, so the YMax corners take uv.y.
void UiMeshWriter::Quad(const Rect& r, const Rect& uv, const Color& color) {
    // uv.y is the v of the top edge, uv.y + uv.height the v of the bottom edge.
    const uint32_t i0 = Vertex({r.XMin(), r.YMin()}, {uv.x, uv.y + uv.height}, color);
    const uint32_t i1 = Vertex({r.XMin(), r.YMax()}, {uv.x, uv.y}, color);
    const uint32_t i2 = Vertex({r.XMax(), r.YMax()}, {uv.x + uv.width, uv.y}, color);
    const uint32_t i3 = Vertex({r.XMax(), r.YMin()}, {uv.x + uv.width, uv.y + uv.height}, color);
    // Both triangles share the i0 to i2 diagonal and wind the same way.
    Triangle(i0, i1, i2);
    Triangle(i2, i3, i0);
}
