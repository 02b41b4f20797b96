// Puts the program's clock at a fixed moment while a test runs.
#pragma once

#include "foundation/env/Clock.h"

class FixedClock {
public:
    explicit FixedClock(const ClockTime& local) { Set(local, local); }
    FixedClock(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        const ClockTime t{year, month, day, hour, minute, second};
        Set(t, t);
    }
    // An empty source takes the fixed time away. It does not bring back an earlier one, so two of
    // these must not overlap.
    ~FixedClock() { SetClockSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    void Set(const ClockTime& local, const ClockTime& utc) {
        // Both times are captured by value, so the source outlives the arguments.
        SetClockSource([local, utc](bool wantUtc) { return wantUtc ? utc : local; });
    }
};
