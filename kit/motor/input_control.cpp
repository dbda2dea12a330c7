// InputControl: the bus handlers that turn the HUD's stick and look events into axes.
#include "kit/motor/input_control.h"

#include "foundation/event_management.h"
#include "foundation/event_name.h"
#include "kit/player/fps_player.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

// Stores stick and look events as axis values from Start until OnDestroy, and sets sprintHold once
// the stick has been held long enough.
InputControl* InputControl::instance = nullptr;

float InputControl::AccelerateInput(float input) const {
    // The constants cancel to 1, leaving a signed square scaled to 60 frames a second: with a 1/60
    // s step, -0.5 gives -0.25.
    return input * 0.125f * (Mathf::Abs(input) * 8.0f) * Time::SmoothDeltaTime() * 60.0f;
}

void InputControl::Awake() { instance = this; }

void InputControl::Start() {
    FPSPlayerComponent = GetComponent<FPSPlayer>();
    EventManagement::AddEvent(EventName::MOVE, this,
                              EventManagement::Action4([this](const std::string&, const Vector3& v) { OnMove(v); }));
    EventManagement::AddEvent(EventName::ROTATE, this,
                              EventManagement::Action4([this](const std::string&, const Vector3& v) { OnRotate(v); }));
}

void InputControl::OnDestroy() {
    // The handlers capture this, so they must not outlive the object.
    EventManagement::RemoveEventsOf(this);
    // A later Awake may have replaced the instance, which must then stay set.
    if (instance == this) instance = nullptr;
}

void InputControl::OnMove(const Vector3& stick) {
    const bool released = stick == Vector3::Zero();
    // A centred stick or fireHold restarts the count, leaving walkTime at one frame's time, not
    // zero.
    const float previous = (fireHold || released) ? 0.0f : walkTime;
    moveX = stick.x;
    moveY = stick.y;
    walkTime = previous + Time::DeltaTime();
    sprintHold = walkTime >= 2.0f;
}

void InputControl::OnRotate(const Vector3& look) {
    lookX = look.x;
    lookY = look.y;
}
