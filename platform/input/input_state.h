// InputState: the snapshot of one frame's input that the Input facade reads. The InputService
// rebuilds it once per frame in the platform-events phase; it is a plain value, safe to copy.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vector2.h"

struct InputState {
    static constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);
    static constexpr int MouseButtonCount = 3;

    std::vector<Touch> touches;  // by finger id: fingers down plus those ended since last frame
    std::bitset<KeyCount> keysHeld, keysDown, keysUp, keysRepeated;
    std::bitset<MouseButtonCount> buttonsHeld, buttonsDown, buttonsUp;
    Vector2 mousePosition;  // pixels, origin bottom left, y up
    Vector2 mouseDelta;     // pixels the mouse moved this frame
    Vector2 scrollDelta;    // wheel notches this frame
    Vector2 pointerDelta;   // pixels behind "Mouse X"/"Mouse Y": the mouse, else the first finger
    std::string text;       // UTF-8 typed this frame
    bool backPressed = false;

    static size_t KeyIndex(KeyCode key) { return static_cast<size_t>(key); }
    static bool ValidKey(KeyCode key) { return KeyIndex(key) < KeyCount && key != KeyCode::None; }
    static bool ValidButton(int button) { return button >= 0 && button < MouseButtonCount; }
};
