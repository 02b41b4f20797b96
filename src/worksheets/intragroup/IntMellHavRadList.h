// The choices of the intra-group balances worksheet's item grid: the
// balance-sheet rows an item may sit on ("Balanspost": the rows the
// header's elimination type suggests, a line of dashes, then the group
// table's rows under "T" and under "EKOS"; titles shown, codes kept, line
// for line) and the companies by name.
#pragma once

#include "platform/CString.h"

// The line between the suggested rows and the others; it is no row.
CString IntMellHavDashLine();

// The balance-sheet row codes an elimination type suggests, joined by line
// feeds; empty for a type without suggestions.
CString IntMellHavSuggestedCodes(int elimTyp);

// The two parallel lists of the open group's current-year table for the
// elimination type's name (an empty or unknown name suggests nothing).
void BuildIntMellHavRadList(const CString& elimTypNamn, CString& titles, CString& codes);

// The company of a typed name: the company with exactly that name, else the
// group (-100) for "Samtrak" in any case, else none (-1).
int IntMellHavBolagId(const CString& name);
// A company column's text: empty for none, "Samtrak" for the group.
CString IntMellHavBolagNamn(int id);
// The group-table title of the row code; empty for an empty or unknown
// code.
CString IntMellHavRadTitle(const CString& code);
