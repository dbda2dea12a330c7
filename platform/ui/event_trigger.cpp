// EventTrigger: listeners first, then the bound action.
#include "platform/ui/event_trigger.h"

#include "platform/ui/ui_action_target.h"

void EventTrigger::Fire(UiEvent<const PointerEventData&>& event, const std::string& action,
                        const PointerEventData& data) {
    event.Invoke(data);
    if (!action.empty()) UiActionTarget::Run(Owner(), action);
}
