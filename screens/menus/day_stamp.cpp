// DayStamp: the zero-padded stamp.
#include "screens/menus/day_stamp.h"

#include <cstdio>

#include "platform/core/date_time.h"

namespace DayStamp {

std::string Of(const LocalDateTime& date) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year, date.month, date.day);
    return buf;
}

std::string Today() { return Of(DateTime::Now()); }

}  // namespace DayStamp
