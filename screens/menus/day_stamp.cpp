// DayStamp: formatting of the stored day stamp.
#include "screens/menus/day_stamp.h"

#include <cstdio>

std::string DayStamp(const LocalDateTime& date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year, date.month, date.day);
    return buf;
}

std::string TodayStamp() { return DayStamp(DateTime::Now()); }
