/*
 * Screens template headings by level and name, then lets the group's company data judge the
 * heading's condition.
 */
#include "annualreport/document/StandardDocs.h"

#include "annualreport/document/ReportRub.h"
#include "model/data/BaseBokfData.h"
#include "platform/CharCase.h"

bool IsOfferedStandardDoc(const CString& name, int level) {
    if (level < 1 || level > kStandardDocMaxLevel) return false;
    return cp1252::CompareNoCase(name.str(), "Förkortad resultaträkning") != 0 &&
           cp1252::CompareNoCase(name.str(), "Resultaträkning, funktionsindelad") != 0;
}

bool IsStandardDocForGroup(const CReportRub& rub, int level, const CBaseBokfData& group,
                           CSaldoCondition& balances) {
    // The condition is matched last, so balances built on demand are not asked about a heading
    // already ruled out.
    return IsOfferedStandardDoc(rub.GetName(), level) && rub.HasCondition() &&
           group.MatchFtgTyp(&balances, rub.GetCondition());
}
