// FrameTimeLog: the frame-rate read-out's sums and its log line.
#include "app/frame_time_log.h"

#include <algorithm>
#include <cstdio>

// Sums frame and work times until a period has passed, then formats one line and starts again from
// zero.
std::optional<std::string> FrameTimeLog::Frame(double frameSeconds, double workSeconds) {
    elapsed_ += std::max(0.0, frameSeconds);
    work_ += std::max(0.0, workSeconds);
    worst_ = std::max(worst_, frameSeconds);
    ++frames_;
    if (elapsed_ < period_) return std::nullopt;
    char line[160];
    // For example, 300 frames in 5.0 s give 60.0 fps and a 16.7 ms mean.
    std::snprintf(line, sizeof line,
                  "Frames: %ld in %.1f s, %.1f fps; frame %.1f ms mean, %.1f ms worst; work %.1f ms mean", frames_,
                  elapsed_, frames_ / elapsed_, 1000 * elapsed_ / frames_, 1000 * worst_, 1000 * work_ / frames_);
    elapsed_ = work_ = worst_ = 0;
    frames_ = 0;
    return std::string(line);
}
