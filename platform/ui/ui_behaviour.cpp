// UiBehaviour: shared helpers of the UI components.
#include "platform/ui/ui_behaviour.h"

#include "platform/ui/rect_transform.h"

RectTransform* UiBehaviour::GetRectTransform() const { return dynamic_cast<RectTransform*>(GetTransform()); }
