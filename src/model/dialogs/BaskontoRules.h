// The rules of the base chart-of-accounts dialog ("Kontoinformation"),
// without a window: which accounts the list shows for a base-account filter
// and with which line, which companies the company box offers, the filter a
// list of row codes gives, and the sort column a header click leaves.
#pragma once

#include <vector>

#include "platform/CString.h"

class CBolagHanterare;
class CKonto;
class CKontoHanterare;

// The controls of the dialog (template 170).
enum BaskontoCtrl : int {
    IDC_BASKONTO_BOLAG = 1348,
    IDC_BASKONTO_FILTER = 1519,
    IDC_BASKONTO_HEADER = 1521,
    IDC_BASKONTO_LIST = 9714,
    IDC_BASKONTO_SKRIVUT = 1001,
};

// Whether the account is listed under the filter (base-account intervals):
// every account for an empty filter; otherwise only a mapped account whose
// chosen base account (the credit base account for a balance that is not
// positive, when it has one, else the base account) lies in the intervals.
// An unreadable filter lists nothing.
bool BaskontoFilterShows(const CKonto& konto, const CKontoHanterare& list, const CString& filter);
// The list's lines for the filter, in the order of the accounts.
std::vector<CString> BaskontoListLines(const CKontoHanterare& list, const CString& filter);

// The line as the list shows it: its four amounts (debit, credit and the
// previous year's) grouped in thousands, as every amount column of the
// program shows them; the rest of the line as it stands.
CString BaskontoShownLine(const CString& line);

// One entry of the company box.
struct BaskontoCompany {
    CString name;
    int id = 0;
};
// The companies shown in the company table, in list order.
std::vector<BaskontoCompany> BaskontoCompanies(const CBolagHanterare& companies);

// The filter the dialog opens with: the text itself, or with convert the
// base-account intervals of the rows whose codes the text lists.
CString BaskontoInitialFilter(const CString& text, bool convert);

// The sort column after a click on a header column: columns 0 to 2 (account
// number, base account, name) become it, any other leaves it.
int BaskontoSortColumn(int sortColumn, int clickedColumn);
