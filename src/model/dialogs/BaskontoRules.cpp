/*
 * Decides what the account list contains and how its lines read, without touching any window.
 * BaskontoListLines runs each account through BaskontoFilterShows and collects tab-separated
 * lines, which BaskontoShownLine later turns into display form one at a time. The other functions
 * are independent of that path and supply the company box, the opening filter and the sort column.
 */
#include "model/dialogs/BaskontoRules.h"

#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/columns/RadFunktioner.h"
#include "model/company/BolagHanterare.h"
#include "foundation/values/Num.h"

bool BaskontoFilterShows(const CKonto& konto, const CKontoHanterare& list, const CString& filter) {
    // Tested before the mapping is looked up, so accounts without a base account are listed too
    // when there is no filter.
    if (filter.IsEmpty()) return true;
    const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr);
    const int baskonto = koppling ? koppling->m_nBaskonto : 0;
    const int kredit = koppling ? koppling->m_nKreditBaskonto : 0;
    if (baskonto <= 0) return false;
    // The closing balance decides, as in the list's line.
    const CNum2E saldo = konto.GetSaldo();
    // Zero and an invalid balance both count as not positive. With base account 1510 and credit
    // base account 2510, a balance of 200 tests 1510 against the filter, while 0 or -200 tests
    // 2510; without a credit base account it is 1510 in every case.
    const bool positive = saldo.IsValid() && saldo.m_Value > 0;
    const int chosen = kredit > 0 && !positive ? kredit : baskonto;
    return IsKontoInIntervall(chosen, filter);
}

std::vector<CString> BaskontoListLines(const CKontoHanterare& list, const CString& filter) {
    std::vector<CString> lines;
    for (const CKonto& konto : list.GetKonton()) {
        if (BaskontoFilterShows(konto, list, filter)) lines.push_back(konto.GetBaskontoDlgText(list));
    }
    return lines;
}

CString BaskontoShownLine(const CString& line) {
    // Fields: account, base account, name, four amounts, row text.
    constexpr int kFirstAmount = 3;
    constexpr int kAmounts = 4;
    CString shown;
    int start = 0;
    // Walks the fields by their tabs and leaves the loop only after the field that no tab follows,
    // so empty fields and a trailing tab survive and the columns keep their places. Fields 3 to 6
    // are the amounts.
    for (int field = 0;; ++field) {
        const int tab = line.Find('\t', start);
        const CString text = tab < 0 ? line.Mid(start) : line.Mid(start, tab - start);
        CString out = text;
        if (field >= kFirstAmount && field < kFirstAmount + kAmounts && !text.IsEmpty()) {
            CNum2 amount;
            // An amount that does not parse is shown as it came, and an empty one stays empty
            // instead of turning into a zero.
            if (amount.Parse(text.c_str(), CNum::GetDecimalSeparator(), CNum::kCharNone))
                out = amount.Format(CNum::kStyleGrouped, CNum::GetDecimalSeparator(), CNum::GetThousandsSeparator());
        }
        if (field > 0) shown += '\t';
        shown += out;
        if (tab < 0) break;
        start = tab + 1;
    }
    return shown;
}

std::vector<BaskontoCompany> BaskontoCompanies(const CBolagHanterare& companies) {
    std::vector<BaskontoCompany> entries;
    for (int i = 0; i < companies.GetSize(); ++i) {
        const CBolag* company = companies.GetAt(i);
        if (company && company->m_bVisaIFtgTabla) entries.push_back({company->m_strNamn, company->m_nID});
    }
    return entries;
}

CString BaskontoInitialFilter(const CString& text, bool convert) { return convert ? GetTablaRadNames(text) : text; }

int BaskontoSortColumn(int sortColumn, int clickedColumn) {
    // Any index outside 0 to 2, negative ones included, gives back the current sort column.
    return clickedColumn >= 0 && clickedColumn <= 2 ? clickedColumn : sortColumn;
}
