// The stored day stamp: zero-padded year, month and day, one stamp per date.
#include <gtest/gtest.h>

#include "screens/menus/day_stamp.h"

namespace {

TEST(DayStampTest, PadsMonthAndDaySoEveryDateOfAYearHasItsOwnStamp) {
    EXPECT_EQ(DayStamp({2026, 1, 5}), "20260105");
    EXPECT_EQ(DayStamp({2024, 12, 31}), "20241231");
    EXPECT_NE(DayStamp({2026, 1, 11}), DayStamp({2026, 11, 1}));
}

TEST(DayStampTest, TodayFollowsTheDeviceClock) {
    DateTime::SetNowForTests([] { return LocalDateTime{2026, 3, 9, 23, 59, 59}; });
    EXPECT_EQ(TodayStamp(), "20260309");
    DateTime::SetNowForTests(nullptr);
}

}  // namespace
