// InputSource: where the InputService gets its events from: the SDL event pump on the desktop and
// phones, a scripted source in tests, or nothing (headless). Polled once per frame on the main
// thread in the platform-events phase.
#pragma once

#include "platform/input/cursor.h"

class InputFrameBuilder;

// What the game asked of the desktop pointer (see cursor.h).
struct CursorRequest {
    CursorLockMode lock = CursorLockMode::None;
    bool visible = true;
    bool operator==(const CursorRequest&) const = default;
};
class World;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Reports everything that happened since the last call into `frame`. Platform events that
    // are not input (quit, pause, screen size) are applied to the world and the device here.
    virtual void Poll(World& world, InputFrameBuilder& frame) = 0;
    // Text entry on or off (a phone shows or hides its keyboard).
    virtual void SetTextInputActive(bool /*active*/) {}
    // Pointer lock and visibility; a source without a pointer ignores it.
    virtual void SetCursor(const CursorRequest& /*cursor*/) {}
};
