/*
 * Tests whether texts or table cells name given fields, and evaluates a text to its expanded form.
 * Both run the placeholder expansion; the field check reads the records it leaves, the evaluation
 * its result. CRefCheckValues carries the account buffer, row maps and refreshed fields, so that
 * one object can serve many cells. Flags in the report's context stop a check or an evaluation
 * from starting again inside itself.
 */
#include "annualreport/values/ReferenceChecks.h"

#include "annualreport/document/RepTabell.h"
#include "annualreport/values/Placeholders.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

// Sets a flag for a scope and clears it on every way out.
class CRefCheckGuard {
public:
    // Construct it only after finding the flag false: the destructor clears it without restoring
    // an earlier value, so a nested guard would end the outer one's protection.
    explicit CRefCheckGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CRefCheckGuard() { m_flag = false; }
    CRefCheckGuard(const CRefCheckGuard&) = delete;
    CRefCheckGuard& operator=(const CRefCheckGuard&) = delete;

private:
    bool& m_flag;
};


// The table's cell texts, row by row, up to its column count.
template <class Check>
bool RefCheckAnyCell(const CRepTabell& table, Check check) {
    // Stops at the first cell the check accepts; missing rows and invalid cell indexes are
    // skipped, and an empty table gives false.
    for (int r = 0; r < table.GetRowCount(); ++r) {
        const CRepTabellRad* row = table.GetRow(r);
        if (!row) continue;
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            if (!row->IsValidCellIndex(c)) continue;
            if (check(row->GetCellText(c))) return true;
        }
    }
    return false;
}

}  // namespace

CRefCheckValues::CRefCheckValues(const CArReportContext& report) : m_report(report), m_kontoBuf(report.group) {}

const CSaldoFromRadID& CRefCheckValues::RadIds() {
    // Built on first request, so later texts checked with the same object reuse the maps.
    if (!m_radIds.IsBuilt()) m_radIds.BuildRadMaps(m_report.group);
    return m_radIds;
}

const CArReportContext& CRefCheckValues::Report() {
    if (!m_bFieldsRead) {
        // Set before the refresh, so a call that comes back here meanwhile does not refresh again;
        // a failed refresh is not retried either.
        m_bFieldsRead = true;
        (void)m_report.RefreshFields();
    }
    return m_report;
}

bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, const CArReportContext& report) {
    // Values made for this one text; to check several texts, share one object through the other
    // overload.
    CRefCheckValues values(report);
    return TextUsesFieldName(text, fieldNames, values);
}

bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, CRefCheckValues& values) {
    const CArReportContext& report = values.Report();
    bool& running = report.running.fieldCheck;
    // A call made while a field check is under way answers false, whatever its text holds.
    if (running) return false;
    CRefCheckGuard guard(running);
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) return false;
    // The match is on names written in the text, whether or not a source knows them. "2*#K.EKB4#"
    // leaves the name "K.EKB4" and the placeholder "#K.EKB4#", and either spelling matches in any
    // letter case. Names after "//" are cut before the scan and do not count.
    std::vector<CARSparaInfo> records;
    CString display;
    (void)ExpandPlaceholders(values.RadIds(), values.KontoBuf(), &report, trimmed, display, false, &records);
    // The callers hand bare names ("Företagsnamn", "K.EKB4"); a name
    // written with its "#" counts as well.
    for (const CARSparaInfo& record : records)
        for (const CString& name : fieldNames)
            if (record.m_strName.CompareNoCase(name) == 0 || record.m_strPlaceholder.CompareNoCase(name) == 0)
                return true;
    return false;
}

bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames,
                        const CArReportContext& report) {
    CRefCheckValues values(report);
    return TableUsesFieldName(table, fieldNames, values);
}

bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames, CRefCheckValues& values) {
    // The same values object goes to each cell, so the fields are refreshed at most once per
    // table.
    return RefCheckAnyCell(table, [&](const CString& cell) { return TextUsesFieldName(cell, fieldNames, values); });
}

bool TextUsesRowId(const CString& text, const std::vector<int>& rowIds, const CSamtrakData* group) {
    CKontoBuf kontoBuf(group);
    CSaldoFromRadID radIds;
    radIds.BuildRadMaps(group);
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) return false;
    std::vector<CARSparaInfo> records;
    CString display;
    (void)ExpandPlaceholders(radIds, kontoBuf, nullptr, trimmed, display, false, &records);
    for (const CARSparaInfo& record : records) {
        for (const CARSparaRadRef& ref : record.m_RadRefs) {
            const int id = record.m_bSecondId ? ref.m_nRadId2 : ref.m_nRadId1;
            for (int wanted : rowIds)
                if (id == wanted) return true;
        }
    }
    return false;
}

bool TableUsesRowId(const CRepTabell& table, const std::vector<int>& rowIds, const CSamtrakData* group) {
    return RefCheckAnyCell(table, [&](const CString& cell) { return TextUsesRowId(cell, rowIds, group); });
}

CString EvaluateText(const CString& text, const CArReportContext& report) {
    // A flag of its own, apart from the field check's, so neither blocks the other. An evaluation
    // met inside another gives an empty string.
    bool& running = report.running.evaluation;
    if (running) return CString();
    CRefCheckGuard guard(running);
    CRefCheckValues values(report);
    CString result = text;
    result.TrimRight();
    if (!result.IsEmpty())
        (void)ExpandPlaceholders(values.RadIds(), values.KontoBuf(), &values.Report(), result, false);
    // Done after the expansion, so doubled signs that came in with a value are halved as well:
    // "a@@b" becomes "a@b".
    result.Replace("@@", "@");
    return result;
}
