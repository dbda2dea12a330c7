// Button: click, press and release.
#include "platform/ui/button.h"

#include "platform/ui/ui_action_target.h"

// Press and release follow the inherited pressed_ flag, and each event runs its code listeners
// before the action bound by name.
void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    UiActionTarget::Run(Owner(), onClickAction);
}

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!pressed_) return;
    onPress.Invoke();
    UiActionTarget::Run(Owner(), onPressAction);
}

void Button::OnPointerUp(PointerEventData& data) {
    // Saved first, because the base call may already clear the flag.
    const bool wasPressed = pressed_;
    Selectable::OnPointerUp(data);
    if (!wasPressed) return;
    onRelease.Invoke();
    UiActionTarget::Run(Owner(), onReleaseAction);
}

void Button::OnPointerClick(PointerEventData& /*data*/) { Click(); }
