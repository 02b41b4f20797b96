// Texts of the program's string table, by number.
#pragma once

#include "platform/CString.h"

// The text of the id, or the empty text when the table has no such id.
CString LoadResString(unsigned id);

// Copies the text into buffer when its length plus the terminator fits
// bufferSize; otherwise the buffer receives the empty text, never a cut one.
// Returns buffer.
char* LoadResStringBuf(unsigned id, char* buffer, int bufferSize);

