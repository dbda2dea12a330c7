// Toggle: an on/off switch. A click flips it (inside a toggle group that does not allow all off,
// the one that is on stays on); its check graphic is shown only while it is on. SetIsOn notifies
// the value-changed listeners when the value changes, as a click does; SetIsOnWithoutNotify does
// not. Main thread.
#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
public:
    Handle<Graphic> graphic;    // the check mark
    Handle<ToggleGroup> group;  // optional: at most one toggle of a group is on
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
};
