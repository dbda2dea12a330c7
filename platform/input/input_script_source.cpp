// InputScriptSource: the inner source's events, then the script's queued ones.
#include "platform/input/input_script_source.h"

// Merges two sources into one poll: the owned inner source, which may be null, reports before the
// queue that BeginFrame fills, and text-input changes reach both.
InputScriptSource::InputScriptSource(InputScript script, std::unique_ptr<InputSource> inner)
    : script_(std::move(script)), inner_(std::move(inner)) {}

void InputScriptSource::Poll(World& world, InputFrameBuilder& frame) {
    if (inner_) inner_->Poll(world, frame);
    queued_.Poll(world, frame);
}

void InputScriptSource::SetTextInputActive(bool active) {
    if (inner_) inner_->SetTextInputActive(active);
    queued_.SetTextInputActive(active);
}
