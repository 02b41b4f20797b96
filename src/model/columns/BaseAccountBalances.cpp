/*
 * Adds up account balances by mapped base account in stages: the interval text is checked whole,
 * each chosen company is summed in its own currency, and its sum is translated, brought to the
 * group's unit and added to the total. The check must come first, since the summing hands the raw
 * text to IsKontoInIntervall for each balance and reports no failure. Nothing is kept between
 * calls.
 */
#include "model/columns/BaseAccountBalances.h"

#include "model/accounts/KontoBuf.h"
#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/columns/KolumnCell.h"
#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"

namespace {

// Whether every item of the text reads: a number or a range, apart by
// ",", blanks around them.
bool BaseIntervalsRead(const CString& intervals) {
    const char* p = intervals.c_str();
    bool any = false;
    for (;;) {
        while (*p == ' ') ++p;
        // An empty or blank text ends here with any still false and is refused; "1220," also ends
        // here, after its comma, and is accepted.
        if (*p == 0) return any;
        int low = 0;
        int high = 0;
        if (!ParseKontoNr(p, low)) return false;
        if (p[0] == '.' && p[1] == '.') {
            p += 2;
            if (!ParseKontoNr(p, high)) return false;
        }
        while (*p == ' ') ++p;
        any = true;
        if (*p == ',') {
            ++p;
            continue;
        }
        return *p == 0;
    }
}

// The base account a balance of the account counts for: the credit-side
// one for a balance that is not positive, when the account has one.
int BaseAccountFor(const CKontoKoppling& koppling, const CNum& balance) {
    // With 1510 and credit-side 2440, a balance of 500 counts for 1510, and -500 or 0 for 2440.
    const bool debit = balance.IsValid() && balance.m_Value > 0;
    return koppling.m_nKreditBaskonto > 0 && !debit ? koppling.m_nKreditBaskonto : koppling.m_nBaskonto;
}

// One company's closing and opening sums of the intervals in its own
// currency.
void CompanyBaseSums(const CBolag& company, const CString& intervals, CNum2& closing, CNum2& opening) {
    const CKontoHanterare& list = company.m_KontoHanterare;
    for (const CKonto& konto : list.GetKonton()) {
        const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr);
        // Without a positive m_nBaskonto the account is left out, even if it has a credit-side
        // one.
        if (!koppling || koppling->m_nBaskonto <= 0) continue;
        CNum2 current;
        CNum2 previous;
        GetKontoSaldon(konto, list, current, previous);
        // An account at 300 now and -200 last year can fall inside the intervals for one year and
        // outside for the other.
        if (current.IsValid() && IsKontoInIntervall(BaseAccountFor(*koppling, current), intervals.c_str()))
            closing += current;
        if (previous.IsValid() && IsKontoInIntervall(BaseAccountFor(*koppling, previous), intervals.c_str()))
            opening += previous;
    }
}

}  // namespace

bool SumBaseAccounts(const CSamtrakData& group, bool wholeGroup, const CString& intervals, BaseAccountAmount which,
                     CNum0& amount) {
    amount = CNum0();
    if (!BaseIntervalsRead(intervals)) return false;
    const CBolag* parent = group.m_BolagHanterare.GetModerBolag();
    if (!wholeGroup && !parent) return false;
    CNum0 sum;
    for (int i = 0; i < group.m_BolagHanterare.GetSize(); ++i) {
        const CBolag* company = group.m_BolagHanterare.GetAt(i);
        if (!company) continue;
        // The group sum needs both flags, for the parent too; the parent's own sum ignores them.
        if (wholeGroup ? !company->m_bVisaIFtgTabla || !company->m_bVisaISamtrakTabla : company != parent) continue;
        CNum2 closing;
        CNum2 opening;
        CompanyBaseSums(*company, intervals, closing, opening);
        const bool foreign = company->HasUtlValuta(false);
        const auto translated = [&](const CNum2& own, int rate) {
            return group.m_Enhet.ToEnhet(foreign ? company->m_Valuta.ConvertAt(own, rate) : own);
        };
        switch (which) {
            case BaseAccountAmount::kClosing: sum += translated(closing, kKursUtgBK); break;
            case BaseAccountAmount::kOpening: sum += translated(opening, kKursIngBK); break;
            case BaseAccountAmount::kTranslation: {
                // Leaves the switch only; the loop goes on.
                if (!foreign) break;
                CNum2 change;
                // Closing 150 at 11, opening 100 at 10 and change 50 at 10.5 give 1650 - 1000 -
                // 525 = 125.
                closing.Sub(opening, change);
                sum += translated(closing, kKursUtgBK);
                sum -= translated(opening, kKursIngBK);
                sum -= translated(change, kKursGK);
                break;
            }
        }
    }
    amount = sum;
    return true;
}
