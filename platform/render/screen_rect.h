// ScreenRect: the rectangle of a camera pass's pixels that a set of world-space boxes and
// points may cover, so that work meant only for what a pass draws (such as clearing the depth
// under the first-person weapon) is done there and not over the whole view.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
    bool Empty() const { return width <= 0 || height <= 0; }
};

class ScreenRect {
public:
    // The pass's view-projection and its viewport (pixels, origin bottom left).
    ScreenRect(const Matrix4x4& viewProjection, int x, int y, int width, int height);

    // A box by its eight corners, whose projections hold the box's.
    void AddBox(const Bounds& box);
    void AddPoint(const Vector3& point);

    // False once something reached the camera's plane or behind it, or was not finite: its
    // projection is unbounded, so the whole viewport must be assumed covered.
    bool Bounded() const { return bounded_; }
    // The covered pixels widened by one on each side for the rasterizer's rounding, cut to the
    // viewport; the whole viewport when not bounded, empty when nothing was added.
    PixelRect Rect() const;

private:
    Matrix4x4 viewProjection_;
    int x_, y_, width_, height_;
    bool bounded_ = true;
    bool any_ = false;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};
