// The frame-rate read-out: one line a period, with the rate, the mean and worst frame and the work.
#include <gtest/gtest.h>

#include "app/frame_time_log.h"

namespace {

TEST(FrameTimeLogTest, OneLineAPeriodWithRateMeanWorstAndWork) {
    FrameTimeLog log(5.0);
    // 299 frames of 1/60 s, then one of 1/20 s: 5.03 s in all, the line comes with the last.
    for (int i = 0; i < 299; ++i) ASSERT_FALSE(log.Frame(1.0 / 60, 0.004)) << "frame " << i;
    auto line = log.Frame(1.0 / 20, 0.004);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "Frames: 300 in 5.0 s, 59.6 fps; frame 16.8 ms mean, 50.0 ms worst; work 4.0 ms mean");
    // The next period starts afresh: its worst is its own.
    for (int i = 0; i < 79; ++i) ASSERT_FALSE(log.Frame(0.0625, 0.0625));
    line = log.Frame(0.0625, 0.0625);
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, "Frames: 80 in 5.0 s, 16.0 fps; frame 62.5 ms mean, 62.5 ms worst; work 62.5 ms mean");
}

}  // namespace
