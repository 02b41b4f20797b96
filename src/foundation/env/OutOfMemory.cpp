/*
 * Passes an out-of-memory report to a replaceable callback, or to the trace log when none is set.
 */
#include "foundation/env/OutOfMemory.h"

#include <mutex>

#include "foundation/env/TraceLog.h"

namespace {

std::mutex& ReporterMutex() {
    static std::mutex m;
    return m;
}

std::function<void()>& Reporter() {
    static std::function<void()> reporter;
    return reporter;
}

}  // namespace

void ReportOutOfMemory() {
    std::function<void()> reporter;
    {
        // Only the copy is made under the lock, so a reporter may itself call
        // SetOutOfMemoryReporter without a deadlock.
        std::lock_guard lock(ReporterMutex());
        reporter = Reporter();
    }
    if (reporter) {
        reporter();
    } else {
        WriteTraceLog("Minnesbrist!");
    }
}

void SetOutOfMemoryReporter(std::function<void()> reporter) {
    std::lock_guard lock(ReporterMutex());
    Reporter() = std::move(reporter);
}
