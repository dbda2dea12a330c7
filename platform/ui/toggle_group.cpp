// ToggleGroup: membership and the one-on rule.
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

// Keeps a list of member handles without duplicates and switches the other members off when one
// comes on. A handle can go empty, so the walks test it before use.
void ToggleGroup::Add(Toggle* toggle) {
    Handle<Toggle> h(toggle);
    if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Remove(Toggle* toggle) { std::erase(toggles_, Handle<Toggle>(toggle)); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Handle<Toggle>& t) { return t && t->IsOn(); });
}

bool ToggleGroup::IsOnlyOn(const Toggle* toggle) const {
    for (const auto& t : toggles_)
        if (t && t.Get() != toggle && t->IsOn()) return false;
    return toggle && toggle->IsOn();
}

void ToggleGroup::TurnOthersOff(Toggle* on, bool notify) {
    // Walks a copy, since a listener called below may enable or disable toggles and so change
    // toggles_.
    const auto members = toggles_;
    for (const auto& t : members) {
        Toggle* other = t.Get();
        if (!other || other == on || !other->IsOn()) continue;
        other->isOn_ = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}
