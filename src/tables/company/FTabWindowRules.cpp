/*
 * Answers questions the company-table windows ask of the model: which companies to list, where a
 * step command lands, what the balance warning says and whether a table is marked done. Nothing is
 * stored between calls.
 */
#include "tables/company/FTabWindowRules.h"

#include <algorithm>

#include "foundation/format/StrUtil.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"
#include "shell/frame/FrameCommands.h"
#include "tables/company/FTabData.h"

std::vector<CBolag*> FTabSelectorCompanies(bool previousYear) {
    std::vector<CBolag*> companies;
    CSamtrakData* group = GetSamtrakData();
    if (!group) return companies;
    const CBolagHanterare& list = group->m_BolagHanterare;
    for (int i = 0; i < list.GetSize(); ++i) {
        CBolag* company = list.GetAt(i);
        if (!company || !company->m_bVisaIFtgTabla) continue;
        if (previousYear && !company->m_bHarFgAr) continue;
        companies.push_back(company);
    }
    return companies;
}

int StepSelectorEntry(int command, int current, int count) {
    if (count <= 0) return -1;
    const int last = count - 1;
    // A current entry past the end counts as the last: with 3 entries and current 7, previous
    // gives 1 and next gives 2. A negative current means nothing is selected, and both then go to
    // entry 0.
    const int from = std::clamp(current, 0, last);
    switch (command) {
    case ID_FIRST_DOCUMENT: return 0;
    case ID_PREVIOUS_DOCUMENT: return current < 0 ? 0 : std::max(from - 1, 0);
    case ID_NEXT_DOCUMENT: return current < 0 ? 0 : std::min(from + 1, last);
    case ID_LAST_DOCUMENT: return last;
    default: return -1;
    }
}

CString BalansWarningText(bool previousYear, CBolag& company) {
    CString diff;
    CString column;
    if (IsBRBalanserad(previousYear, company, diff, column)) return CString();
    return FormatString("BR balanserar ej. Diff:%s i '%s'\nSe bokslutskontrollen", diff.c_str(), column.c_str());
}

bool IsFTabKlar(const CBolag& company) { return company.m_Status.m_nStatus == CStatus::kKlar; }
