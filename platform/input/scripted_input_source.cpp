// ScriptedInputSource: queued test input, replayed into the frame builder at the next poll.
#include "platform/input/scripted_input_source.h"

#include "platform/core/world.h"

// Turns scripted calls into closures held in pending_ and runs none of them until Poll, which
// plays them back in call order against the world and the frame builder. Input steps pass through
// Queue, which wraps a builder-only function to fit the two-argument Step, while quit and pause
// need the world and are appended directly. Sharing one list keeps both kinds in order relative to
// each other.
void ScriptedInputSource::Queue(std::function<void(InputFrameBuilder&)> step) {
    pending_.push_back([step = std::move(step)](World&, InputFrameBuilder& frame) { step(frame); });
}

void ScriptedInputSource::FingerDown(int fingerId, Vector2 position) {
    Queue([=](InputFrameBuilder& f) { f.FingerDown(fingerId, position); });
}
void ScriptedInputSource::FingerMove(int fingerId, Vector2 position) {
    Queue([=](InputFrameBuilder& f) { f.FingerMove(fingerId, position); });
}
void ScriptedInputSource::FingerUp(int fingerId) {
    Queue([=](InputFrameBuilder& f) { f.FingerUp(fingerId); });
}
void ScriptedInputSource::FingerUp(int fingerId, Vector2 position) {
    Queue([=](InputFrameBuilder& f) { f.FingerUp(fingerId, position); });
}
void ScriptedInputSource::CancelFingers() {
    Queue([](InputFrameBuilder& f) { f.CancelFingers(); });
}
void ScriptedInputSource::Tap(int fingerId, Vector2 position) {
    FingerDown(fingerId, position);
    FingerUp(fingerId, position);
}

void ScriptedInputSource::KeyDown(KeyCode key) {
    Queue([=](InputFrameBuilder& f) { f.KeyDown(key); });
}
// Passes true as the second argument, the same flag the SDL source sets for a key the system is
// auto-repeating.
void ScriptedInputSource::KeyRepeat(KeyCode key) {
    Queue([=](InputFrameBuilder& f) { f.KeyDown(key, true); });
}
void ScriptedInputSource::KeyUp(KeyCode key) {
    Queue([=](InputFrameBuilder& f) { f.KeyUp(key); });
}
void ScriptedInputSource::PressKey(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void ScriptedInputSource::MouseMove(Vector2 position) {
    Queue([=](InputFrameBuilder& f) { f.MouseMove(position); });
}
void ScriptedInputSource::MouseMoveRelative(Vector2 delta) {
    Queue([=](InputFrameBuilder& f) { f.MouseMoveRelative(delta); });
}
void ScriptedInputSource::MouseButtonDown(int button) {
    Queue([=](InputFrameBuilder& f) { f.MouseButtonDown(button); });
}
void ScriptedInputSource::MouseButtonUp(int button) {
    Queue([=](InputFrameBuilder& f) { f.MouseButtonUp(button); });
}
void ScriptedInputSource::Scroll(Vector2 notches) {
    Queue([=](InputFrameBuilder& f) { f.Scroll(notches); });
}
void ScriptedInputSource::Type(std::string utf8) {
    // The closure owns the text, since the step runs long after the caller's string may be gone.
    Queue([text = std::move(utf8)](InputFrameBuilder& f) { f.Text(text); });
}
void ScriptedInputSource::LoseFocus() {
    Queue([](InputFrameBuilder& f) { f.ReleaseAll(); });
}

void ScriptedInputSource::RequestQuit() {
    pending_.push_back([](World& world, InputFrameBuilder&) { world.RequestQuit(); });
}
void ScriptedInputSource::SetApplicationPaused(bool paused) {
    pending_.push_back([paused](World& world, InputFrameBuilder&) { world.SetApplicationPaused(paused); });
}

void ScriptedInputSource::Poll(World& world, InputFrameBuilder& frame) {
    // The batch is moved out before it runs, so a step that queues more input adds to pending_ for
    // the next Poll and does not disturb this loop.
    std::vector<Step> steps = std::move(pending_);
    // A moved-from vector has no guaranteed contents; clearing it makes the queue surely empty.
    pending_.clear();
    for (auto& step : steps) step(world, frame);
}
