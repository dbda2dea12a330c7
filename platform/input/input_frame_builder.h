// InputFrameBuilder: turns the raw events an input source reports (fingers down, moved and up,
// keys, mouse buttons, wheel, text) into one frame's InputState with touch phases, deltas and
// key edges. It keeps what persists between frames (fingers down, keys and buttons held).
//
// One report per finger, key or button per frame: a finger that goes down and up before the
// frame is built is reported Began in this frame and Ended in the next (a key or button likewise
// reads down now and up next frame), so a quick tap is never lost and never seen as two states
// at once. Events past such a point wait for the next frame, in order.
// Main thread only; sources call it from InputSource::Poll.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_state.h"

class InputFrameBuilder {
public:
    // Positions in pixels, origin bottom left, y up. Finger ids are small non-negative integers.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    void FingerUp(int fingerId);  // at its last position
    // Every finger down is reported Canceled (the system took the screen away).
    void CancelFingers();

    // `repeat` marks the keyboard's auto-repeat of a held key.
    void KeyDown(KeyCode key, bool repeat = false);
    void KeyUp(KeyCode key);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void MouseMove(Vector2 position);
    // Movement of a locked pointer (relative mouse mode): adds to this frame's mouse delta
    // without moving the position.
    void MouseMoveRelative(Vector2 delta);
    void Scroll(Vector2 notches);
    void Text(std::string_view utf8);
    // Focus lost: held keys and buttons are released, fingers canceled.
    void ReleaseAll();

    // Applies everything reported since the last call (and what waited from it) to `state`.
    void EndFrame(InputState& state);

    // Events beyond this count within one frame are dropped (one log line per frame).
    static constexpr size_t MaxEventsPerFrame = 4096;

private:
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        CancelAll,
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        ReleaseAll
    };
    struct Event {
        Kind kind = Kind::FingerDown;
        int channel = 0;  // finger id, key index or button
        Vector2 position;
        bool flag = false;  // FingerUp: position given; KeyDown: auto-repeat
    };
    struct Finger {
        int id = 0;
        Vector2 position;
        Vector2 reported;    // position given in the last frame's report
        bool began = false;  // went down in the frame being built
        bool ended = false;
        bool canceled = false;
    };
    // Fingers, keys and buttons that already have their one report in the frame being built.
    struct Blocked {
        std::vector<int> fingers;
        std::bitset<InputState::KeyCount> keys;
        std::bitset<InputState::MouseButtonCount> buttons;
    };

    void Push(const Event& event);
    // Applies one event, or adds it to `later` when it has to wait for the next frame.
    void Apply(const Event& e, Blocked& blocked, std::vector<Event>& later);
    bool ApplyFinger(const Event& e, Blocked& blocked);
    Finger* FindFinger(int id);
    void ReportTouches(InputState& state);

    std::vector<Event> queue_;
    std::vector<Event> waiting_;   // deferred from the last frame, applied first
    std::vector<Finger> fingers_;  // sorted by id
    std::bitset<InputState::KeyCount> keysHeld_, keysDown_, keysUp_, keysRepeated_;
    std::bitset<InputState::MouseButtonCount> buttonsHeld_, buttonsDown_, buttonsUp_;
    Vector2 mousePosition_;
    Vector2 lastMousePosition_;
    Vector2 relativeMotion_;
    bool mouseKnown_ = false;
    Vector2 scroll_;
    std::string text_;
    bool overflowLogged_ = false;
};
