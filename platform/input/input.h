// Input: what the player does this frame, for game and UI code: touches, keys, mouse, named axes,
// the back key and typed text. Every call reads the snapshot the InputService of the current
// world took in the platform-events phase of this frame, so all readers in one frame agree.
// Without a current world or input service every value is neutral (no touches, nothing held,
// axes 0). Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"

class Input {
public:
    // Fingers reported this frame: every finger that is down, plus those that ended or were
    // canceled since the last frame. Ordered by finger id.
    static int TouchCount();
    // The touch at an index below TouchCount(); another index is logged (once) and gives a
    // default Touch.
    static Touch GetTouch(int index);

    // Held now / went down this frame / went up this frame. Auto-repeat is not a new press.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Went down this frame or auto-repeated while held (for text editing keys such as Backspace).
    static bool GetKeyRepeated(KeyCode key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // Mouse buttons: 0 left, 1 right, 2 middle; other values read false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Last known pointer position in pixels, origin bottom left, y up.
    static Vector2 MousePosition();
    // Wheel movement this frame in notches (y positive away from the user, x positive right).
    static Vector2 MouseScrollDelta();

    // Named axes:
    //   "Mouse X", "Mouse Y": pointer movement this frame in pixels x PointerAxisScale (y up). The
    //     mouse on the desktop; with a touch screen, the lowest-id finger that is down.
    //   "Horizontal", "Vertical": -1, 0 or 1 from A/D or Left/Right and S/W or Down/Up (no
    //     smoothing; opposite keys cancel).
    //   "Mouse ScrollWheel": the wheel's y this frame.
    // Another name is logged once and reads 0.
    static float GetAxis(std::string_view name);
    static constexpr float PointerAxisScale = 0.1f;

    // True in the frame the back key (Escape on the desktop, the system back key on phones) was
    // pressed; holding it does not repeat.
    static bool BackPressed();

    // UTF-8 text typed this frame while text input is on (empty otherwise).
    static std::string TextInput();
    // A text field turns text input on when it gains focus (a phone shows its keyboard) and off
    // when it loses it. Off at start.
    static void StartTextInput();
    static void StopTextInput();
    static bool IsTextInputActive();
};
