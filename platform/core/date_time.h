// DateTime: the device's local date and time, replaceable in tests.
#pragma once

#include <functional>

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class DateTime {
public:
    static LocalDateTime Now();
    // Tests pin the clock; an empty function returns to the system clock.
    static void SetNowForTests(std::function<LocalDateTime()> now);
};
