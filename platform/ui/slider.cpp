// Slider: clamping, visuals and pointer tracking.
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace {
// Keeps a clamped value and mirrors it in the anchors of the fill and handle rectangles. Pointer
// positions become a fraction of the track, then a value, and end in Set, the same route that code
// uses, so clamping, visuals and notification happen in one place.
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
}  // namespace

float Slider::Clamp(float value) const {
    // Limits given in reverse order are accepted.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers) v = Mathf::Round(v);
    return v;
}

float Slider::NormalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float fraction) {
    if (!Mathf::IsFinite(fraction)) return;
    SetValue(Mathf::Lerp(minValue, maxValue, fraction));
}

void Slider::Set(float value, bool notify) {
    if (!Mathf::IsFinite(value)) return;
    // Value() clamps the old value too, so listeners hear only of a change in the value as readers
    // see it.
    const float before = Value();
    value_ = Clamp(value);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The limits are public fields and may have changed since the value was stored.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = AxisOf(direction);
    const bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min = Vector2::Zero(), max = Vector2::One();
        // At n = 0.25 a reversed fill spans 0.75 to 1 along the axis, an ordinary one 0 to 0.25.
        if (reversed) min[axis] = 1 - n;
        else max[axis] = n;
        fill->SetAnchorMin(min);
        fill->SetAnchorMax(max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Starts from the handle's own anchors so that those across the axis are kept.
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1 - n : n;
        handle->SetAnchorMin(min);
        handle->SetAnchorMax(max);
    }
}

void Slider::FollowPointer(const PointerEventData& data) {
    RectTransform* area = nullptr;
    // The handle's parent is the track it moves along, so it is the preferred area to measure in.
    if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
    if (!area) area = GetRectTransform();
    if (!area) return;
    const int axis = AxisOf(direction);
    const Rect r = area->GetRect();
    const float span = axis == 0 ? r.width : r.height;
    if (span <= 0) return;
    const Vector2 local = area->WorldToLocal(data.position);
    // With r.x = -100, a width of 200 and local.x = -50 this gives 0.25, or 0.75 once reversed.
    float n = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / span);
    if (Reversed(direction)) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data);
}

// Lets the handle follow the finger without first crossing the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }
