// EventSystem: turns each frame's fingers into widget events. Per finger: down goes to the
// topmost raycast target under it (the first object upward with a down handler, else with a
// click handler, takes the press); up goes to the object that took the press; click follows up
// when the finger is released over the same object and no other object took a drag; a drag
// begins once the finger has moved dragThreshold pixels from where it went down (to the first
// object upward with a drag handler), then drags every frame it moves and ends at release.
// Fingers canceled by the system get up and end-drag but no click. The wheel scrolls the object
// under the mouse. Graphics under a canvas group that does not block raycasts, or hidden behind
// a modal blocker, get nothing. Owned by the UiSystem; runs in the pointer-dispatch phase.
#pragma once

#include <map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/pointer_event_data.h"

class UiSystem;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    float dragThreshold = 10;  // pixels

    // Reads this frame's touches and wheel from Input and sends the events.
    void Process();
    // Forgets every finger without sending anything (scene switches keep fingers otherwise).
    void Reset() { pointers_.clear(); }

    // The state of a finger that is down, or nullptr.
    const PointerEventData* Pointer(int fingerId) const;
    // True while the finger's press landed on a raycast target.
    bool IsPointerOverUi(int fingerId) const;

    // The selected object (a text field being edited); a press elsewhere deselects it.
    SceneObject* Selected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    // The first object at or above `start` with an enabled component implementing H.
    template <class H>
    static SceneObject* FindHandler(SceneObject* start) {
        for (Transform* t = start ? start->GetTransform() : nullptr; t; t = t->Parent())
            if (HasHandler<H>(t->Owner())) return t->Owner();
        return nullptr;
    }
    // Calls `call` on every enabled H of `target`; false when it has none.
    template <class H, class F>
    static bool Send(SceneObject* target, F&& call) {
        if (!target) return false;
        std::vector<Handle<Component>> found;
        for (const auto& c : target->Components())
            if (Accepts<H>(c.get())) found.emplace_back(c.get());
        for (auto& h : found)
            if (Component* c = h.Get(); c && Accepts<H>(c)) call(*dynamic_cast<H*>(c));
        return !found.empty();
    }
    // Sends to the first object upward that handles H; returns it (or nullptr).
    template <class H, class F>
    static SceneObject* SendUpward(SceneObject* start, F&& call) {
        SceneObject* target = FindHandler<H>(start);
        Send<H>(target, call);
        return target;
    }

private:
    template <class H>
    static bool Accepts(Component* c) {
        if (!dynamic_cast<H*>(c) || c->IsDestroyRequested()) return false;
        auto* b = dynamic_cast<Behaviour*>(c);
        return !b || b->IsActiveAndEnabled();
    }
    template <class H>
    static bool HasHandler(SceneObject* o) {
        for (const auto& c : o->Components())
            if (Accepts<H>(c.get())) return true;
        return false;
    }

    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool allowClick);
    void Scroll();

    UiSystem& ui_;
    std::map<int, PointerEventData> pointers_;
    Handle<SceneObject> selected_;
};
