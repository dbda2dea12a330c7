// OcclusionBuffer: a coarse depth picture of a camera's nearest opaque surfaces, drawn on the
// CPU, so that objects wholly behind them are not handed to the GPU. The software renderer pays
// for the vertices and triangles of everything it is given, hidden or not, and in a level of
// crates and walls seen from eye height most of the far props are hidden by the near ones.
// Conservative: each texel (4 x 4 pixels) knows which of its pixel centres the occluders cover
// and a depth that they are all nearer than, and a box is hidden only where every pixel its
// projection may reach is covered nearer than the box's nearest point; so what is culled would
// not have shown. A texel keeps one full cover (all 16 pixels) and one partial layer that
// the next triangles add to (the layer's depth is the farthest of its parts), so the thin
// triangles of a round prop or the two halves of a wall's face cover texels together.
// Triangles reaching past the near or far plane occlude nothing. CPU only (testable headless);
// main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh_primitives.h"

class OcclusionBuffer {
public:
    // The side of a texel in pixels.
    static constexpr int kTexelPixels = 4;

    // The GPU's precision of vertex positions on screen (GL_SUBPIXEL_BITS; at least 4 in
    // OpenGL ES 3.0, which is taken until told): a vertex may move by half a step when it is
    // snapped, so a pixel centre counts as covered only a step inside an occluder's edges, and
    // an occludee may reach a step beyond its box.
    void SetSubpixelBits(int bits);
    // Starts an empty picture of a view of pixelWidth x pixelHeight through `viewProjection`
    // (world to OpenGL clip space).
    void Begin(const Matrix4x4& viewProjection, int pixelWidth, int pixelHeight);
    // Draws a world-space triangle of an opaque surface. `bothSides`: drawn from behind too;
    // otherwise only a face that winds clockwise on screen (a front face) occludes.
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool bothSides);
    // The same for a flat convex polygon of up to kMaxCorners corners in order round it.
    void AddPolygon(const Vector3* corners, int n, bool bothSides);
    static constexpr int kMaxCorners = 8;
    // Draws a solid of the built-in primitive drawn with `model` (column-major, its bottom row
    // ignored), seen from `eye`: a prism inside the primitive at every level of detail (all of
    // a cube, a hexagonal prism within a cylinder, a capsule's middle or a sphere), its faces
    // turned to the eye. False for planes and quads, which hide too little to be worth it.
    bool AddPrimitive(PrimitiveType type, const float model[16], const Vector3& eye);
    // False when the world box is certainly hidden behind what was drawn.
    bool BoxVisible(const Vector3& min, const Vector3& max) const;
    // Whether any pixel is covered.
    bool Empty() const { return empty_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    struct Projected {
        float x, y, q;  // pixels from the bottom left; q = 1 / w, larger is nearer
    };
    struct Texel {
        float fullQ = 0;   // every pixel is covered by surfaces with 1 / w above this (0: not known)
        float layerQ = 0;  // the pixels of layerMask are covered above this
        uint16_t layerMask = 0;
    };
    // False when the point is not between the near and far planes.
    bool Project(const Vector3& p, Projected& out) const;
    void Cover(Texel& t, uint16_t mask, float q);
    // Draws a polygon of n projected corners (reordered in place).
    void FillProjected(Projected* p, int n, bool bothSides);
    // A prism round the y axis from y0 to y1 in model space whose corners are the `sides`
    // points of `unitCircle` (x, z pairs) times `radius`.
    void AddPrism(const float model[16], const float* unitCircle, int sides, float radius, float y0, float y1,
                  const Vector3& eye);
    uint16_t OffViewPixels(int x, int y) const;

    Matrix4x4 viewProjection_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
    int width_ = 0, height_ = 0;
    float edgeSlack_ = 1.0f / 16;  // pixels
    std::vector<Texel> texels_;
    bool empty_ = true;
};
