// Which parts of the report a changed company detail or a changed row
// affects: whether a text, or any cell of a table, names given fields or
// row ids through its placeholders; and the value of a text with its
// placeholders filled in. A call without values reads the open group
// afresh.
#pragma once

#include <vector>

#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "platform/CString.h"

class CArFieldMan;
class CRepTabell;

// The open group's values the field check expands placeholders with: its
// row balances and the controller's field manager, each read the first
// time a text needs it and kept for the object's life, so that a check
// over many texts reads the group once.
class CRefCheckValues {
public:
    const CSaldoFromRadID& RadIds();
    CKontoBuf& KontoBuf() { return m_kontoBuf; }
    // The controller's field manager, refreshed; null without a controller.
    CArFieldMan* Fields();

private:
    CSaldoFromRadID m_radIds;
    CKontoBuf m_kontoBuf;
    CArFieldMan* m_pFields = nullptr;
    bool m_bFieldsRead = false;
};

// Whether a placeholder of the text names one of the fields (letter case
// not counting). A text of blanks names nothing; a call made while another
// runs (from inside the expansion) gives false at once.
bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames);
// The same with the group's values read once for many texts.
bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, CRefCheckValues& values);
// The same over the cells of every row, up to the table's column count.
bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames);
bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames, CRefCheckValues& values);
// Whether a placeholder's row references hold one of the ids.
bool TextUsesRowId(const CString& text, const std::vector<int>& rowIds);
bool TableUsesRowId(const CRepTabell& table, const std::vector<int>& rowIds);

// The text with its placeholders filled in from the open group and every
// "@@" made "@"; blanks at its right end dropped. A call made while another
// runs (from inside the expansion) gives the empty text at once.
CString EvaluateText(const CString& text);
