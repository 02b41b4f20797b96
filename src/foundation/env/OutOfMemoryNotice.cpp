/*
 * Keeps one process-wide notifier behind a mutex and, when memory runs out, runs it or else writes
 * a trace line.
 */
#include "foundation/env/OutOfMemoryNotice.h"

#include <mutex>

#include "foundation/env/TraceLog.h"

namespace {

std::mutex& NotifierMutex() {
    static std::mutex m;
    return m;
}

std::function<void()>& Notifier() {
    static std::function<void()> notifier;
    return notifier;
}

}  // namespace

void NotifyOutOfMemory() {
    std::function<void()> notifier;
    {
        std::lock_guard lock(NotifierMutex());
        // Copied so that the call runs outside the lock; a notifier may then install another
        // without deadlock.
        notifier = Notifier();
    }
    if (notifier) {
        notifier();
    } else {
        WriteTraceLog("Minnesbrist!");
    }
}

void SetOutOfMemoryNotifier(std::function<void()> notifier) {
    std::lock_guard lock(NotifierMutex());
    Notifier() = std::move(notifier);
}
