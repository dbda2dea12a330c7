// AnimationEvent: a named call placed at a time in a clip (a footstep sound, a reload click).
// When an animator's state passes the event's time, every enabled behaviour on the animator's
// object that also derives from AnimationEventReceiver gets OnAnimationEvent, after the pose of
// that frame is written (animation phase, main thread). Events fire for the current state and,
// during a blend, for the state blended into; once per pass through a looping clip.
//
// In a clip file: "events": [ { "time": 0.4, "function": "PlaySound", "int": 1, "float": 0,
//                               "string": "" } ]   (time in seconds of the clip, 0..length)
#pragma once

#include <string>

struct AnimationEvent {
    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};
