// Button: a selectable that runs its click listeners when a finger is released over it after
// going down on it (no click when released elsewhere or when a scroll view took the drag), and
// its press and release triggers when a finger goes down on it and when that finger lets go
// (also when a drag elsewhere took it). A non-interactable button ignores presses and clicks.
// Layouts bind the three events to actions of their screen by name (onClick, onPress,
// onRelease; see UiActionTarget). Main thread.
#pragma once

#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;
    std::string onClickAction, onPressAction, onReleaseAction;

    // Runs the click listeners as a tap would (nothing when not interactable).
    void Click();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
};
