// ImageGeometry: quads, nine-slice cells and fill polygons.
#include "platform/ui/image_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/ui_mesh_writer.h"

namespace {
// Turns a rectangle and its texture area into quads and triangle fans on the writer. Positions
// have y up while v runs down, so UvAt flips the vertical fraction, and SubUv uses it to cut out
// the texture area of a partial rectangle. Filled uses SubUv for straight fills and hands a
// partial radial fill to Radial, which walks the outline with SquareEdge. Sliced and Outlined work
// out their own coordinates. No state is kept between calls.
Vector2 UvAt(const Rect& r, const Rect& uv, const Vector2& p) {
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + fx * uv.width, uv.y + (1 - fy) * uv.height};
}

Rect SubUv(const Rect& r, const Rect& uv, const Rect& part) {
    const Vector2 bottomLeft = UvAt(r, uv, part.Min());
    const Vector2 topRight = UvAt(r, uv, part.Max());
    return {bottomLeft.x, topRight.y, topRight.x - bottomLeft.x, bottomLeft.y - topRight.y};
}

// The point where a ray from the square's centre at `degrees` meets the square [-1, 1]^2.
Vector2 SquareEdge(float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    // Scales the larger component to 1. It is at least about 0.707, so this never divides by zero;
    // 45 degrees gives (1, 1).
    const float t = 1.0f / std::max(std::fabs(c), std::fabs(s));
    return {c * t, s * t};
}

// Builds a fan from the centre through the start point, the corners passed on the way and the end
// point. From the top, clockwise, amount 0.25 sweeps 90 degrees: offsets 0, 45 and 90 give top
// middle, top right corner and right middle, so two triangles. origin indexes kStart and must be 0
// to 3.
void Radial(UiMeshWriter& out, const Rect& r, const Rect& uv, int origin, float amount, bool clockwise,
            const Color& color) {
    static constexpr float kStart[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kStart[origin];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = 360.0f * amount;
    const Vector2 centre = r.Center();
    const Vector2 half = r.Size() * 0.5f;
    auto place = [&](const Vector2& q) { return Vector2{centre.x + q.x * half.x, centre.y + q.y * half.y}; };

    float offsets[6];
    int n = 0;
    offsets[n++] = 0;
    float corners[4];
    int cn = 0;
    for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start along the sweep, so one test serves both directions. A corner
        // exactly at the end is left out, as the end point is added anyway.
        const float off = Mathf::Repeat((a - start) * dir, 360.0f);
        if (off > 0 && off < sweep) corners[cn++] = off;
    }
    // The fan needs rising offsets, but the loop above can yield them in another order: clockwise
    // from the top they are 45, 315, 225, 135.
    for (int i = 1; i < cn; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
    for (int i = 0; i < cn; ++i) offsets[n++] = corners[i];
    offsets[n++] = sweep;

    const uint32_t c = out.Vertex(centre, UvAt(r, uv, centre), color);
    uint32_t previous = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 p = place(SquareEdge(start + dir * offsets[i]));
        const uint32_t v = out.Vertex(p, UvAt(r, uv, p), color);
        if (i > 0) out.Triangle(c, previous, v);
        previous = v;
    }
}
}  // namespace

void ImageGeometry::Simple(UiMeshWriter& out, const Rect& r, const Rect& uv, const Color& color) {
    out.Quad(r, uv, color);
}

// Fans out from the first corner, so the polygon must be convex; 5 corners give 3 triangles, and
// fewer than 3 draw nothing. The fractions run down like v, so only the position is flipped.
void ImageGeometry::Outlined(UiMeshWriter& out, const Rect& r, const Rect& uv, const std::vector<Vector2>& corners,
                             const Color& color) {
    if (corners.size() < 3) return;
    uint32_t first = 0, previous = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2& f = corners[i];
        const uint32_t v = out.Vertex({r.x + f.x * r.width, r.YMax() - f.y * r.height},
                                      {uv.x + f.x * uv.width, uv.y + f.y * uv.height}, color);
        if (i == 0) first = v;
        if (i >= 2) out.Triangle(first, previous, v);
        previous = v;
    }
}

void ImageGeometry::Sliced(UiMeshWriter& out, const Rect& r, const Rect& uv, const Vector4& border,
                           const Vector4& borderUv, bool fillCenter, const Color& color) {
    float left = std::max(0.0f, border.x), bottom = std::max(0.0f, border.y);
    float right = std::max(0.0f, border.z), top = std::max(0.0f, border.w);
    const float w = std::fabs(r.width), h = std::fabs(r.height);
    if (left + right > w && left + right > 0) {
        // Both borders shrink by one factor: left 30 and right 10 in a width of 20 become 15 and
        // 5. The texture borders stay whole, so corners are squeezed rather than cropped.
        const float k = w / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > h && bottom + top > 0) {
        const float k = h / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const float us[4] = {uv.x, uv.x + borderUv.x, uv.x + uv.width - borderUv.z, uv.x + uv.width};
    // v from the bottom edge up: the bottom edge has the largest v.
    const float vs[4] = {uv.y + uv.height, uv.y + uv.height - borderUv.y, uv.y + borderUv.w, uv.y};
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            if (ix == 1 && iy == 1 && !fillCenter) continue;
            // Drops empty cells, as with a border of 0 or borders that use up the whole width.
            if (xs[ix + 1] - xs[ix] <= 0 || ys[iy + 1] - ys[iy] <= 0) continue;
            const Rect cell = Rect::MinMaxRect(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
            const Rect cellUv{us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]};
            out.Quad(cell, cellUv, color);
        }
}

void ImageGeometry::Filled(UiMeshWriter& out, const Rect& r, const Rect& uv, FillMethod method, int origin,
                           float amount, bool clockwise, const Color& color) {
    if (!(amount > 0)) return;  // also NaN
    amount = std::min(amount, 1.0f);
    switch (method) {
        case FillMethod::Horizontal: {
            if (origin != FillOrigin::Right) origin = FillOrigin::Left;
            const float w = r.width * amount;
            // The texture is cropped, not squeezed: a quarter from the right of a rectangle
            // spanning 0 to 200 covers 150 to 200 and the last quarter of its u range.
            const Rect part =
                origin == FillOrigin::Left ? Rect{r.x, r.y, w, r.height} : Rect{r.XMax() - w, r.y, w, r.height};
            out.Quad(part, SubUv(r, uv, part), color);
            return;
        }
        case FillMethod::Vertical: {
            if (origin != FillOrigin::Top) origin = FillOrigin::Bottom;
            const float h = r.height * amount;
            const Rect part =
                origin == FillOrigin::Bottom ? Rect{r.x, r.y, r.width, h} : Rect{r.x, r.YMax() - h, r.width, h};
            out.Quad(part, SubUv(r, uv, part), color);
            return;
        }
        case FillMethod::Radial360:
            if (amount >= 1.0f) {
                out.Quad(r, uv, color);
                return;
            }
            if (origin < 0 || origin > 3) origin = FillOrigin::RadialBottom;
            Radial(out, r, uv, origin, amount, clockwise, color);
            return;
    }
}
