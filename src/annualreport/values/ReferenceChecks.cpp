#include "annualreport/values/ReferenceChecks.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/document/RepTabell.h"
#include "annualreport/values/Placeholders.h"
#include "model/accounts/KontoBuf.h"
#include "model/columns/SaldoFromRadID.h"

namespace {

// Set only while a field check or a text evaluation runs, so that the
// expansion calling back into one ends at once.
bool g_bRefCheckFieldRunning = false;
bool g_bRefCheckEvaluateRunning = false;

// Sets a flag for a scope and clears it on every way out.
class CRefCheckGuard {
public:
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

const CSaldoFromRadID& CRefCheckValues::RadIds() {
    if (!m_radIds.IsBuilt()) m_radIds.BuildRadMaps();
    return m_radIds;
}

CArFieldMan* CRefCheckValues::Fields() {
    if (!m_bFieldsRead) {
        m_bFieldsRead = true;
        CArReportCtrl* ctrl = GetArReportCtrl();
        m_pFields = ctrl ? &ctrl->RefreshFields() : nullptr;
    }
    return m_pFields;
}

bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames) {
    CRefCheckValues values;
    return TextUsesFieldName(text, fieldNames, values);
}

bool TextUsesFieldName(const CString& text, const std::vector<CString>& fieldNames, CRefCheckValues& values) {
    if (g_bRefCheckFieldRunning) return false;
    CRefCheckGuard guard(g_bRefCheckFieldRunning);
    CString trimmed = text;
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) return false;
    std::vector<CARSparaInfo> records;
    CString display;
    (void)ExpandPlaceholders(values.RadIds(), values.KontoBuf(), values.Fields(), trimmed, display, false, &records);
    // The callers hand bare names ("Företagsnamn", "K.EKB4"); a name
    // written with its "#" counts as well.
    for (const CARSparaInfo& record : records)
        for (const CString& name : fieldNames)
            if (record.m_strName.CompareNoCase(name) == 0 || record.m_strPlaceholder.CompareNoCase(name) == 0)
                return true;
    return false;
}

bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames) {
    CRefCheckValues values;
    return TableUsesFieldName(table, fieldNames, values);
}

bool TableUsesFieldName(const CRepTabell& table, const std::vector<CString>& fieldNames, CRefCheckValues& values) {
    return RefCheckAnyCell(table, [&](const CString& cell) { return TextUsesFieldName(cell, fieldNames, values); });
}

bool TextUsesRowId(const CString& text, const std::vector<int>& rowIds) {
    CKontoBuf kontoBuf;
    CSaldoFromRadID radIds;
    radIds.BuildRadMaps();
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

bool TableUsesRowId(const CRepTabell& table, const std::vector<int>& rowIds) {
    return RefCheckAnyCell(table, [&](const CString& cell) { return TextUsesRowId(cell, rowIds); });
}

CString EvaluateText(const CString& text) {
    if (g_bRefCheckEvaluateRunning) return CString();
    CRefCheckGuard guard(g_bRefCheckEvaluateRunning);
    CRefCheckValues values;
    CString result = text;
    result.TrimRight();
    if (!result.IsEmpty()) (void)ExpandPlaceholders(values.RadIds(), values.KontoBuf(), values.Fields(), result, false);
    result.Replace("@@", "@");
    return result;
}
