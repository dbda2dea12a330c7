// SlidingToggle: value, slide and colours.
#include "ads/sliding_toggle.h"

#include <algorithm>

#include "platform/core/time.h"

namespace VkSDK::Ad {

// Keeps the switch's value apart from the knob's position: a change sets the value and track
// colour at once, then each Update slides the knob towards it. Until Start has run, a change snaps
// the knob instead.
void SlidingToggle::SetValue(bool on, bool notify) {
    if (on == value_) return;
    value_ = on;
    if (!started_) SnapKnob();
    Apply();
    if (notify) onValueChanged.Invoke(on);
}  // namespace VkSDK::Ad

void SlidingToggle::SnapKnob() {
    position_ = value_ ? 1.0f : 0.0f;
    Apply();
}  // namespace VkSDK::Ad

void SlidingToggle::Start() {
    started_ = true;
    SnapKnob();
}  // namespace VkSDK::Ad

void SlidingToggle::Update() {
    float target = value_ ? 1.0f : 0.0f;
    if (position_ == target) return;
    // With slideSeconds 0.15, a 0.03 s frame moves the knob 0.2 of the way. The min and max land
    // it exactly on target, which the equality test above needs.
    float step = slideSeconds > 0 ? Time::UnscaledDeltaTime() / slideSeconds : 1.0f;
    position_ = position_ < target ? std::min(target, position_ + step) : std::max(target, position_ - step);
    Apply();
}  // namespace VkSDK::Ad

void SlidingToggle::OnPointerClick(PointerEventData&) { SetValue(!value_); }

void SlidingToggle::Apply() {
    if (RectTransform* k = knob.Get()) {
        // Read once: later the x already includes the slide.
        if (!offRead_) {  // the layout places the knob at its off position
            knobOffX_ = k->AnchoredPosition().x;
            offRead_ = true;
        }
        Vector2 p = k->AnchoredPosition();
        p.x = knobOffX_ + travel * position_;
        k->SetAnchoredPosition(p);
    }
    if (UiImage* t = track.Get()) t->color = value_ ? onColor : offColor;
}  // namespace VkSDK::Ad

}  // namespace VkSDK::Ad
