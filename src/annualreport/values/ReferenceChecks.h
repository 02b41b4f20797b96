// Which parts of the report a changed company detail or a changed row
// affects: whether a text, or any cell of a table, names given fields or
// row ids through its placeholders; and the value of a text with its
// placeholders filled in. The texts are expanded with the report's fields
// and matrix values (its context) and the open group's balances.
#pragma once

#include <vector>

#include "annualreport/values/ReportContext.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"
#include "platform/CString.h"

class CRepTabell;
class CSamtrakData;

// The values the field check expands placeholders with: the open group's
// row balances and the report's field manager, each read the first time a
// text needs it and kept for the object's life, so that a check over many
// texts reads the group once. The report outlives the object.
class CRefCheckValues {
public:
    explicit CRefCheckValues(const CArReportContext& report);
    CRefCheckValues(const CRefCheckValues&) = delete;
    CRefCheckValues& operator=(const CRefCheckValues&) = delete;

    const CSaldoFromRadID& RadIds();
    CKontoBuf& KontoBuf() { return m_kontoBuf; }
    // The report with its field manager refreshed (once).
    const CArReportContext& Report();

private:
    const CArReportContext& m_report;
    CSaldoFromRadID m_radIds;
    CKontoBuf m_kontoBuf;
    bool m_bFieldsRead = false;
};

// Whether a placeholder of the text names one of the fields (letter case
// not counting). A text of blanks names nothing; a call made while a field
// check of the same report runs (from inside the expansion) gives false at
// once.
bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, const CArReportContext& report);
// The same with the group's values read once for many texts.
bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, CRefCheckValues& values);
// The same over the cells of every row, up to the table's column count.
bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames,
                        const CArReportContext& report);
bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames, CRefCheckValues& values);
// Whether a placeholder's row references hold one of the ids (the texts
// expanded with the group's figures, without fields).
bool TextUsesRowId(const CString& text, const std::vector<int>& rowIds, const CSamtrakData* group);
bool TableUsesRowId(const CRepTabell& table, const std::vector<int>& rowIds, const CSamtrakData* group);

// The text with its placeholders filled in from the report and its group
// and every "@@" made "@"; blanks at its right end dropped. A call
// made while an evaluation of the same report runs (from inside the
// expansion) gives the empty text at once.
CString EvaluateText(const CString& text, const CArReportContext& report);
