// The texts of the report files as the reader and the writer pass them
// through the builder's events: file texts. A file text is a text of the
// document in the files' own forms - a line break of a cell or a column
// heading as "@NyRad", of a title as a backslash and "n", the two languages
// of a text joined by "^^" - in which a character that must stand for
// itself where the forms would read it otherwise is marked: the byte 0x01
// before it. 0x01 itself is marked as 0x01 0x01.
//
// The saver writes a marked character, and every character the plain forms
// would lose, with an escape of its own (RepLex and ReportSaver); every
// text the plain forms carry is written byte for byte as before, so older
// files read as they always did and every text comes back as typed.
#pragma once

#include "platform/CString.h"

inline constexpr char kRepFileMark = '\x01';

// A text of the document as a plain file text: every 0x01 marked.
CString MarkFileText(const CString& text);
// The document's text of a plain file text: every mark taken away.
CString UnmarkFileText(const CString& marked);

// A text whose line breaks (CR LF) the files write as word ("@NyRad", or a
// backslash and "n") and also read as other (a column heading's line break
// is "@NyRad", and older files wrote a backslash and "n"): CR LF as word,
// the first character of every word or other the text holds itself marked.
CString LineBreaksToFileText(const CString& text, const char* word, const char* other = nullptr);
// The text of such a file text: every unmarked word or other a line break,
// every mark taken away.
CString FileTextToLineBreaks(const CString& marked, const char* word, const char* other = nullptr);

// Two file texts joined by "^^" as the files join the two languages of a
// text (the second left out when empty); when the join would not split back
// into them, every caret of the two is marked first.
CString JoinFileCaretText(const CString& first, const CString& second);
// A joined file text split at its first unmarked "^^".
void SplitFileCaretText(const CString& marked, CString& first, CString& second);
