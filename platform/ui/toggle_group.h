// ToggleGroup: makes its toggles act as one choice: turning one on turns the others off. With
// allowSwitchOff false the toggle that is on cannot be switched off by a click. Toggles join the
// group named in their "group" field while enabled. Main thread.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/ui_behaviour.h"

class Toggle;

class ToggleGroup : public UiBehaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    bool IsOnlyOn(const Toggle* toggle) const;

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    void TurnOthersOff(Toggle* on, bool notify);
    std::vector<Handle<Toggle>> toggles_;
};
