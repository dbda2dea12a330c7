// ScrollRect: a scroll view. Its content rectangle moves inside its viewport (the object's own
// rectangle unless given; give the viewport a RectMask to clip) when a finger drags it or the
// wheel turns over it, vertically, horizontally or both. Movement past the edges is free
// (Unrestricted), stopped at the edge (Clamped) or rubber-banded and pulled back with the
// elasticity time (Elastic); after a drag the content glides on and slows down when inertia is
// on. Time is unscaled, so scroll views work while the game is paused. The normalised position
// is 0 at the left/bottom edge and 1 at the right/top edge. Main thread.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/core/handle.h"
#include "platform/math/rect.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_behaviour.h"
#include "platform/ui/ui_event.h"

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };
SORTIE_ENUM_NAMES(ScrollMovementType, {"Unrestricted", ScrollMovementType::Unrestricted},
                  {"Elastic", ScrollMovementType::Elastic}, {"Clamped", ScrollMovementType::Clamped})

class ScrollRect : public UiBehaviour,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;  // seconds to settle back inside
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float scrollSensitivity = 20;     // units per wheel notch
    UiEvent<Vector2> onValueChanged;

    Vector2 NormalizedPosition();
    void SetNormalizedPosition(const Vector2& position);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* View() const;
    // Viewport and content bounds in viewport units; false without content.
    bool UpdateBounds();
    // How far the content, moved by `delta`, would have to move back to sit inside the viewport.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);

    Rect viewBounds_;
    Rect contentBounds_;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 velocity_;
    Vector2 previousPosition_;
    bool dragging_ = false;
};
