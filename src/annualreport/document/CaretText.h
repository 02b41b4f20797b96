// Two-language texts: a heading's title, a body text and a column heading
// hold a Swedish and an English variant, joined by "^^" in the report
// files.
#pragma once

#include "platform/CString.h"

// Splits at the first "^^": the text before it to first, the rest (later
// "^^" included) to second; a text without "^^" goes to first whole. Both
// outputs are emptied first.
void SplitCaretText(const CString& text, CString& first, CString& second);
// first + "^^" + second when second is not empty, else first alone.
CString JoinCaretText(const CString& first, const CString& second);

// A line break is "\r\n" in memory and "@NyRad" in the report files: every
// "@NyRad" of the text as "\r\n".
CString NyRadToLineBreaks(const CString& text);
