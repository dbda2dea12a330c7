// UiActionTarget: named actions and their look-up from a widget upward.
#include "platform/ui/ui_action_target.h"

#include <set>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

// Runs actions by name, searching from a widget's own object up through its parents. The first
// target that has the name ends the search, even when its action is empty and false comes back.
bool UiActionTarget::RunAction(const std::string& name) {
    auto it = actions_.find(name);
    if (it == actions_.end() || !it->second) return false;
    auto action = it->second;  // the action may rebind or unbind itself
    action();
    return true;
}

bool UiActionTarget::Run(SceneObject* from, const std::string& name) {
    if (name.empty() || !from) return false;
    for (Transform* t = from->GetTransform(); t; t = t->Parent()) {
        for (const auto& c : t->Owner()->Components()) {
            auto* target = dynamic_cast<UiActionTarget*>(c.get());
            // Returns at once, so the action may change the components without upsetting this
            // loop.
            if (target && target->HasAction(name)) return target->RunAction(name);
        }
    }
    static std::set<std::string> reported;
    // insert tells whether the name is new, so the warning mentions only the first widget that
    // asked.
    if (reported.insert(name).second)
        Log::Warning("UI: no screen above '" + from->Name() + "' offers the action '" + name + "'; nothing done");
    return false;
}
