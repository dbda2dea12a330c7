// Slider: a value in [minValue, maxValue] (whole numbers only when wholeNumbers is set) shown by a
// fill rectangle and a handle rectangle along its direction. A finger that goes down on it sets
// the value from its position at once and drags it from there; SetValue notifies the
// value-changed listeners when the value changes, just as a drag does; SetValueWithoutNotify
// does not. The value is clamped whenever it is read or set. Main thread.
#pragma once

#include "platform/content/enum_names.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
SORTIE_ENUM_NAMES(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
                  {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
                  {"TopToBottom", SliderDirection::TopToBottom})

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float Value() const { return Clamp(value_); }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a fraction of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnEnable() override;
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& data);
    float value_ = 0;
};
