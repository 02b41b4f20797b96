// The row choices of the general voucher's grids: the rows the chosen
// elimination type suggests, a line of dashes, then the group table's rows
// of the section (balance sheet: the rows under "T" and under "EKoS";
// income statement: the rows under the first row). Titles are shown and row
// codes kept, line for line.
#pragma once

#include "platform/CString.h"

// The line between the suggested rows and the others; it books nothing.
CString GenDashLine();

// The suggested row codes of an elimination type for the balance sheet
// (balans) or the income statement, joined by line feeds; the income
// statement's depend on its form (rrTyp 1 by type of cost, else by
// function). Empty for a type without suggestions.
CString GenSuggestedRowCodes(int elimTyp, bool balans, int rrTyp);

// The two parallel lists of the open group's current-year table for the
// elimination type's name (an empty or unknown name suggests nothing).
void BuildGenRadList(const CString& elimTypNamn, bool balans, CString& titles, CString& codes);

// The company of a typed name: the company with exactly that name, else the
// group (-100) for "Samtrak" in any case, else none (-1).
int GenCompanyId(const CString& name);
// The company column's text: empty for none, "Samtrak" for the group.
CString GenCompanyName(int id);
// The title of the row code in the group table; empty for an empty or
// unknown code.
CString GenRadTitle(const CString& code);
