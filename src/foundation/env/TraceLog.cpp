#include "foundation/env/TraceLog.h"

#include <mutex>

namespace {

std::mutex& ObserverMutex() {
    static std::mutex m;
    return m;
}

std::function<void(const CString&)>& Observer() {
    static std::function<void(const CString&)> observer;
    return observer;
}

}  // namespace

void SetTraceLogObserver(std::function<void(const CString&)> observer) {
    std::lock_guard lock(ObserverMutex());
    Observer() = std::move(observer);
}

void WriteTraceLog(const char* text) {
    std::lock_guard lock(ObserverMutex());
    if (Observer()) Observer()(CString(text));
}
