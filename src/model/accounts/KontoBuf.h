// The account buffer: the parent company's account balances, by account and
// summed by base account, for the annual report's and the closing check's
// account selections ("K1910..1979", "BF2010", "=K1910+B2010-KF3010").
//
// A selection is a letter, options and an account-interval text:
//   K  the accounts, B  the base accounts;
//   F  the previous year's balances instead of the current ones;
//   !  no sign rules; -  the sum negated.
// Without "!", an item from 2000 to 2999 (by its reduced number) negates
// the sum and one from 3000 to 8999 counts every negative balance as its
// magnitude, from that item to the end of the text. A selection starting
// with "=" is a formula of terms added or subtracted, each a letter, an
// optional F and one number or range; a term without a letter uses the
// previous term's entries and year.
#pragma once

#include <memory>
#include <vector>

#include "foundation/values/Num.h"

class CKonto;
class CKontoHanterare;
class CSamtrakData;

// The balances the account list's mode takes from an account: the period
// balances when the list uses them (the previous year's period balance only
// when the import read one, else the previous closing balance), otherwise
// the closing balances.
void GetKontoSaldon(const CKonto& konto, const CKontoHanterare& list, CNum2& current, CNum2& previous);

// One entry of the buffer: an account (with its base and credit-side base
// account; the credit-side one 0 when the same as the base account) or a
// base account (credit-side -1).
struct CKontoBufEntry2 {
    int m_nNr = 0;
    int m_nBaskonto = 0;
    int m_nKreditBaskonto = 0;
    CNum2 m_Saldo;
    CNum2 m_FgSaldo;
};

class CKontoBuf {
public:
    // Which balances a selection takes by their sign.
    enum SignFilter : int { kNegative = -1, kAll = 0, kPositive = 1 };

    // The buffer of the group's parent company (null: no group, every
    // selection sums to 0).
    explicit CKontoBuf(const CSamtrakData* group) : m_pGroup(group) {}
    CKontoBuf(const CKontoBuf&) = delete;
    CKontoBuf& operator=(const CKontoBuf&) = delete;

    // Fills the buffer from the group's parent company; false, and nothing
    // loaded, when there is none.
    bool Load();
    bool IsLoaded() const { return m_bLoaded; }

    // The sum of a selection into amount (loading the buffer on first use).
    // A selection that cannot be read gives false: an invalid amount for a
    // bad start or formula, the sum so far for a bad item.
    bool GetSaldo(const char* selection, CNum2& amount, int signFilter = kAll);
    // The same, the sum rounded to whole units.
    bool GetSaldo0(const char* selection, CNum0& amount, int signFilter = kAll);

    // Both lists emptied; the next question loads the buffer again.
    void Clear() {
        m_Konton.clear();
        m_Baskonton.clear();
        m_bLoaded = false;
    }

    const std::vector<std::unique_ptr<CKontoBufEntry2>>& GetKonton() const { return m_Konton; }
    const std::vector<std::unique_ptr<CKontoBufEntry2>>& GetBaskonton() const { return m_Baskonton; }

private:
    using Entries = std::vector<std::unique_ptr<CKontoBufEntry2>>;

    CKontoBufEntry2& BasEntry(int nr);
    bool GetFormel(const char* text, CNum2& amount) const;

    const CSamtrakData* m_pGroup;
    Entries m_Konton;
    Entries m_Baskonton;
    bool m_bLoaded = false;
};
