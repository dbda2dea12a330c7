// CanvasGroup: settings for a whole sub-tree of widgets: alpha (multiplied into every graphic
// below, nested groups multiply), interactable (false makes every selectable below ignore input)
// and blocksRaycasts (false makes every graphic below transparent to pointer events, which then
// reach what lies underneath). ignoreParentGroups starts afresh from this group. Main thread.
#pragma once

#include "platform/ui/ui_behaviour.h"

class CanvasGroup : public UiBehaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    Kind ElementKind() const override { return Kind::Group; }

    // Whether the groups at and above `object` let its selectables take input.
    static bool AllowsInteraction(const SceneObject* object);
};
