// SlidingToggle: a widget of the consent kit: an on/off switch whose knob slides along its track
// (in real time, so it also moves while the game is paused) and whose track takes the on or off
// colour. A tap flips it; SetValue notifies the value-changed listeners when the value changes.
// The layout gives it its knob and track and the knob's travel in canvas units. Main thread.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_image.h"

namespace VkSDK::Ad {

class SlidingToggle : public Behaviour, public PointerClickHandler {
public:
    Handle<RectTransform> knob;
    Handle<UiImage> track;
    Color onColor{0.20f, 0.65f, 0.32f, 1.0f};
    Color offColor{0.55f, 0.55f, 0.58f, 1.0f};
    float travel = 40;  // knob x from the off to the on position (canvas units)
    float slideSeconds = 0.15f;
    UiEvent<bool> onValueChanged;

    bool Value() const { return value_; }
    void SetValue(bool on, bool notify = true);
    // Puts the knob at its end position at once.
    void SnapKnob();
    // The knob's position along its travel, 0 (off) to 1 (on).
    float KnobPosition() const { return position_; }

    void Start() override;
    void Update() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    void Apply();
    bool value_ = true;
    float position_ = 1;
    float knobOffX_ = 0;  // the knob's anchored x when off, taken from the layout
    bool offRead_ = false;
    bool started_ = false;
};

}  // namespace VkSDK::Ad
