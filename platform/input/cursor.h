// Cursor: the desktop mouse pointer's lock and visibility, for first-person look. Locked keeps
// the pointer in the middle of the window and reports its movement as relative motion (the
// "Mouse X"/"Mouse Y" axes keep working), Confined keeps it inside the window. The state is kept
// by the current world's InputService and handed to its source: SDL applies it to the window;
// headless and scripted sources only record it. Phones have no pointer to lock, so it changes
// nothing there. Without a current world the setters do nothing and the getters read None and
// visible. Main thread only.
#pragma once

#include <cstdint>

enum class CursorLockMode : uint8_t { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode LockState();
    static void SetLockState(CursorLockMode mode);
    static bool Visible();
    static void SetVisible(bool visible);
};
