// Selectable: interactability, press state and colour tint.
#include "platform/ui/selectable.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"

// Decides whether the widget takes input and tints its graphic to match. The tint is worked out
// afresh on each ApplyTint call, so a change in a canvas group shows at the next LateUpdate
// without any notification.
bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(Owner()); }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (IsInteractable()) pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    // Cleared even when not interactable, so a widget disabled during a press does not stay
    // pressed.
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    if (transition != SelectableTransition::ColorTint) {
        g->SetTint(Color::White());
        return;
    }
    Color c = colors.normalColor;
    // Disabled wins over a press still held.
    if (!IsInteractable()) c = colors.disabledColor;
    else if (pressed_) c = colors.pressedColor;
    g->SetTint(c * colors.colorMultiplier);
}
