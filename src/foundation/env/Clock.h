// The program's clock: today's date and the time of day, local or UTC.
//
// Every reading of the current date or time in the program goes through
// here, so tests (and tools that replay a given day) can put the clock at a
// fixed moment instead of the system's.
#pragma once

#include <functional>

struct ClockTime {
    int year = 0;    // full year, e.g. 2024
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59 (a leap second reads as 59)
};

// The current moment broken down in the local time zone, or in UTC.
ClockTime GetLocalClockTime();
ClockTime GetUtcClockTime();

// Replaces the system clock: the source is asked for the local time
// (utc false) or the UTC time (utc true). An empty function returns to the
// system clock.
void SetClockSource(std::function<ClockTime(bool utc)> source);
