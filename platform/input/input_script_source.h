// InputScriptSource: an input source that plays an InputScript on top of another source (the SDL
// event pump in a window; none when headless). The program calls BeginFrame with the run's frame
// number before it steps that frame; the next poll reports the inner source's events first, then
// the script's actions of that frame. Main thread only.
#pragma once

#include <memory>

#include "platform/input/input_script.h"
#include "platform/input/input_source.h"
#include "platform/input/scripted_input_source.h"

class InputScriptSource : public InputSource {
public:
    explicit InputScriptSource(InputScript script, std::unique_ptr<InputSource> inner = nullptr);

    // Queues the script's actions up to and including `frame`.
    void BeginFrame(long frame) { script_.Feed(frame, queued_); }
    void Poll(World& world, InputFrameBuilder& frame) override;
    void SetTextInputActive(bool active) override;

    InputSource* Inner() const { return inner_.get(); }
    const InputScript& Script() const { return script_; }

private:
    InputScript script_;
    std::unique_ptr<InputSource> inner_;
    ScriptedInputSource queued_;
};
