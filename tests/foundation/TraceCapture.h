// Collects the lines handed to the trace log while a test runs.
#pragma once

#include <vector>

#include "foundation/env/TraceLog.h"

class TraceCapture {
public:
    TraceCapture() {
        SetTraceLogObserver([this](const CString& line) { lines.push_back(line); });
    }
    ~TraceCapture() { SetTraceLogObserver({}); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::vector<CString> lines;
};
