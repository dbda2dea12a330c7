// ScriptedInputSource: input fed by a test, frame by frame. Every call is queued and reported at
// the next platform-events phase, in call order; then the queue starts afresh. A finger put down
// and lifted before one frame (a tap) reads Began in that frame and Ended in the next, like a
// key pressed and released at once (PressKey, Back).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input_frame_builder.h"
#include "platform/input/input_source.h"

class ScriptedInputSource : public InputSource {
public:
    // Positions in pixels, origin bottom left, y up.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId);
    void FingerUp(int fingerId, Vector2 position);
    void CancelFingers();
    void Tap(int fingerId, Vector2 position);

    void KeyDown(KeyCode key);
    void KeyRepeat(KeyCode key);
    void KeyUp(KeyCode key);
    // Down in the next frame, up in the one after.
    void PressKey(KeyCode key);
    // The back key, pressed once.
    void Back() { PressKey(KeyCode::Escape); }

    void MouseMove(Vector2 position);
    // Pointer movement while the cursor is locked (the position stays put), pixels, y up.
    void MouseMoveRelative(Vector2 delta);
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    void Scroll(Vector2 notches);
    void Type(std::string utf8);
    // The window lost focus: keys and buttons released, fingers canceled.
    void LoseFocus();

    // Platform events other than input, applied to the world at the next poll.
    void RequestQuit();
    void SetApplicationPaused(bool paused);

    // What the service last asked of the keyboard.
    bool TextInputActive() const { return textInputActive_; }
    size_t PendingCount() const { return pending_.size(); }
    // What the service last asked of the pointer.
    const CursorRequest& CursorState() const { return cursor_; }

    void Poll(World& world, InputFrameBuilder& frame) override;
    void SetTextInputActive(bool active) override { textInputActive_ = active; }
    void SetCursor(const CursorRequest& cursor) override { cursor_ = cursor; }

private:
    using Step = std::function<void(World&, InputFrameBuilder&)>;
    void Queue(std::function<void(InputFrameBuilder&)> step);
    std::vector<Step> pending_;
    bool textInputActive_ = false;
    CursorRequest cursor_;
};
