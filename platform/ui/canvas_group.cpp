// CanvasGroup: the interaction test up the hierarchy.
#include "platform/ui/canvas_group.h"

#include "platform/core/scene_object.h"

// Climbs from the object to the root; one enabled non-interactable group refuses input, and
// ignoreParentGroups ends the climb only after the other groups on the same object were checked.
bool CanvasGroup::AllowsInteraction(const SceneObject* object) {
    for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent()) {
        bool stop = false;
        for (const auto& c : t->Owner()->Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->IsActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return true;
}
