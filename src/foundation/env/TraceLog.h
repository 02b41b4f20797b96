// The process's trace log: diagnostic lines for support staff, never shown to
// the user. The log is the file named after the application title with
// ".log" in the folder "Xeld/" of the user's application-data folder. The
// first call of a run creates it anew with a header line; every call then
// appends its text as one line (CR LF is added unless the text ends with a
// line feed). Lines are written at once, whole, from any thread.
// WriteTraceLog never fails towards its caller: a log that cannot be created
// drops the line, and the next call tries again. While another running
// process of the program holds the log, this one writes none.
#pragma once

#include <functional>

#include "platform/CString.h"

void WriteTraceLog(const char* text);

// Closes the log; the next call creates it anew.
void CloseTraceLog();

// The first line of the log: "File created by <product> <version>:
// <date and time> (TickCount = <ms since the system started>)" and CR LF.
CString FormatTraceLogHeader(const CString& productName, const CString& productVersion, const CString& dateTime,
                             int tickCount);

// Tests and tools may watch every line handed to the trace log. The observer
// sees the text as given (before the line end is added). Pass an empty
// function to stop watching.
void SetTraceLogObserver(std::function<void(const CString&)> observer);
