// ScrollRect: bounds, drag with rubber-banding, inertia and the normalised position.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_transform.h"

namespace {
// The visible part of an over-drag: grows ever more slowly, never beyond one view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 100 and an over-drag of 100 this gives (1 - 1 / 1.55) * 100, about 35.5; the
    // sign of the over-drag is kept.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetRectTransform();
}

// Refreshes the two rectangles that the offset and normalised position calculations read. They go
// stale as soon as the content moves, so callers run this first and stop when it returns false.
bool ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    viewBounds_ = view->GetRect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = Mathf::Infinity, y0 = Mathf::Infinity, x1 = Mathf::NegativeInfinity, y1 = Mathf::NegativeInfinity;
    for (const Vector3& w : corners) {
        // Going through world space puts both rectangles in the view's units; taking the extremes
        // of four corners gives an upright box even for rotated content.
        const Vector2 p = view->WorldToLocal({w.x, w.y});
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Content smaller than the view behaves as if it were as large, aligned by its pivot.
    const Vector2 pivot = c->Pivot();
    Rect b = Rect::MinMaxRect(x0, y0, x1, y1);
    // For example, content 60 wide in a view of 100 with pivot.x 0.5 is moved 20 to the left and
    // widened to 100, which leaves 20 spare on each side.
    if (b.width < viewBounds_.width) {
        b.x -= (viewBounds_.width - b.width) * pivot.x;
        b.width = viewBounds_.width;
    }
    if (b.height < viewBounds_.height) {
        b.y -= (viewBounds_.height - b.height) * pivot.y;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
    return true;
}

// With the view at 0..100 and content at 0..300, a delta of +20 puts the content's low edge at 20,
// so the offset is -20. Axes that are switched off keep a zero offset, and the 0.001 tolerance
// ignores rounding noise at the edges.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        const float min = contentBounds_.Min()[i] + delta[i];
        const float max = contentBounds_.Max()[i] + delta[i];
        if (min > viewBounds_.Min()[i] + 0.001f) offset[i] = viewBounds_.Min()[i] - min;
        else if (max < viewBounds_.Max()[i] - 0.001f) offset[i] = viewBounds_.Max()[i] - max;
    }
    return offset;
}

// Holds a switched-off axis at its present position, and refreshes the bounds after a move so that
// they match the new place.
void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position.x == current.x && position.y == current.y) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnEnable() {
    // Without this the first LateUpdate could take the starting position for a movement and notify
    // listeners.
    if (RectTransform* c = content.Get()) previousPosition_ = c->AnchoredPosition();
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// Stops a gliding view before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    UpdateBounds();
    pointerStart_ = view->WorldToLocal(data.position);
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    // OnDisable clears dragging_, so the rest of an interrupted drag is ignored until a new one
    // begins.
    if (!dragging_ || !view || !c) return;
    UpdateBounds();
    const Vector2 local = view->WorldToLocal(data.position);
    // Measured from the start of the drag rather than from the last event, so the resistance past
    // an edge does not build up and the content follows the finger back.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // The bounds describe the content where it is now, so the offset needs the step from there,
    // not from the drag's start.
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        // The offset has just pinned the content to the edge; this lets part of the over-drag back
        // in. In a view of 100, 100 past the edge gives an offset of -100 and the content ends
        // about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !UpdateBounds()) return;
    // Turning the wheel towards the user shows what lies below (or to the right).
    Vector2 delta{-data.scrollDelta.x, -data.scrollDelta.y};
    // A view that scrolls one way only also accepts the other wheel axis when that is the stronger
    // one.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = -delta.y;
        delta.y = 0;
    }
    Vector2 position = c->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may be wheeled past the edge; LateUpdate then pulls it back.
    if (movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
    SetContentPosition(position);
}

// Moves the content first, then samples velocity, then notifies. previousPosition_ must be updated
// last, because both later steps compare against it.
void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c || !UpdateBounds()) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 before = c->AnchoredPosition();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
        Vector2 position = before;
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring replaces the glide on that axis. SmoothDamp starts from the
            // current velocity and updates it, so a glide runs over the edge smoothly.
            if (movementType == ScrollMovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                const float smooth = std::max(elasticity, 0.0001f);
                position[axis] =
                    Mathf::SmoothDamp(before[axis], before[axis] + offset[axis], speed, smooth, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate:
                // at 0.135, a speed of 100 is 13.5 after one second however many frames that took.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - before);
        SetContentPosition(position);
    }
    const Vector2 now = c->AnchoredPosition();
    if (dragging_ && inertia && dt > 0) {
        // Blends towards the latest speed, by a fifth at dt 0.02, so that one uneven frame does
        // not decide the glide after release.
        const Vector2 fresh = (now - previousPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, fresh, dt * 10);
    }
    // Comparing positions catches drags, wheel, glide and moves made by code alike, with at most
    // one notification per call.
    if (!(now.x == previousPosition_.x && now.y == previousPosition_.y)) onValueChanged.Invoke(NormalizedPosition());
    previousPosition_ = now;
}

Vector2 ScrollRect::NormalizedPosition() {
    if (!UpdateBounds()) return {};
    Vector2 out;
    for (int i = 0; i < 2; ++i) {
        const float hidden = contentBounds_.Size()[i] - viewBounds_.Size()[i];
        // Nothing is hidden here, so dividing would be meaningless; the answer is just one end or
        // the other.
        if (hidden <= 0.001f) out[i] = viewBounds_.Min()[i] > contentBounds_.Min()[i] ? 1.0f : 0.0f;
        else out[i] = (viewBounds_.Min()[i] - contentBounds_.Min()[i]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c || !Mathf::IsFinite(value) || !UpdateBounds()) return;
    const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
    // Inverse of NormalizedPosition: with the view at 0..100 and content 300 long, 200 is hidden,
    // so 0.25 puts the content's low edge at -50.
    const float wantedMin = viewBounds_.Min()[axis] - value * hidden;
    Vector2 position = c->AnchoredPosition();
    position[axis] += wantedMin - contentBounds_.Min()[axis];
    const bool h = horizontal, v = vertical;
    horizontal = vertical = true;  // code may move an axis the finger cannot
    SetContentPosition(position);
    horizontal = h;
    vertical = v;
}
