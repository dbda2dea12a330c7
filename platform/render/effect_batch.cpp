// EffectBatch: billboards, ribbons and decal squares.
#include "platform/render/effect_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/decal.h"
#include "platform/render/frame_plan.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"

namespace {
// Turns decals, blobs, lines and particles into triangles in one vertex list and one index list,
// cut into ranges by texture, blend and onSurface. An Add method first leaves if there is nothing
// to show, then calls Use to continue or open a range, then appends corners with Vertex and joins
// them with Triangle. Triangle counts into the last range, so Use has to come first. The order of
// Add calls is kept, and neighbours with the same settings share a range. Colours are clamped to
// 0..1 and stored as bytes.
uint8_t Channel(float v) { return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

EffectBatch::EffectBatch(std::shared_ptr<const Image> plain, std::shared_ptr<const Image> dot)
    : plain_(std::move(plain)), dot_(std::move(dot)) {}

// The three lists go together: ranges point into the indices, and indices into the vertices.
void EffectBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    ranges_.clear();
}

void EffectBatch::Use(const std::shared_ptr<const Image>& texture, EffectBlend blend, bool onSurface) {
    if (!ranges_.empty()) {
        const EffectRange& last = ranges_.back();
        // Only the last range is compared, because a range is one unbroken run of indices.
        // Textures A, B, A therefore give three ranges, which also keeps the order of adding.
        if (last.texture == texture && last.blend == blend && last.onSurface == onSurface) return;
    }
    ranges_.push_back({texture, blend, onSurface, static_cast<uint32_t>(indices_.size()), 0});
}

uint32_t EffectBatch::Vertex(const Vector3& position, const Vector2& uv, const Color& color) {
    vertices_.push_back({position, uv, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)});
    return static_cast<uint32_t>(vertices_.size() - 1);
}

void EffectBatch::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
    ranges_.back().indexCount += 3;
}

void EffectBatch::AddDecal(const Decal& decal) {
    const Transform* t = decal.GetTransform();
    if (!t) return;
    const Color color = decal.color.WithAlpha(decal.color.a * decal.Alpha());
    // A retired or fully faded mark stops here, before Use, so it opens no empty range.
    if (color.a <= 0) return;
    Use(decal.Texture() ? decal.Texture() : dot_, EffectBlend::Alpha, true);
    const Matrix4x4& m = t->LocalToWorldMatrix();
    // Size is the full edge length, so corners lie half of it from the centre; size.y runs along
    // local z. The matrix then adds the object's scale and tilt.
    const float hx = decal.size.x * 0.5f, hz = decal.size.y * 0.5f;
    // In the object's XZ plane, facing its up axis; texture up along the object's forward.
    const uint32_t a = Vertex(m.MultiplyPoint3x4({-hx, 0, -hz}), {0, 0}, color);
    const uint32_t b = Vertex(m.MultiplyPoint3x4({-hx, 0, hz}), {0, 1}, color);
    const uint32_t c = Vertex(m.MultiplyPoint3x4({hx, 0, hz}), {1, 1}, color);
    const uint32_t d = Vertex(m.MultiplyPoint3x4({hx, 0, -hz}), {1, 0}, color);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Lies flat in the world's XZ plane at the height of `centre`, whatever the slope beneath;
// darkness becomes the alpha, so 1.5 counts as 1.
void EffectBatch::AddBlob(const Vector3& centre, float radius, float darkness) {
    if (radius <= 0 || darkness <= 0) return;
    Use(dot_, EffectBlend::Alpha, true);
    const Color color{0, 0, 0, Mathf::Clamp01(darkness)};
    const uint32_t a = Vertex(centre + Vector3{-radius, 0, -radius}, {0, 0}, color);
    const uint32_t b = Vertex(centre + Vector3{-radius, 0, radius}, {0, 1}, color);
    const uint32_t c = Vertex(centre + Vector3{radius, 0, radius}, {1, 1}, color);
    const uint32_t d = Vertex(centre + Vector3{radius, 0, -radius}, {1, 0}, color);
    // Both triangles share the edge a to c and run the same way round, clockwise seen from above.
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void EffectBatch::AddLine(const LineRenderer& line, const CameraPass& pass) {
    const int n = line.PositionCount();
    const float alpha = line.Alpha();
    if (n < 2 || alpha <= 0) return;
    Use(line.Texture() ? line.Texture() : plain_, line.additive ? EffectBlend::Additive : EffectBlend::Alpha, false);
    uint32_t previous = 0;
    for (int i = 0; i < n; ++i) {
        const Vector3 p = line.WorldPosition(i);
        // An inner point takes its direction from both neighbours, which evens out the joint; the
        // ends have one neighbour, and the clamped index stands in for the other.
        const Vector3 along = line.WorldPosition(std::min(i + 1, n - 1)) - line.WorldPosition(std::max(i - 1, 0));
        // Across the line and across the view, so the ribbon faces the camera.
        Vector3 side = Vector3::Cross(along, p - pass.position).Normalized();
        // The cross product vanishes when the neighbours coincide or the line points straight at
        // the camera; without a substitute the ribbon would shrink to no width there.
        if (side == Vector3::Zero()) side = pass.right;
        // Counts points, not length, so uneven spacing stretches the texture and the width change.
        // The early return for n below 2 keeps the divisor above 0.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = Mathf::Lerp(line.startWidth, line.endWidth, t) * 0.5f;
        Color color = Color::Lerp(line.startColor, line.endColor, t);
        color.a *= alpha;
        // The right-hand vertex must follow at once, since the triangles reach it as left + 1 and
        // previous + 1.
        const uint32_t left = Vertex(p - side * half, {t, 0}, color);
        Vertex(p + side * half, {t, 1}, color);
        if (i > 0) {
            Triangle(previous, left, left + 1);
            Triangle(previous, left + 1, previous + 1);
        }
        previous = left;
    }
}

void EffectBatch::AddParticles(const ParticleSystem& system, const CameraPass& pass) {
    if (system.ParticleCount() == 0) return;
    Use(system.Texture() ? system.Texture() : dot_, system.additive ? EffectBlend::Additive : EffectBlend::Alpha,
        false);
    // The lower limit matters: both counts are divisors here, and tilesX also in the tile
    // arithmetic below.
    const int tilesX = std::clamp(system.sheetTilesX, 1, 256), tilesY = std::clamp(system.sheetTilesY, 1, 256);
    const Vector2 tileSize{1.0f / static_cast<float>(tilesX), 1.0f / static_cast<float>(tilesY)};
    for (const Particle& p : system.Particles()) {
        const float half = system.SizeOf(p) * 0.5f;
        const Color color = system.ColorOf(p);
        // Turned clockwise on screen by the particle's rotation.
        const float angle = p.rotation * Mathf::Deg2Rad, cs = std::cos(angle), sn = std::sin(angle);
        // At 90 degrees r is -up and u is right, so the image's top points to the right of the
        // screen. Both are already scaled to half the size.
        const Vector3 r = (pass.right * cs - pass.up * sn) * half, u = (pass.right * sn + pass.up * cs) * half;
        // The sheet's tiles run left to right from the top row; uv (0, 0) is the image's bottom left.
        const int tile = system.SheetTile(p);
        // In a sheet of 4 by 2, tile 5 is column 1 of the lower row: lo is (0.25, 0) and hi (0.5,
        // 0.5).
        const Vector2 lo{static_cast<float>(tile % tilesX) * tileSize.x,
                         1 - static_cast<float>(tile / tilesX + 1) * tileSize.y};
        const Vector2 hi = lo + tileSize;
        const Vector3 at = system.WorldPosition(p);
        // The corners go bottom left, top left, top right, bottom right before rotation; the
        // triangles count on that order from `a`.
        const uint32_t a = Vertex(at - r - u, lo, color);
        Vertex(at - r + u, {lo.x, hi.y}, color);
        Vertex(at + r + u, hi, color);
        Vertex(at + r - u, {hi.x, lo.y}, color);
        Triangle(a, a + 1, a + 2);
        Triangle(a, a + 2, a + 3);
    }
}
