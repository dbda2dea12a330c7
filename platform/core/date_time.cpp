// DateTime: localtime_r over the system clock, or the test clock.
#include "platform/core/date_time.h"

#include <ctime>

namespace {
std::function<LocalDateTime()>& Override() {
    static std::function<LocalDateTime()> now;
    return now;
}
}  // namespace

LocalDateTime DateTime::Now() {
    if (Override()) return Override()();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void DateTime::SetNowForTests(std::function<LocalDateTime()> now) { Override() = std::move(now); }
