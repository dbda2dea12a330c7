// TimeState: the clocks of one world, advanced in the first phase of every frame. All values are
// seconds; "scaled" clocks follow the time scale, "unscaled" and "real" ones do not.
#pragma once

#include <cstdint>
#include <functional>

struct TimeState {
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // unscaled seconds since start
    double realtime = 0;           // real seconds since start (wall clock, or the headless clock)
    double sceneLoadTime = 0;      // scaled time at which the active scene loaded
    double fixedTime = 0;          // scaled time of the last physics step
    float deltaTime = 0;           // scaled frame time
    float unscaledDeltaTime = 0;   // capped frame time before scaling
    float smoothDeltaTime = 0;     // low-pass filtered deltaTime
    float fixedDeltaTime = 0.02f;  // physics step
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;            // true while physics-step call-backs run
    std::function<double()> audioClock;  // seconds of audio output, set by the audio service
};
