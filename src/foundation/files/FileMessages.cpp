#include "foundation/files/FileMessages.h"

#include "foundation/env/TraceLog.h"

// TEMPORARY until the message functions land.
void ShowFileWarning(const CString& text) { WriteTraceLog(text); }
