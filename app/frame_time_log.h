// FrameTimeLog: the program's frame-rate read-out for development (--frame-times). It gathers
// every frame's time, start to start, and the part of it the frame worked (the world's tick:
// the game, the drawing and the present), and every few seconds of real time gives one log line:
// the frames shown, their rate, the mean and worst frame time and the mean work, so that a slow
// window shows whether it is short of time to work or waits somewhere else.
#pragma once

#include <optional>
#include <string>

class FrameTimeLog {
public:
    explicit FrameTimeLog(double periodSeconds = 5.0) : period_(periodSeconds) {}

    // One frame: its whole time since the last one started, and its work, in seconds. Returns
    // the read-out once a period's worth of frames has gathered (and starts the next period).
    std::optional<std::string> Frame(double frameSeconds, double workSeconds);

private:
    double period_;
    double elapsed_ = 0, work_ = 0, worst_ = 0;
    long frames_ = 0;
};
