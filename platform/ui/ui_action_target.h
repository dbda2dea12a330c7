// UiActionTarget: a component (a screen, an overlay) that offers named actions to its layout.
// Layout files bind widget events to actions by name (a button's "onPress": "FireStart"); when
// the event happens, the nearest action target from the widget upward that knows the name runs
// it. An unknown name is logged once per name and does nothing. Main thread.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

class SceneObject;

class UiActionTarget {
public:
    virtual ~UiActionTarget() = default;
    void BindAction(const std::string& name, std::function<void()> action) { actions_[name] = std::move(action); }
    void UnbindAction(const std::string& name) { actions_.erase(name); }
    bool HasAction(const std::string& name) const { return actions_.count(name) != 0; }
    bool RunAction(const std::string& name);

    // Runs `name` on the nearest target at or above `from`; false (logged once) when none has it.
    static bool Run(SceneObject* from, const std::string& name);

private:
    std::unordered_map<std::string, std::function<void()>> actions_;
};
