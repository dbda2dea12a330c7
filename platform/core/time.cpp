// Time facade over World::Current().
#include "platform/core/time.h"

#include <algorithm>

#include "platform/core/world.h"

namespace {
// Hands back a reference, so the setters below write straight into the current world's clocks.
TimeState& State() {
    static TimeState idle;
    World* w = World::Current();
    return w ? w->Time() : idle;
}
}  // namespace

float Time::DeltaTime() {
    const TimeState& t = State();
    // Code run from a physics step sees the step length: 0.02 by default, even when the frame
    // itself took 0.016.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return State().smoothDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps fail this test and leave the previous step in place.
    if (seconds > 0) State().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(float scale) {
    // NaN and negative scales stop the clock; huge ones would make every wait pass at once.
    State().timeScale = scale >= 0 ? std::min(scale, kMaxTimeScale) : 0.0f;
}
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::RealtimeSinceStartup() { return State().realtime; }
double Time::TimeSinceLevelLoad() {
    const TimeState& t = State();
    return t.time - t.sceneLoadTime;
}
double Time::FixedTime() { return State().fixedTime; }
int64_t Time::FrameCount() { return State().frameCount; }
double Time::AudioClock() {
    const TimeState& t = State();
    // The function is empty until an audio service sets it, and calling an empty std::function
    // throws.
    return t.audioClock ? t.audioClock() : 0.0;
}
