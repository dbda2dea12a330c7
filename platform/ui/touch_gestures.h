// TouchGestures: the raw touch layer the HUD builds its stick and look areas on. For every finger
// (fingers that went down over a button included) it reports the start (the frame the finger
// went down), held (every later frame while it is down, moving or not) and the end (lifted or
// canceled), each with the finger id, the position in pixels (origin bottom left, y up) and the
// movement since the last frame. Handlers are added through the static facade and run in the
// pointer-dispatch phase, after the event system, in the order they were added; a handler
// added with an owner is dropped once the owner is destroyed. Without a UiSystem in the current
// world nothing is reported (logged once). Main thread.
#pragma once

#include <functional>

#include "platform/math/vector2.h"
#include "platform/ui/ui_event.h"

struct TouchGesture {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
};

enum class TouchGestureKind { Start, Held, End };

class TouchGestures {
public:
    using Handler = std::function<void(const TouchGesture&)>;
    // Each returns an id for Remove (0 when there is no UiSystem).
    static int OnTouchStart(Handler handler, Object* owner = nullptr) {
        return Add(TouchGestureKind::Start, std::move(handler), owner);
    }
    static int OnTouchHeld(Handler handler, Object* owner = nullptr) {
        return Add(TouchGestureKind::Held, std::move(handler), owner);
    }
    static int OnTouchEnd(Handler handler, Object* owner = nullptr) {
        return Add(TouchGestureKind::End, std::move(handler), owner);
    }
    static void Remove(int id);

private:
    static int Add(TouchGestureKind kind, Handler handler, Object* owner);
};

// The handler table behind the facade, one per UiSystem.
class TouchGestureHub {
public:
    int Add(TouchGestureKind kind, TouchGestures::Handler handler, Object* owner);
    void Remove(int id);
    size_t Count() const;
    // Reads this frame's touches from Input and calls the handlers.
    void Dispatch();

private:
    UiEvent<const TouchGesture&>& Of(TouchGestureKind kind) { return events_[static_cast<int>(kind)]; }
    UiEvent<const TouchGesture&> events_[3];
};
