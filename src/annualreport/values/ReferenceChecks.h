// Which parts of the report a changed company detail or a changed row
// affects: whether a text, or any cell of a table, names given fields or
// row ids through its placeholders; and the value of a text with its
// placeholders filled in. Each call reads the open group afresh.
#pragma once

#include <vector>

#include "platform/CString.h"

class CRepTabell;

// Whether a placeholder of the text names one of the fields (letter case
// not counting). A text of blanks names nothing; a call made while another
// runs (from inside the expansion) gives false at once.
bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames);
// The same over the cells of every row, up to the table's column count.
bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames);
// Whether a placeholder's row references hold one of the ids.
bool TextUsesRowId(const CString& text, const std::vector<int>& rowIds);
bool TableUsesRowId(const CRepTabell& table, const std::vector<int>& rowIds);

// The text with its placeholders filled in from the open group and every
// "@@" made "@"; blanks at its right end dropped. A call made while another
// runs (from inside the expansion) gives the empty text at once.
CString EvaluateText(const CString& text);
