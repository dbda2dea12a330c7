// RectTransform: the layout rectangle of a UI widget, a Transform whose local position follows
// from its parent's rectangle: anchors (fractions of the parent rectangle, min and max), a pivot
// (fraction of its own rectangle), an anchored position (pivot offset from the anchor point) and
// a size delta (size beyond the anchors' span). Changes apply at once to this rectangle and to
// every child rectangle, so positions are readable headless at any time. Moving the transform
// directly (SetPosition, SetLocalPosition) updates the anchored position to match. Units are the
// parent's units (canvas units below a Canvas, whose world space is screen pixels).
// Register it for content as "RectTransform"; it replaces the object's transform.
#pragma once

#include "platform/core/transform.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() { notifiesChanges_ = true; }

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(const Vector2& v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 OffsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }
    Vector2 OffsetMax() const { return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_); }
    void SetOffsetMin(const Vector2& v);
    void SetOffsetMax(const Vector2& v);
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units, relative to the pivot: (-pivot * size, size).
    Rect GetRect() const { return rect_; }
    Vector2 Size() const { return rect_.Size(); }
    // Corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right,
    // bottom-right.
    void GetWorldCorners(Vector3 out[4]) const;
    void GetLocalCorners(Vector3 out[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // Whether a world point (a screen pixel under a canvas) lies inside the rectangle, rotation
    // and scale included.
    bool ContainsWorldPoint(const Vector2& point) const;
    // A world point in this rectangle's local units (pivot at the origin).
    Vector2 WorldToLocal(const Vector2& point) const;

    RectTransform* ParentRect() const;

protected:
    void OnTransformChanged() override;
    void OnHierarchyChanged() override;

private:
    void Assign(Vector2& field, const Vector2& value, const char* what);
    Vector2 AnchorReference() const;
    // Recomputes the rectangle and the local position from the parent, then the children.
    void Recalculate();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    Vector3 appliedLocal_;  // the local position this rectangle last set or saw
    bool initialized_ = false;
    bool syncing_ = false;
};
