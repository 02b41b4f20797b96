// CKonto: one account of a company's own chart of accounts with its
// balances, and the company-table row on which it lands through its base
// account.
//
// Amounts are 2-decimal numbers; a debit balance is positive, a credit
// balance negative.
//
// An account is a plain record. Its two texts lie in a text store (a
// standard monotonic memory resource) that it shares with the accounts
// placed with it: the accounts of a list (CKontoHanterare) share the list's,
// so that a company's hundreds of accounts take a few allocations and a
// read of them fills one store; an account on its own makes one at its
// first text. A store lives as long as an account whose texts lie in it: a
// copy of an account shares its store. A text is never changed in place:
// one set again is placed anew, and what the old one took stays in the
// store until the store goes. The amounts are kept as value and state
// (GetBelopp and SetBelopp and their kind give and take CNum2E).
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "foundation/values/Num.h"
#include "platform/CString.h"

// The first group-file version whose account records carry the mapping
// table in place of the old mapping fields.
inline constexpr int kKopplingVersion = 82;

class CKontoHanterare;
class CPCacheFile;
class CRecordReader;

// The mapping of one account number to its base accounts.
struct CKontoKoppling {
    int m_nKontoNr = 0;
    // 0 or less: not mapped.
    int m_nBaskonto = 0;
    // Used when the balance is not positive; 0 or less (-1 as the program
    // writes it): the base account serves both signs.
    int m_nKreditBaskonto = 0;
    int m_nSru = 0;
    int m_nSru2 = 0;
    int m_nKreditSru = 0;
    int m_nKreditSru2 = 0;

    bool operator==(const CKontoKoppling&) const = default;
};

// The store of accounts' texts.
using CKontoTextStore = std::pmr::monotonic_buffer_resource;

class CKonto {
public:
    // The amounts of an account, in the order of its record.
    enum Belopp : int { kSaldo = 0, kBudget, kFgSaldo, kPeriodSaldo, kFgPeriodSaldo, kBeloppCount };

    CKonto() = default;
    explicit CKonto(int kontoNr) : m_nKontoNr(kontoNr) {}

    // Copies every field, the old ones included; the copy shares the texts.
    void Copy(const CKonto& other) { *this = other; }

    // Texts (a text ends at its first NUL, as a C text ends) -------------------
    CString GetNamn() const { return CString(NamnView()); }
    std::string_view NamnView() const { return {m_namn, m_namnLength}; }
    void SetNamn(std::string_view namn) { SetText(m_namn, m_namnLength, namn); }
    // The title of the company-table row; empty when none.
    CString GetRadText() const { return CString(RadTextView()); }
    std::string_view RadTextView() const { return {m_radText, m_radTextLength}; }
    void SetRadText(std::string_view text) {
        if (RadTextView() != text) SetText(m_radText, m_radTextLength, text);
    }

    // Amounts (empty until set) -------------------------------------------------
    CNum2E GetBelopp(Belopp which) const {
        CNum2E amount;
        amount.m_Value = m_values[which];
        amount.m_State = m_states[which];
        return amount;
    }
    // Takes value and state of any amount, rounded to two decimals.
    void SetBelopp(Belopp which, const CNum& amount);
    // closing balance (or the year's result)
    CNum2E GetSaldo() const { return GetBelopp(kSaldo); }
    void SetSaldo(const CNum& amount) { SetBelopp(kSaldo, amount); }
    CNum2E GetBudget() const { return GetBelopp(kBudget); }
    void SetBudget(const CNum& amount) { SetBelopp(kBudget, amount); }
    // previous-year closing balance
    CNum2E GetFgSaldo() const { return GetBelopp(kFgSaldo); }
    void SetFgSaldo(const CNum& amount) { SetBelopp(kFgSaldo, amount); }
    // balance of the chosen periods
    CNum2E GetPeriodSaldo() const { return GetBelopp(kPeriodSaldo); }
    void SetPeriodSaldo(const CNum& amount) { SetBelopp(kPeriodSaldo, amount); }
    // the same for the previous year
    CNum2E GetFgPeriodSaldo() const { return GetBelopp(kFgPeriodSaldo); }
    void SetFgPeriodSaldo(const CNum& amount) { SetBelopp(kFgPeriodSaldo, amount); }

    // Rewrites the row index and row text from the list's mapping: the
    // first row of the current-year group table whose intervals hold the
    // chosen base account. True when the account now has a row.
    bool UpdateKoppling(const CKontoHanterare& list);

    // One line of the list of accounts without a table row: number, name,
    // base account with the credit base account in parentheses ("-" and
    // "(-)" when none), debit and credit of the current balance (the period
    // balance when the list uses period balances) and of the previous one;
    // an amount of 0, empty or invalid stands in neither column.
    CString GetListText(const CKontoHanterare& list) const;
    // One line of the account export.
    CString GetExportText(const CKontoHanterare& list) const;
    // One line of the base chart-of-accounts list: the export line with the
    // chosen base account after the account number.
    CString GetBaskontoDlgText(const CKontoHanterare& list) const;

    // The account record of the group data file (always the current form).
    bool Save(CPCacheFile& file) const;
    // Reads it with the gates of the version being read (the old mapping
    // fields below version 82, the row index from version 45); false, and
    // nothing changed, when the file is damaged.
    bool Load(CRecordReader& in);

    // Debit and credit of the current and the previous balance of the pair
    // the list uses, tab-separated.
    CString GetBalanceTexts(const CKontoHanterare& list) const;

    // The least number of bytes an account record takes.
    static constexpr unsigned kMinRecordBytes = 4 + 3 + 5 * 3 + 4 + 3;

    int m_nKontoNr = 0;
    int m_nFgSaldoTaget = 0;  // an import stored a previous-year balance
    int m_nRadIndex = -1;     // the row in the current-year group table; -1 when none
    // Filled only while a file older than version 82 is read, which keeps
    // the mapping in them.
    int m_nOldSru = 0;
    int m_nOldSru2 = 0;
    int m_nOldBaskonto = 0;
    int m_nOldKreditBaskonto = 0;
    int m_nOldKreditSru = 0;
    int m_nOldKreditSru2 = 0;

private:
    friend class CKontoHanterare;
    friend class CKontoRecord;

    // text placed in the store, which is made when there is none.
    void SetText(const char*& at, uint32_t& length, std::string_view text);
    // text (no NUL in it) copied into store; nothing placed for the empty
    // text.
    static const char* Place(CKontoTextStore& store, std::string_view text);

    int64_t m_values[kBeloppCount] = {};
    std::shared_ptr<CKontoTextStore> m_texts;
    const char* m_namn = "";
    const char* m_radText = "";
    uint32_t m_namnLength = 0;
    uint32_t m_radTextLength = 0;
    uint8_t m_states[kBeloppCount] = {CNum::kEmpty, CNum::kEmpty, CNum::kEmpty, CNum::kEmpty, CNum::kEmpty};
};
