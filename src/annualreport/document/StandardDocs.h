// Which of the template's standard documents a group is offered and which
// of them it gets when its report has none yet: the rule shared by the
// window that makes the standard report and the dialog that lists the
// standard documents.
#pragma once

#include "model/columns/SaldoFromRadID.h"
#include "platform/CString.h"

class CBaseBokfData;
class CReportRub;
class CSamtrakData;

// The group's row balances, built from its group table only when a
// condition first asks for them (most conditions never do).
class CLazyRowBalances : public CSaldoCondition {
public:
    explicit CLazyRowBalances(const CSamtrakData* group) : m_pGroup(group) {}
    bool HasNonZeroSaldo(const CString& list) override {
        if (!m_balances.IsBuilt()) m_balances.BuildRadMaps(m_pGroup);
        return m_balances.HasNonZeroSaldo(list);
    }

private:
    const CSamtrakData* m_pGroup;
    CSaldoFromRadID m_balances;
};

// The deepest level (1 the top) of the standard documents offered.
constexpr int kStandardDocMaxLevel = 4;

// Whether a standard document is offered: of level 1 to
// kStandardDocMaxLevel and neither "Förkortad resultaträkning" nor
// "Resultaträkning, funktionsindelad" (other forms of the income statement,
// chosen elsewhere), letter case not counting.
bool IsOfferedStandardDoc(const CString& name, int level);

// Whether a group without documents gets the template heading at the
// level: it is offered and has a report-type condition the group meets
// (balances answers the condition's row questions).
bool IsStandardDocForGroup(const CReportRub& rub, int level, const CBaseBokfData& group,
                           CSaldoCondition& balances);
