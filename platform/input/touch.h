// Touch: one finger as the input snapshot reports it for the current frame. Positions are in
// screen pixels with the origin at the bottom left and y up; on the desktop the mouse (left
// button held) is finger 0 unless a touch screen is in use.
#pragma once

#include "platform/math/vector2.h"

enum class TouchPhase {
    Began,       // the finger went down since the last frame (its delta is zero)
    Moved,       // down, and moved since the last frame
    Stationary,  // down, and did not move since the last frame
    Ended,       // lifted since the last frame (reported once, then gone)
    Canceled,    // taken away by the system (focus lost, app sent to the background)
};

struct Touch {
    int fingerId = 0;       // stable from Began to Ended; the lowest free id is given to a new finger
    Vector2 position;       // pixels, origin bottom left, y up
    Vector2 deltaPosition;  // pixels moved since the last frame's report of this finger
    TouchPhase phase = TouchPhase::Began;
};
