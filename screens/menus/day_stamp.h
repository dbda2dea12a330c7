// DayStamp: the calendar day the daily sign-in stores in "LastDay" and the main menu compares
// with it: the local date as year, month and day, zero-padded and joined ("20260105" for
// 5 January 2026), so that every date of a year has its own stamp (11 January and 1 November
// differ). Main thread.
#pragma once

#include <string>

#include "platform/core/date_time.h"

// The stamp of a date: four-digit year, two-digit month, two-digit day.
std::string DayStamp(const LocalDateTime& date);
// The stamp of the device's local date now.
std::string TodayStamp();
