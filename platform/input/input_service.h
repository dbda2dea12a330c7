// InputService: the engine service behind the Input facade. In the platform-events phase it
// polls its source and rebuilds the frame's InputState; everything read through Input during
// the rest of the frame comes from that snapshot. Without a source (headless) nothing is ever
// pressed. Main thread only.
#pragma once

#include <memory>

#include "platform/core/engine_service.h"
#include "platform/input/input_frame_builder.h"
#include "platform/input/input_source.h"
#include "platform/input/input_state.h"

class InputService : public EngineService {
public:
    explicit InputService(std::unique_ptr<InputSource> source = nullptr);
    const char* ServiceName() const override { return "Input"; }
    void OnPlatformEvents(World& world) override;

    // Valid until the next platform-events phase.
    const InputState& State() const { return state_; }
    // The source the service owns (null when headless); it lives as long as the service.
    InputSource* Source() const { return source_.get(); }

    // Typed text is kept only while text input is on.
    void SetTextInputActive(bool active);
    bool TextInputActive() const { return textInputActive_; }

    // Pointer lock and visibility, handed to the source when they change.
    void SetCursorState(const CursorRequest& cursor);
    const CursorRequest& CursorState() const { return cursor_; }

private:
    std::unique_ptr<InputSource> source_;
    InputFrameBuilder frame_;
    InputState state_;
    bool textInputActive_ = false;
    CursorRequest cursor_;
};
