// ScreenRect: the pixels a pass's boxes and points may cover.
#include "platform/render/screen_rect.h"

#include <algorithm>
#include <cmath>

// Boxes and points added here grow one pixel range, which Rect then pads and clamps to the pass.
// Once an input cannot be bounded, bounded_ stays false, later adds do nothing and Rect returns
// the whole pass. nearestW must be positive, as AddClip divides by w.
ScreenRect::ScreenRect(const Matrix4x4& viewProjection, float nearestW, int x, int y, int width, int height)
    : viewProjection_(viewProjection), nearestW_(nearestW), x_(x), y_(y), width_(width), height_(height) {}

void ScreenRect::AddBox(const Bounds& box) {
    if (!bounded_) return;
    const Vector3 lo = box.Min(), hi = box.Max();
    Vector4 corners[8];
    // Bits 0, 1 and 2 of i pick the high side in x, y and z: corner 5 is hi.x, lo.y, hi.z.
    for (int i = 0; i < 8; ++i) {
        corners[i] = viewProjection_ * Vector4{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z, 1};
        if (!std::isfinite(corners[i].w)) {
            bounded_ = false;
            return;
        }
        if (corners[i].w >= nearestW_) AddClip(corners[i]);
    }
    // Where an edge crosses the cut, the cut's corner (clip space is linear along the edge).
    for (int i = 0; i < 8; ++i)
        for (int axis = 1; axis < 8; axis <<= 1) {
            // When the bit is already set j equals i, so each of the 12 edges is handled once,
            // from its low end.
            const int j = i | axis;
            if (j == i) continue;
            const Vector4& a = corners[i];
            const Vector4& b = corners[j];
            // Skipping edges with both ends on one side also ensures the w values differ, so the
            // division is sound. With a cut at 0.1 and ends at -0.9 and 1.1, t is 0.5.
            if ((a.w >= nearestW_) == (b.w >= nearestW_)) continue;
            const float t = (nearestW_ - a.w) / (b.w - a.w);
            AddClip({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, nearestW_});
        }
}

void ScreenRect::AddPoint(const Vector3& point) {
    if (!bounded_) return;
    const Vector4 clip = viewProjection_ * Vector4{point.x, point.y, point.z, 1.0f};
    // Unlike a box, a lone point behind the cut has no edge to clip, so the whole pass is used.
    if (!(clip.w >= nearestW_)) {  // also catches a NaN
        bounded_ = false;
        return;
    }
    AddClip(clip);
}

void ScreenRect::AddClip(const Vector4& clip) {
    // Maps -1..1 onto the pass: with x_ 100 and width_ 800, a ratio of 0.5 lands on pixel 700.
    const float px = static_cast<float>(x_) + (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width_);
    const float py = static_cast<float>(y_) + (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height_);
    if (!std::isfinite(px) || !std::isfinite(py)) {
        bounded_ = false;
        return;
    }
    if (!any_) {
        any_ = true;
        minX_ = maxX_ = px;
        minY_ = maxY_ = py;
        return;
    }
    minX_ = std::min(minX_, px);
    maxX_ = std::max(maxX_, px);
    minY_ = std::min(minY_, py);
    maxY_ = std::max(maxY_, py);
}

PixelRect ScreenRect::Rect() const {
    if (!bounded_) return {x_, y_, width_, height_};
    if (!any_) return {x_, y_, 0, 0};
    // Clamped in floating point first, so that far-off points cannot overflow an int.
    const auto clampX = [this](float v) {
        return static_cast<int>(std::clamp(v, static_cast<float>(x_), static_cast<float>(x_ + width_)));
    };
    const auto clampY = [this](float v) {
        return static_cast<int>(std::clamp(v, static_cast<float>(y_), static_cast<float>(y_ + height_)));
    };
    // One spare pixel is added on each side before clamping: 10.4 to 20.2 becomes 9 to 22. A range
    // wholly outside the pass collapses to zero size.
    const int left = clampX(std::floor(minX_) - 1), right = clampX(std::ceil(maxX_) + 1);
    const int bottom = clampY(std::floor(minY_) - 1), top = clampY(std::ceil(maxY_) + 1);
    return {left, bottom, right - left, top - bottom};
}
