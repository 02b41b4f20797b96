// The process's trace log: diagnostic lines for support staff, never shown to
// the user. WriteTraceLog never fails towards its caller.
#pragma once

#include <functional>

#include "platform/CString.h"

void WriteTraceLog(const char* text);

// Tests and tools may watch every line handed to the trace log. The observer
// sees the text as given (before the line end is added). Pass an empty
// function to stop watching.
void SetTraceLogObserver(std::function<void(const CString&)> observer);
