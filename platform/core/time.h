// Time: read-only view of the current world's clocks for game code (seconds; "scaled" values
// follow the time scale). Without a current world every value is zero.
#pragma once

#include "platform/core/time_state.h"

class Time {
public:
    static float DeltaTime();  // scaled frame time (the fixed step inside FixedUpdate)
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static constexpr float kMaxTimeScale = 100;
    static void SetTimeScale(float scale);  // clamped to 0..kMaxTimeScale (NaN reads as 0)
    static double TimeSinceStart();         // scaled seconds
    static double UnscaledTime();
    static double RealtimeSinceStartup();  // real seconds
    static double TimeSinceLevelLoad();    // scaled seconds since the active scene loaded
    static double FixedTime();
    static int64_t FrameCount();
    static double AudioClock();  // seconds of audio output (0 without an audio service)
};
