// Rules the company-table windows share, without a window: which companies
// their selector lists, where first/previous/next/last go, and the text of
// the balance warning.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolag;

// The companies of the open group that a company table's selector lists,
// in company-list order: those included in the company table; for the
// previous year's table only those that also have a previous-year closing.
std::vector<CBolag*> FTabSelectorCompanies(bool previousYear);

// The selector entry that 40806 (first), 40807 (previous), 40808 (next) or
// 40809 (last) selects from the current entry: never past either end; -1
// for an empty list or another command.
int StepSelectorEntry(int command, int current, int count);

// The balance warning of the company's table for the year kind: empty when
// its balance sheet balances, else "BR balanserar ej. Diff:%s i
// '%s'\nSe bokslutskontrollen" with the difference and the column.
CString BalansWarningText(bool previousYear, CBolag& company);

// The company's table is marked done ("K&larmarkera").
bool IsFTabKlar(const CBolag& company);
