// The one way the file operations tell the user about a failure.
#pragma once

#include "platform/CString.h"

void ShowFileWarning(const CString& text);
