// Shared set-up of the report-values tests: a comma as the decimal
// character and the no-break space as the grouping character.
#pragma once

#include <string>

#include "NumSeparatorsGuard.h"
#include "foundation/values/Num.h"

namespace valuestest {

// The no-break space, the grouping character of the tests.
inline const std::string kNbsp = "\xA0";

// Comma and no-break space for the scope; the process's own characters
// come back afterwards.
class CommaSeparators : public NumSeparatorsGuard {
public:
    CommaSeparators() : NumSeparatorsGuard(',', '\xA0') {}
};

// "1_000" with the no-break space: every "_" of the text made one.
inline std::string Grouped(std::string text) {
    std::string out;
    for (char c : text) out += c == '_' ? kNbsp : std::string(1, c);
    return out;
}

}  // namespace valuestest

#include <initializer_list>
#include <memory>

#include "annualreport/ReportTestSupport.h"
#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/format/MatrixFields.h"
#include "model/company/MatrixIDDictionary.h"
#include "model/columns/SaldoFromRadID.h"

namespace valuestest {

// Row balances whose owner stored texts for some row codes.
class RadTexts : public CSaldoFromRadID {
public:
    void SetText(const char* code, const char* text) {
        CString key(code);
        key.MakeUpper();
        m_TextMap[key] = text;
    }
};

// The open group's controller is the annual-report one for the scope.
class ArCtrlScope {
public:
    explicit ArCtrlScope(CSamtrakData& group) : m_group(group) {
        m_previous = SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
        m_group.ResetReportCtrl();
    }
    ~ArCtrlScope() {
        SetReportCtrlFactory(m_previous);
        m_group.ResetReportCtrl();
    }
    ArCtrlScope(const ArCtrlScope&) = delete;
    ArCtrlScope& operator=(const ArCtrlScope&) = delete;
    CArReportCtrl& Ctrl() { return *GetArReportCtrl(); }

private:
    CSamtrakData& m_group;
    CReportCtrlFactory m_previous;
};

// Matrix values whose group list holds "matris <name>" for each name given
// (the other lists hold nothing).
class GroupMatrix : public CMatrixFieldValues {
public:
    explicit GroupMatrix(std::initializer_list<const char*> names) {
        for (const char* name : names) m_group.GetOrAdd(name).m_strBelopp = CString("matris ") + name;
    }
    const CMatrixIDDictionary* GetDictionary(bool group, bool) const override { return group ? &m_group : nullptr; }

private:
    CMatrixIDDictionary m_group;
};

}  // namespace valuestest
