// CKonto: one account of a company's own chart of accounts with its
// balances, and the company-table row on which it lands through its base
// account.
//
// Amounts are 2-decimal numbers; a debit balance is positive, a credit
// balance negative.
#pragma once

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

class CKonto {
public:
    CKonto() = default;
    CKonto(const CKonto& other) = default;
    CKonto& operator=(const CKonto& other) = default;
    virtual ~CKonto() = default;

    // Copies every field, the old ones included.
    void Copy(const CKonto& other) { *this = other; }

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
    virtual bool Save(CPCacheFile& file) const;
    // Reads it with the gates of the version being read (the old mapping
    // fields below version 82, the row index from version 45); false, and
    // nothing changed, when the file is damaged.
    virtual bool Load(CRecordReader& in);

    // Debit and credit of the current and the previous balance of the pair
    // the list uses, tab-separated.
    CString GetBalanceTexts(const CKontoHanterare& list) const;

    // The least number of bytes an account record takes.
    static constexpr unsigned kMinRecordBytes = 4 + 3 + 5 * 3 + 4 + 3;

    int m_nKontoNr = 0;
    CString m_strNamn;
    int m_nOldSru = 0;
    int m_nOldSru2 = 0;
    CNum2E m_Saldo;           // closing balance (or the year's result)
    CNum2E m_Budget;
    int m_nFgSaldoTaget = 0;  // an import stored a previous-year balance
    CNum2E m_FgSaldo;         // previous-year closing balance
    int m_nOldBaskonto = 0;
    CNum2E m_PeriodSaldo;     // balance of the chosen periods
    CNum2E m_FgPeriodSaldo;   // the same for the previous year
    int m_nOldKreditBaskonto = 0;
    int m_nOldKreditSru = 0;
    int m_nOldKreditSru2 = 0;
    CString m_strRadText;     // title of the company-table row; empty when none
    int m_nRadIndex = -1;     // that row in the current-year group table; -1 when none
};
