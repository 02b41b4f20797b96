/*
 * Answers account selections from a buffer of the parent company's balances. Load walks the
 * parent's account list once, makes an entry for each account and adds its balances to the entries
 * of its base accounts. GetSaldo loads the buffer when needed, reads the selection from left to
 * right and sums the entries whose numbers lie in each item; a text starting with "=" goes on to
 * GetFormel, which relies on that loading. The buffer is a snapshot: later changes of accounts or
 * mappings show only after Clear or a new Load.
 */
#include "model/accounts/KontoBuf.h"

#include "model/accounts/KontoHanterare.h"
#include "model/accounts/KontoIntervall.h"
#include "model/data/SamtrakData.h"
#include "model/accounts/AmountRules.h"
#include "platform/CharCase.h"

namespace {


// Reads one item of an interval text: a number or a range.
bool ParseItem(const char*& p, int& low, int& high) {
    // "1910" gives 1910 for both bounds, "1910..1979" the two numbers. The order of the bounds is
    // not checked: a range written backwards is accepted and matches no entry.
    if (!ParseKontoNr(p, low)) return false;
    high = low;
    if (p[0] == '.' && p[1] == '.') {
        p += 2;
        if (!ParseKontoNr(p, high)) return false;
    }
    return true;
}

const CNum2& Balance(const CKontoBufEntry2& entry, bool previous) { return previous ? entry.m_FgSaldo : entry.m_Saldo; }

// An amount that is not valid does not count as negative, whatever its value field holds.
bool IsNegative(const CNum& amount) { return amount.IsValid() && amount.m_Value < 0; }

}  // namespace

void GetKontoSaldon(const CKonto& konto, const CKontoHanterare& list, CNum2& current, CNum2& previous) {
    if (list.m_bPeriodSaldo) {
        current = konto.GetPeriodSaldo();
        previous = list.m_bFgPeriodSaldoLast ? konto.GetFgPeriodSaldo() : konto.GetFgSaldo();
    } else {
        current = konto.GetSaldo();
        previous = konto.GetFgSaldo();
    }
}

CKontoBufEntry2& CKontoBuf::BasEntry(int nr) {
    // The entries are held by pointer, so a reference returned here stays good when the vector
    // grows. The -1 set below marks an entry as a base account.
    for (const auto& entry : m_Baskonton)
        if (entry->m_nNr == nr) return *entry;
    auto entry = std::make_unique<CKontoBufEntry2>();
    entry->m_nNr = nr;
    entry->m_nKreditBaskonto = -1;
    m_Baskonton.push_back(std::move(entry));
    return *m_Baskonton.back();
}

bool CKontoBuf::Load() {
    m_Konton.clear();
    m_Baskonton.clear();
    const CBolag* moder = m_pGroup ? m_pGroup->m_BolagHanterare.GetModerBolag() : nullptr;
    // Without a parent company the loaded flag is not set here, so a buffer not yet loaded tries
    // again at the next selection.
    if (!moder) return false;
    const CKontoHanterare& list = moder->m_KontoHanterare;
    for (const CKonto& konto : list.GetKonton()) {
        auto entry = std::make_unique<CKontoBufEntry2>();
        entry->m_nNr = konto.m_nKontoNr;
        GetKontoSaldon(konto, list, entry->m_Saldo, entry->m_FgSaldo);
        if (const CKontoKoppling* koppling = list.FindKoppling(konto.m_nKontoNr)) {
            entry->m_nBaskonto = koppling->m_nBaskonto;
            // A credit base account equal to the base account stays 0 in the entry, which sends
            // the account down the simpler way below: its whole balance goes to one base account.
            if (koppling->m_nKreditBaskonto > 0 && koppling->m_nKreditBaskonto != koppling->m_nBaskonto)
                entry->m_nKreditBaskonto = koppling->m_nKreditBaskonto;
        }
        const int bas = entry->m_nBaskonto;
        const int kredit = entry->m_nKreditBaskonto;
        if (kredit == 0) {
            // An account without a mapping has base account 0, so the balances of all such
            // accounts gather in one entry numbered 0.
            CKontoBufEntry2& target = BasEntry(bas);
            target.m_Saldo += entry->m_Saldo;
            target.m_FgSaldo += entry->m_FgSaldo;
        } else {
            // Debit balances to the base account, credit balances to the
            // credit-side one, each year on its own.
            for (bool previous : {false, true}) {
                const CNum2& amount = Balance(*entry, previous);
                // With base account 1510 and credit base account 2510, a current balance of -300
                // goes to 2510 and a previous one of 200 to 1510. A balance of 0 adds nothing and
                // makes no entry.
                if (IsPositive(amount)) {
                    CKontoBufEntry2& target = BasEntry(bas);
                    (previous ? target.m_FgSaldo : target.m_Saldo) += amount;
                } else if (IsNegative(amount)) {
                    CKontoBufEntry2& target = BasEntry(kredit);
                    (previous ? target.m_FgSaldo : target.m_Saldo) += amount;
                }
            }
        }
        m_Konton.push_back(std::move(entry));
    }
    m_bLoaded = true;
    return true;
}

bool CKontoBuf::GetSaldo0(const char* selection, CNum0& amount, int signFilter) {
    CNum2 sum;
    // The cents are summed first and rounded once: 0.40 and 0.40 give 0.80 and so 1, where
    // rounding each would give 0. The amount is handed over on failure too.
    const bool ok = GetSaldo(selection, sum, signFilter);
    amount.Assign(sum);
    return ok;
}

bool CKontoBuf::GetSaldo(const char* selection, CNum2& amount, int signFilter) {
    amount = CNum2();
    const auto invalid = [&amount] {
        amount.SetInvalid();
        return false;
    };
    if (!selection || !selection[0] || !selection[1]) return invalid();
    if (!m_bLoaded) (void)Load();  // without a parent company every selection sums to 0

    const char* p = selection;
    const char letter = *p++;
    // A formula carries its own signs: neither the sign rules nor the sign filter reach it.
    if (letter == '=') return GetFormel(p, amount);
    const Entries* entries = nullptr;
    if (letter == 'K' || letter == 'k') {
        entries = &m_Konton;
    } else if (letter == 'B' || letter == 'b') {
        entries = &m_Baskonton;
    } else {
        return invalid();
    }
    bool previous = false;
    // The options are read in one fixed order, F, then "!", then "-", as in "KF!-1910". In another
    // order the digit test below turns the selection down.
    if (*p == 'F' || *p == 'f') {
        previous = true;
        ++p;
    }
    bool signRules = true;
    if (*p == '!') {
        signRules = false;
        ++p;
    }
    const bool minus = *p == '-';
    if (minus) ++p;
    bool negate = minus;
    if (!cp1252::IsDigit(*p)) return invalid();

    bool magnitude = false;
    CNum2 sum;
    for (;;) {
        int low = 0;
        int high = 0;
        if (!ParseItem(p, low, high)) {
            amount = sum;
            return false;
        }
        // Only the lower bound of an item decides, and neither flag is cleared by a later item.
        // With -500 on 2010 and -200 on 3010, "K2010,3010" sums -500, adds 200 for the second item
        // and negates -300 to 300. A leading "-" switches these rules off, so the sum is not
        // negated twice.
        if (signRules && !minus) {
            const int reduced = NormalizeKontoNr(low);
            if (reduced >= 2000 && reduced <= 2999) negate = true;
            if (reduced >= 3000 && reduced <= 8999) magnitude = true;
        }
        // Every entry is looked at: the accounts stand in the order of their
        // reduced numbers, so a full number past the upper bound may be
        // followed by one inside it (191012 before 19110).
        const bool reduce = low < 10000;
        for (const auto& entry : *entries) {
            // A lower bound of at most four digits compares reduced numbers, so "K1910" takes in
            // 191012; "K19101..19102" compares full numbers and leaves it out.
            const int nr = reduce ? NormalizeKontoNr(entry->m_nNr) : entry->m_nNr;
            if (nr < low || nr > high) continue;
            const CNum2& balance = Balance(*entry, previous);
            // The filter looks at the stored sign, before a negative balance is turned into its
            // magnitude: with a filter for positive balances a negative one is left out, not
            // counted as positive.
            if (signFilter < 0 && IsPositive(balance)) continue;
            if (signFilter > 0 && IsNegative(balance)) continue;
            if (magnitude && IsNegative(balance)) {
                sum -= balance;
            } else {
                sum += balance;
            }
        }
        if (*p == '\0') break;
        if (*p != ',') {
            amount = sum;
            return false;
        }
        ++p;
        // A comma at the end is accepted: "K1910," reads as "K1910".
        if (*p == '\0') break;
    }
    // Negation comes once, after the last item, so it covers items that stood before the one that
    // caused it.
    if (negate) CNum::Negate(sum, sum);
    amount = sum;
    return true;
}

// Takes the text after the "=". Numbers are compared in full here, without reduction, so "=K1910"
// takes account 1910 but not 191012.
bool CKontoBuf::GetFormel(const char* text, CNum2& amount) const {
    const auto invalid = [&amount] {
        amount.SetInvalid();
        return false;
    };
    const char* p = text;
    const Entries* entries = nullptr;
    bool previous = false;
    bool subtract = false;
    CNum2 total;
    for (;;) {
        // A minus sign in front of a term turns the operator before it: "K1910--K2010" adds 2010.
        bool minus = subtract;
        if (*p == '-') {
            minus = !minus;
            ++p;
        }
        if (*p == 'K' || *p == 'k' || *p == 'B' || *p == 'b') {
            entries = (*p == 'K' || *p == 'k') ? &m_Konton : &m_Baskonton;
            ++p;
            // A new letter starts again at the current year; a term without a letter keeps both
            // settings, so "=KF1910+1920" takes the previous year for both numbers.
            previous = false;
            if (*p == 'F' || *p == 'f') {
                previous = true;
                ++p;
            }
        }
        if (!entries) return invalid();
        int low = 0;
        int high = 0;
        if (!ParseItem(p, low, high)) return invalid();
        CNum2 sum;
        for (const auto& entry : *entries)
            if (entry->m_nNr >= low && entry->m_nNr <= high) sum += Balance(*entry, previous);
        if (minus) {
            total -= sum;
        } else {
            total += sum;
        }
        if (*p == '\0') break;
        if (*p == '+') {
            subtract = false;
        } else if (*p == '-') {
            subtract = true;
        } else {
            return invalid();
        }
        ++p;
    }
    // The total is handed over only after the whole text is read; any error before this gives an
    // invalid amount and not a part of the sum.
    amount = total;
    return true;
}
