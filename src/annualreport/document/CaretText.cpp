/*
 * Splits and joins two-language texts at "^^" and turns stored line break marks into real ones.
 */
#include "annualreport/document/CaretText.h"

#include "foundation/format/TextUtil.h"

void SplitCaretText(const CString& text, CString& first, CString& second) {
    // Emptied before text is read, so text must not be the same object as either output.
    first.Empty();
    second.Empty();
    if (text.IsEmpty()) return;
    const int caret = FindString(text, "^^", 0, false);
    if (caret < 0) {
        first = text;
        return;
    }
    first = text.Left(caret);
    second = text.Mid(caret + 2);
}

CString JoinCaretText(const CString& first, const CString& second) {
    if (second.IsEmpty()) return first;
    return first + "^^" + second;
}

CString NyRadToLineBreaks(const CString& text) { return ReplaceString(text, "@NyRad", "\r\n", true); }
