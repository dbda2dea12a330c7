// InputService: polls the source once per frame and publishes the snapshot.
#include "platform/input/input_service.h"

// Polls an optional source into the builder each frame, publishes the resulting state, and starts
// the source with text input off to match textInputActive_.
InputService::InputService(std::unique_ptr<InputSource> source) : source_(std::move(source)) {
    if (source_) source_->SetTextInputActive(false);
}

void InputService::OnPlatformEvents(World& world) {
    if (source_) source_->Poll(world, frame_);
    // Runs without a source too, so state_ is still rebuilt every frame.
    frame_.EndFrame(state_);
    if (!textInputActive_) state_.text.clear();
}

void InputService::SetTextInputActive(bool active) {
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (source_) source_->SetTextInputActive(active);
}

void InputService::SetCursorState(const CursorRequest& cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    if (source_) source_->SetCursor(cursor);
}
