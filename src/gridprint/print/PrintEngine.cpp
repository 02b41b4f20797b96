/*
 * Keeps the one print engine state of the process and writes the date and time stamp from the
 * clock set in it, or from the system's local time when none is set.
 */
#include "gridprint/print/PrintEngine.h"

#include <ctime>

#include "foundation/format/StrUtil.h"

PrintEngineState& PrintEngine() {
    // Made on the first call. ResetPrintEngine assigns new contents to this same object, so
    // references already held stay valid.
    static PrintEngineState state;
    return state;
}

void ResetPrintEngine() { PrintEngine() = PrintEngineState(); }

namespace {

PrintClockReading ReadSystemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    PrintClockReading reading;
    // tm_year counts from 1900 and tm_mon from 0.
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
    return reading;
}

}  // namespace

CString FormatDateLineStamp() {
    const PrintEngineState& engine = PrintEngine();
    const PrintClockReading now = engine.clock ? engine.clock() : ReadSystemClock();
    return FormatString("%04d-%02d-%02d %02d.%02d", now.year, now.month, now.day, now.hour, now.minute);
}
