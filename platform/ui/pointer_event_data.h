// PointerEventData: what the event system knows about one finger (the mouse is finger 0 on the
// desktop) while it is down: where it is and moved, where it went down, which objects took its
// press and its drag, and whether a release would still be a click. Positions in screen pixels,
// origin bottom left, y up. Handed to the event handlers of the widgets; valid for the call.
#pragma once

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/math/vector2.h"

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // pixels since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel notches (scroll events)

    Handle<SceneObject> pointerCurrentRaycast;  // the topmost raycast target under the finger now
    Handle<SceneObject> rawPointerPress;        // the raycast target the finger went down on
    Handle<SceneObject> pointerPress;           // the object that took the press (down and up)
    Handle<SceneObject> pointerDrag;            // the object that takes the drag
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a drag handler may clear it in InitializePotentialDrag
};
