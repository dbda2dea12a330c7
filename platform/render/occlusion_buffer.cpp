// OcclusionBuffer: conservative coarse depth of the nearest occluders.
#include "platform/render/occlusion_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint16_t kAllPixels = 0xffff;
constexpr float kNearest = std::numeric_limits<float>::infinity();
// Room for the GPU's rounding of depth: an occludee must lie this fraction of its distance
// behind.
constexpr float kDepthSlack = 1e-3f;
// Smallest doubled screen area (pixels squared) of an occluding triangle.
constexpr float kMinArea = 1e-2f;

// The pixels of a texel from column x0 to x1 and row y0 to y1 (0..3, inclusive).
uint16_t PixelMask(int x0, int x1, int y0, int y1) {
    const uint16_t row = static_cast<uint16_t>(((1u << (x1 + 1)) - 1) & ~((1u << x0) - 1));
    uint16_t mask = 0;
    for (int y = y0; y <= y1; ++y) mask = static_cast<uint16_t>(mask | row << (y * 4));
    return mask;
}

// std::ceil and std::floor of a value brought into [lo, hi] first (not-a-number counts as lo),
// without the library call that they are on the baseline x86-64.
float Within(float v, int lo, int hi) {
    const float l = static_cast<float>(lo), h = static_cast<float>(hi);
    return v > l ? (v < h ? v : h) : l;
}
int CeilIn(float v, int lo, int hi) {
    v = Within(v, lo, hi);
    const int i = static_cast<int>(v);  // towards zero
    return static_cast<float>(i) < v ? i + 1 : i;
}
int FloorIn(float v, int lo, int hi) {
    v = Within(v, lo, hi);
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

}  // namespace

void OcclusionBuffer::SetSubpixelBits(int bits) { edgeSlack_ = std::ldexp(1.0f, -std::clamp(bits, 2, 12)); }

void OcclusionBuffer::Begin(const Matrix4x4& viewProjection, int pixelWidth, int pixelHeight) {
    viewProjection_ = viewProjection;
    pixelWidth_ = std::max(1, pixelWidth);
    pixelHeight_ = std::max(1, pixelHeight);
    width_ = (pixelWidth_ + kTexelPixels - 1) / kTexelPixels;
    height_ = (pixelHeight_ + kTexelPixels - 1) / kTexelPixels;
    texels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Texel{0, kNearest, 0});
    // Pixels of the last column and row of texels that lie off the view are never drawn.
    for (int x = 0; x < width_; ++x)
        texels_[static_cast<size_t>((height_ - 1) * width_ + x)].layerMask = OffViewPixels(x, height_ - 1);
    for (int y = 0; y < height_; ++y)
        texels_[static_cast<size_t>(y * width_ + width_ - 1)].layerMask = OffViewPixels(width_ - 1, y);
    empty_ = true;
}

uint16_t OcclusionBuffer::OffViewPixels(int x, int y) const {
    const int lastX = std::min(3, pixelWidth_ - 1 - x * kTexelPixels),
              lastY = std::min(3, pixelHeight_ - 1 - y * kTexelPixels);
    return static_cast<uint16_t>(~PixelMask(0, lastX, 0, lastY));
}

bool OcclusionBuffer::Project(const Vector3& p, Projected& out) const {
    const float* m = viewProjection_.m;
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (!(w > 1e-6f) || z < -w || z > w) return false;
    const float q = 1 / w;
    out = {(x * q + 1) * 0.5f * static_cast<float>(pixelWidth_), (y * q + 1) * 0.5f * static_cast<float>(pixelHeight_),
           q};
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void OcclusionBuffer::Cover(Texel& t, uint16_t mask, float q) {
    if (q <= t.fullQ) return;  // a nearer cover of the whole texel is known
    empty_ = false;
    const uint16_t merged = t.layerMask | mask;
    const float mergedQ = std::min(t.layerQ, q);
    if (merged != kAllPixels) {
        t.layerMask = merged;
        t.layerQ = mergedQ;
        return;
    }
    t.fullQ = std::max(t.fullQ, mask == kAllPixels ? q : mergedQ);
    if (mask != kAllPixels) {  // the layer is spent; only the pixels off the view stay covered
        const int index = static_cast<int>(&t - texels_.data());
        t.layerMask = OffViewPixels(index % width_, index / width_);
        t.layerQ = kNearest;
    }
}

void OcclusionBuffer::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool bothSides) {
    const Vector3 corners[3] = {a, b, c};
    AddPolygon(corners, 3, bothSides);
}

void OcclusionBuffer::AddPolygon(const Vector3* corners, int n, bool bothSides) {
    if (n < 3 || n > kMaxCorners) return;
    Projected p[kMaxCorners];
    for (int i = 0; i < n; ++i)
        if (!Project(corners[i], p[i])) return;
    FillProjected(p, n, bothSides);
}

void OcclusionBuffer::FillProjected(Projected* p, int n, bool bothSides) {
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Projected &s = p[i], &t = p[(i + 1) % n];
        area += s.x * t.y - s.y * t.x;
    }
    // Clockwise on screen (negative area) is a front face.
    if (!bothSides && area > 0) return;
    if (std::fabs(area) < kMinArea) return;
    if (area < 0) std::reverse(p, p + n);
    // 1 / w is linear on screen: its plane (from the corners spanning the largest triangle with
    // the first), and its least value over a texel's pixel centres.
    int k = 1;
    float best = 0;
    for (int i = 1; i + 1 < n; ++i) {
        const float t = (p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i].y - p[0].y) * (p[i + 1].x - p[0].x);
        if (t > best) {
            best = t;
            k = i;
        }
    }
    if (!(best > 0)) return;
    const float ux = p[k].x - p[0].x, uy = p[k].y - p[0].y, vx = p[k + 1].x - p[0].x, vy = p[k + 1].y - p[0].y;
    const float dqx = ((p[k].q - p[0].q) * vy - (p[k + 1].q - p[0].q) * uy) / best;
    const float dqy = ((p[k + 1].q - p[0].q) * ux - (p[k].q - p[0].q) * vx) / best;
    float qFloor = p[0].q, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < n; ++i) {
        qFloor = std::min(qFloor, p[i].q);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    const float qDrop = 1.5f * (std::fabs(dqx) + std::fabs(dqy));  // from a texel's centre to its pixels
    // Edge functions, positive inside, lowered by the slack.
    float ex[kMaxCorners], ey[kMaxCorners], e0[kMaxCorners];
    for (int i = 0; i < n; ++i) {
        const Projected &s = p[i], &t = p[(i + 1) % n];
        ex[i] = -(t.y - s.y);
        ey[i] = t.x - s.x;
        e0[i] = -(ex[i] * s.x + ey[i] * s.y) - edgeSlack_ * (std::fabs(ex[i]) + std::fabs(ey[i]));
    }
    // Where each edge crosses a pixel row: x = x0 + dx * y; the edges with ex > 0 bound the
    // spans on the left, those with ex < 0 on the right, and the level ones bound the rows.
    float edgeX[kMaxCorners], edgeDx[kMaxCorners];
    for (int i = 0; i < n; ++i) {
        edgeX[i] = ex[i] != 0 ? -e0[i] / ex[i] : 0;
        edgeDx[i] = ex[i] != 0 ? -ey[i] / ex[i] : 0;
        if (ex[i] == 0) {  // ey y + e0 >= 0
            if (ey[i] > 0) minY = std::max(minY, -e0[i] / ey[i]);
            else if (ey[i] < 0) maxY = std::min(maxY, -e0[i] / ey[i]);
        }
    }
    const int py0 = std::max(0, CeilIn(minY - 0.5f, -2, pixelHeight_ + 1));
    const int py1 = std::min(pixelHeight_ - 1, FloorIn(maxY - 0.5f, -2, pixelHeight_ + 1));
    if (py0 > py1) return;
    const float maxRight = static_cast<float>(pixelWidth_) - 0.5f;
    for (int ty = py0 / kTexelPixels; ty <= py1 / kTexelPixels; ++ty) {
        // Each pixel row of the texel row meets the triangle in one span of pixel centres.
        int lo[kTexelPixels], hi[kTexelPixels];
        int rowFrom = pixelWidth_, rowTo = -1, fullFrom = 0, fullTo = pixelWidth_ - 1;
        for (int r = 0; r < kTexelPixels; ++r) {
            const int py = ty * kTexelPixels + r;
            const float cy = static_cast<float>(py) + 0.5f;
            float left = 0.5f, right = maxRight;
            for (int i = 0; i < n; ++i) {
                const float x = edgeX[i] + edgeDx[i] * cy;
                if (ex[i] > 0) left = std::max(left, x);
                else if (ex[i] < 0) right = std::min(right, x);
            }
            if (py < py0 || py > py1 || !(left <= right)) {
                lo[r] = pixelWidth_;
                hi[r] = -1;
                fullFrom = pixelWidth_;
                continue;
            }
            lo[r] = CeilIn(left - 0.5f, -1, pixelWidth_ + 1);
            hi[r] = FloorIn(right - 0.5f, -1, pixelWidth_ + 1);
            rowFrom = std::min(rowFrom, lo[r]);
            rowTo = std::max(rowTo, hi[r]);
            fullFrom = std::max(fullFrom, lo[r]);
            fullTo = std::min(fullTo, hi[r]);
        }
        if (rowFrom > rowTo) continue;
        Texel* row = texels_.data() + static_cast<size_t>(ty) * static_cast<size_t>(width_);
        const float cy = static_cast<float>(ty * kTexelPixels + 2);
        const float qRow = p[0].q + dqx * (2 - p[0].x) + dqy * (cy - p[0].y) - qDrop;
        for (int tx = rowFrom / kTexelPixels; tx <= rowTo / kTexelPixels; ++tx) {
            const int left = tx * kTexelPixels;
            const float q = std::max(qFloor, qRow + dqx * static_cast<float>(left));
            if (q <= row[tx].fullQ) continue;  // covered nearer already
            uint16_t mask = kAllPixels;
            if (left < fullFrom || left + kTexelPixels - 1 > fullTo) {
                mask = 0;
                for (int r = 0; r < kTexelPixels; ++r) {
                    const int a = std::max(lo[r] - left, 0), b = std::min(hi[r] - left, kTexelPixels - 1);
                    if (a <= b) mask = static_cast<uint16_t>(mask | (((2u << b) - 1) & ~((1u << a) - 1)) << (r * 4));
                }
                if (mask == 0) continue;
            }
            Cover(row[tx], mask, q);
        }
    }
}

namespace {

// Corners round the unit circle (x, z): a square's from 45 degrees, a hexagon's from 0.
constexpr float kSquare[] = {0.70710678f, 0.70710678f, -0.70710678f, 0.70710678f,
                             -0.70710678f, -0.70710678f, 0.70710678f, -0.70710678f};
constexpr float kHexagon[] = {1, 0, 0.5f, 0.86602540f, -0.5f, 0.86602540f, -1, 0, -0.5f, -0.86602540f,
                              0.5f, -0.86602540f};

}  // namespace

bool OcclusionBuffer::AddPrimitive(PrimitiveType type, const float model[16], const Vector3& eye) {
    // Every level of detail of the round primitives is a polygon of at least 6 sides inscribed
    // in their circles (radius 0.5), so a circle of 0.5 cos 30 degrees lies inside them all; a
    // sphere's coarsest polyhedron holds a ball of radius 0.4.
    constexpr float kInsideRound = 0.43f;
    switch (type) {
        case PrimitiveType::Cube:
            AddPrism(model, kSquare, 4, 0.70710678f, -0.5f, 0.5f, eye);
            return true;
        case PrimitiveType::Cylinder:  // radius 0.5, from -1 to 1
            AddPrism(model, kHexagon, 6, kInsideRound, -1, 1, eye);
            return true;
        case PrimitiveType::Capsule:  // its cylinder part, from -0.5 to 0.5
            AddPrism(model, kHexagon, 6, kInsideRound, -0.5f, 0.5f, eye);
            return true;
        case PrimitiveType::Sphere:  // corners 0.37 from the centre
            AddPrism(model, kHexagon, 6, 0.31f, -0.2f, 0.2f, eye);
            return true;
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            return false;
    }
    return false;
}

void OcclusionBuffer::AddPrism(const float model[16], const float* unitCircle, int sides, float radius, float y0,
                               float y1, const Vector3& eye) {
    constexpr int kMaxSides = 6;
    sides = std::clamp(sides, 3, kMaxSides);
    auto place = [model](float x, float y, float z) {
        return Vector3{model[0] * x + model[4] * y + model[8] * z + model[12],
                       model[1] * x + model[5] * y + model[9] * z + model[13],
                       model[2] * x + model[6] * y + model[10] * z + model[14]};
    };
    // Each corner is placed and projected once; a face with a corner off the view is left out.
    Vector3 world[2][kMaxSides];
    Projected screen[2][kMaxSides];
    bool onView[2][kMaxSides];
    for (int i = 0; i < sides; ++i) {
        const float x = radius * unitCircle[2 * i], z = radius * unitCircle[2 * i + 1];
        world[0][i] = place(x, y0, z);
        world[1][i] = place(x, y1, z);
        for (int end = 0; end < 2; ++end) onView[end][i] = Project(world[end][i], screen[end][i]);
    }
    const Vector3 centre = place(0, 0.5f * (y0 + y1), 0);
    // A face is drawn when the eye is on its outer side (the centre is on the inner one).
    auto facing = [&](const Vector3& a, const Vector3& b, const Vector3& c) {
        const Vector3 n = Vector3::Cross(b - a, c - a);
        return Vector3::Dot(n, eye - a) * Vector3::Dot(n, centre - a) < 0;
    };
    for (int i = 0; i < sides; ++i) {
        const int j = i + 1 < sides ? i + 1 : 0;
        if (!(onView[0][i] && onView[0][j] && onView[1][j] && onView[1][i])) continue;
        if (facing(world[0][i], world[0][j], world[1][j])) {
            Projected side[4] = {screen[0][i], screen[0][j], screen[1][j], screen[1][i]};
            FillProjected(side, 4, true);
        }
    }
    for (int end = 0; end < 2; ++end) {
        if (!std::all_of(onView[end], onView[end] + sides, [](bool b) { return b; })) continue;
        if (facing(world[end][0], world[end][1], world[end][2])) {
            Projected cap[kMaxSides];
            std::copy(screen[end], screen[end] + sides, cap);
            FillProjected(cap, sides, true);
        }
    }
}

bool OcclusionBuffer::BoxVisible(const Vector3& min, const Vector3& max) const {
    if (empty_) return true;
    // Clip coordinates are linear in the point: the corners are the lowest one plus the box's
    // edges along each axis.
    const float* m = viewProjection_.m;
    const Vector3 size = max - min;
    const float base[4] = {m[0] * min.x + m[4] * min.y + m[8] * min.z + m[12],
                           m[1] * min.x + m[5] * min.y + m[9] * min.z + m[13], 0,
                           m[3] * min.x + m[7] * min.y + m[11] * min.z + m[15]};
    const float edge[3][4] = {{m[0] * size.x, m[1] * size.x, 0, m[3] * size.x},
                              {m[4] * size.y, m[5] * size.y, 0, m[7] * size.y},
                              {m[8] * size.z, m[9] * size.z, 0, m[11] * size.z}};
    float loX = kNearest, hiX = -kNearest, loY = kNearest, hiY = -kNearest, nearestW = kNearest;
    for (int corner = 0; corner < 8; ++corner) {
        float x = base[0], y = base[1], w = base[3];
        for (int axis = 0; axis < 3; ++axis)
            if (corner & (1 << axis)) {
                x += edge[axis][0];
                y += edge[axis][1];
                w += edge[axis][3];
            }
        if (!(w > 1e-6f)) return true;  // reaches behind the eye
        const float q = 1 / w;
        const float sx = (x * q + 1) * 0.5f * static_cast<float>(pixelWidth_);
        const float sy = (y * q + 1) * 0.5f * static_cast<float>(pixelHeight_);
        loX = std::min(loX, sx);
        hiX = std::max(hiX, sx);
        loY = std::min(loY, sy);
        hiY = std::max(hiY, sy);
        nearestW = std::min(nearestW, w);
    }
    if (!std::isfinite(loX + hiX + loY + hiY)) return true;
    // The pixels whose centres the box's projection may reach.
    const int px0 = std::max(0, CeilIn(loX - 0.5f - edgeSlack_, -1, pixelWidth_ + 1));
    const int px1 = std::min(pixelWidth_ - 1, FloorIn(hiX - 0.5f + edgeSlack_, -1, pixelWidth_ + 1));
    const int py0 = std::max(0, CeilIn(loY - 0.5f - edgeSlack_, -1, pixelHeight_ + 1));
    const int py1 = std::min(pixelHeight_ - 1, FloorIn(hiY - 0.5f + edgeSlack_, -1, pixelHeight_ + 1));
    if (px0 > px1 || py0 > py1) return true;  // left to the frustum test
    // Hidden where surfaces nearer than the box's nearest point cover its pixels, with room
    // for rounding.
    const float needed = (1 + kDepthSlack) / nearestW;
    const int tx0 = px0 / kTexelPixels, tx1 = px1 / kTexelPixels;
    for (int ty = py0 / kTexelPixels; ty <= py1 / kTexelPixels; ++ty) {
        const Texel* row = texels_.data() + static_cast<size_t>(ty) * static_cast<size_t>(width_);
        // The reached rows of the texels in this row, as a mask of their first pixels.
        const int rowLo = std::max(py0 - ty * kTexelPixels, 0), rowHi = std::min(py1 - ty * kTexelPixels, 3);
        const uint16_t rows = static_cast<uint16_t>(((1u << (4 * rowHi + 4)) - 1) & ~((1u << (4 * rowLo)) - 1) & 0x1111);
        for (int tx = tx0; tx <= tx1; ++tx) {
            const Texel& t = row[tx];
            if (t.fullQ > needed) continue;
            const int colLo = std::max(px0 - tx * kTexelPixels, 0), colHi = std::min(px1 - tx * kTexelPixels, 3);
            // A row's pixels times the rows' first pixels: the 4-bit rows never carry.
            const uint16_t reached = static_cast<uint16_t>((((2u << colHi) - 1) & ~((1u << colLo) - 1)) * rows);
            if ((t.layerMask & reached) != reached || !(t.layerQ > needed)) return true;
        }
    }
    return false;
}
