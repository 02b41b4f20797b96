/*
 * Answers the local or UTC time from a replaceable source, or from the system clock when none is
 * set, with one mutex guarding the source.
 */
#include "foundation/env/Clock.h"

#include <ctime>
#include <mutex>

namespace {

std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

std::function<ClockTime(bool)>& Source() {
    static std::function<ClockTime(bool)> source;
    return source;
}

ClockTime SystemClock(bool utc) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (!(utc ? gmtime_r(&now, &parts) : localtime_r(&now, &parts))) return ClockTime{};
    ClockTime t;
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec > 59 ? 59 : parts.tm_sec;
    return t;
}

ClockTime Read(bool utc) {
    {
        // The lock is held while the source runs, so a source must not call the clock functions
        // itself: the mutex is not recursive and would deadlock.
        std::lock_guard lock(SourceMutex());
        if (Source()) return Source()(utc);
    }
    return SystemClock(utc);
}

}  // namespace

ClockTime GetLocalClockTime() { return Read(false); }
ClockTime GetUtcClockTime() { return Read(true); }

void SetClockSource(std::function<ClockTime(bool utc)> source) {
    std::lock_guard lock(SourceMutex());
    Source() = std::move(source);
}
