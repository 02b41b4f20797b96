// Texts of the program's string table, by number.
#pragma once

#include "platform/CString.h"

// The text of the id, or the empty text when the table has no such id.
CString LoadResString(unsigned id);

// Puts a text in place of the table's text of the id for the rest of the
// process (a library whose host renames it: its application title).
void SetResStringOverride(unsigned id, const CString& text);

// Copies the text into buffer when its length plus the terminator fits
// bufferSize; otherwise the buffer receives the empty text, never a cut one.
// Returns buffer.
char* LoadResStringBuf(unsigned id, char* buffer, int bufferSize);

