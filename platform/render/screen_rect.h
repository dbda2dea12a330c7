// ScreenRect: the rectangle of a camera pass's pixels that a set of world-space boxes and
// points may cover, so that work meant only for what a pass draws (such as clearing the depth
// under the first-person weapon) is done there and not over the whole view.
#pragma once

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
    bool Empty() const { return width <= 0 || height <= 0; }
};

class ScreenRect {
public:
    // The pass's view-projection and its viewport (pixels, origin bottom left). `nearestW` (> 0,
    // in clip w: metres in front of the eye for a perspective camera) lies at or before the
    // camera's near plane: nothing nearer is drawn.
    ScreenRect(const Matrix4x4& viewProjection, float nearestW, int x, int y, int width, int height);

    // A box, cut where it reaches nearer than `nearestW` (what lies there is clipped away when
    // drawn): the projections of its corners and of the cut's corners hold the projection of
    // the part that is drawn. A box wholly nearer adds nothing.
    void AddBox(const Bounds& box);
    // A point (a corner of a triangle) nearer than `nearestW` makes the rectangle unbounded, as
    // the rest of its triangle may reach anywhere on the screen.
    void AddPoint(const Vector3& point);

    // False once a point came nearer than `nearestW`, or a number was not finite: the whole
    // viewport must be assumed covered.
    bool Bounded() const { return bounded_; }
    // The covered pixels widened by one on each side for the rasterizer's rounding, cut to the
    // viewport; the whole viewport when not bounded, empty when nothing was added.
    PixelRect Rect() const;

private:
    void AddClip(const Vector4& clip);

    Matrix4x4 viewProjection_;
    float nearestW_;
    int x_, y_, width_, height_;
    bool bounded_ = true;
    bool any_ = false;
    float minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};
