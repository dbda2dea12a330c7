// Toggle: value changes, the check graphic and group membership.
#include "platform/ui/toggle.h"

#include "platform/ui/toggle_group.h"

// Keeps a toggle's state, check graphic and group in step: enabling joins the group, disabling
// leaves it, and a click asks for the opposite state.
void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group.Get()) g->Add(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group.Get()) g->Remove(this);
    Selectable::OnDisable();
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group.Get();
    if (!on && isOn_ && g && !g->allowSwitchOff && g->IsOnlyOn(this)) return;
    if (on == isOn_) return;
    // Stored before the group and the listeners run, so a nested Set to the same value returns at
    // once.
    isOn_ = on;
    ShowGraphic();
    if (on && g) g->TurnOthersOff(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* check = graphic.Get()) check->SetEnabled(isOn_);
}
