// RectTransform: anchor and pivot maths with eager propagation to child rectangles.
#include "platform/ui/rect_transform.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/math/mathf.h"

namespace {
// Turns anchors, pivot, size delta and anchored position into a local rectangle and a local
// position. Setters reject non-finite input, store the value and call Recalculate, which reads the
// parent's rectangle and goes on to child rectangles if this one changed. The path also runs
// backwards: when the transform is moved directly, OnTransformChanged derives the anchored
// position from the new place. The syncing_ flag keeps the two directions apart.
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
bool Finite(const Vector2& v) { return Mathf::IsFinite(v.x) && Mathf::IsFinite(v.y); }
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool Accept(const Vector2& v, const char* what, const RectTransform* t) {
    if (Finite(v)) return true;
    Log::Warning(std::string("RectTransform: ignored a non-finite ") + what + " on '" + t->Name() + "'");
    return false;
}
}  // namespace

RectTransform* RectTransform::ParentRect() const { return dynamic_cast<RectTransform*>(Parent()); }

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    const Rect p = parent ? parent->rect_ : Rect{};
    // The pivot picks the point between the two anchors: anchors 0 and 1 with pivot 0.5 give 0.5,
    // which in a parent spanning -100 to 100 is 0.
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return p.Min() + Vector2::Scale(p.Size(), anchor);
}

void RectTransform::Recalculate() {
    initialized_ = true;
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->rect_.Size() : Vector2::Zero();
    const Vector2 size = Vector2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
    // In a parent 200 wide, anchors 0 and 1 with a size delta of -20 give a width of 180, and
    // pivot 0.5 puts the left edge at -90.
    const Rect next{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const Vector2 place = AnchorReference() + anchoredPosition_;
    const Vector3 local = LocalPosition();
    if (local.x != place.x || local.y != place.y) {
        // SetLocalPosition reports back through OnTransformChanged, which must not take this write
        // for an outside move.
        syncing_ = true;
        SetLocalPosition({place.x, place.y, local.z});
        syncing_ = false;
    }
    appliedLocal_ = LocalPosition();
    // Children depend on this rectangle in local units, so a mere move needs no work on them and
    // the recursion ends here.
    if (SameRect(next, rect_)) return;
    rect_ = next;
    for (Transform* child : Children())
        if (auto* r = dynamic_cast<RectTransform*>(child)) r->Recalculate();
}

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    if (!initialized_) {
        // Just took over from a plain transform: keep its place.
        const Vector3 local = LocalPosition();
        anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference();
        Recalculate();
        return;
    }
    const Vector3 local = LocalPosition();
    // Rotation, scale and z changes also arrive here and leave the anchored position alone. An x
    // or y move is the inverse of the sum in Recalculate; the size stays as it was, so nothing is
    // recomputed.
    if (local.x != appliedLocal_.x || local.y != appliedLocal_.y) {
        anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference();
    }
    appliedLocal_ = local;
}

void RectTransform::OnHierarchyChanged() { Recalculate(); }

void RectTransform::Assign(Vector2& field, const Vector2& value, const char* what) {
    if (!Accept(value, what, this)) return;
    // Before the first Recalculate even an unchanged value must go through, because the defaults
    // have not been applied to the transform yet.
    if (Same(value, field) && initialized_) return;
    field = value;
    Recalculate();
}

void RectTransform::SetAnchorMin(const Vector2& v) { Assign(anchorMin_, v, "anchor"); }
void RectTransform::SetAnchorMax(const Vector2& v) { Assign(anchorMax_, v, "anchor"); }
void RectTransform::SetPivot(const Vector2& v) { Assign(pivot_, v, "pivot"); }
void RectTransform::SetAnchoredPosition(const Vector2& v) { Assign(anchoredPosition_, v, "anchored position"); }
void RectTransform::SetSizeDelta(const Vector2& v) { Assign(sizeDelta_, v, "size"); }

void RectTransform::SetOffsetMin(const Vector2& v) {
    if (!Accept(v, "offset", this)) return;
    // Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and
    // offsets -50 and 50, setting -70 gives delta -20, size 120 and anchored position -10, so the
    // upper offset stays 50.
    const Vector2 delta = v - OffsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += Vector2::Scale(delta, Vector2::One() - pivot_);
    Recalculate();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    if (!Accept(v, "offset", this)) return;
    const Vector2 delta = v - OffsetMax();
    sizeDelta_ += delta;
    // The opposite corner stays put here, so the pivot moves by its own fraction of the growth.
    anchoredPosition_ += Vector2::Scale(delta, pivot_);
    Recalculate();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    if (!Mathf::IsFinite(size)) return;
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->rect_.Size() : Vector2::Zero();
    Vector2 delta = sizeDelta_;
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // For a size of 150 in a parent of 200 with anchors 0 and 1, the delta is -50. The anchors
    // stay, so a later change of the parent still resizes this rectangle.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    out[0] = {rect_.XMin(), rect_.YMin(), 0};
    out[1] = {rect_.XMin(), rect_.YMax(), 0};
    out[2] = {rect_.XMax(), rect_.YMax(), 0};
    out[3] = {rect_.XMax(), rect_.YMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    const Matrix4x4& m = LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    // Under rotation no corner is sure to be the smallest or largest, so all four are compared. A
    // 100 unit square turned by 45 degrees has bounds about 141 wide.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = Mathf::Min(x0, c[i].x);
        x1 = Mathf::Max(x1, c[i].x);
        y0 = Mathf::Min(y0, c[i].y);
        y1 = Mathf::Max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 RectTransform::WorldToLocal(const Vector2& point) const {
    const Vector3 p = InverseTransformPoint({point.x, point.y, 0});
    return {p.x, p.y};
}

bool RectTransform::ContainsWorldPoint(const Vector2& point) const {
    const Vector2 p = WorldToLocal(point);
    // Edges count as inside, so a point on the shared edge of two touching rectangles is in both.
    return p.x >= rect_.XMin() && p.x <= rect_.XMax() && p.y >= rect_.YMin() && p.y <= rect_.YMax();
}
