// CKontoHanterare: one company's account list, the accounts in the order
// of their reduced numbers (NormalizeKontoNr; equal reduced numbers by the
// full number), each number at most once, and the mapping of account
// numbers to base accounts. A list read from a file keeps the file's order;
// while the list is in the order above (as one filled by AddKonto is),
// adding and finding an account search it by halves. An account's number
// is not changed while the account is in a list.
//
// The record in the group data file (inside the company record): i32
// account count, the account records, i32 use period balances, i32 mapping
// option, i32 chart type, i32 mapping count and the mappings (7 x i32).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "model/accounts/Konto.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

using CKontoArray = std::vector<std::unique_ptr<CKonto>>;
using CKontoMap = std::map<int, CKontoKoppling>;

// Chart types from the chart names of the imported files.
class CKontoplan {
public:
    // 1 "BAS95", "BAS96"; 2 "EUBAS97", "EUBAS99", "BAS99", "BAS2000",
    // "EUBAS2003" to "EUBAS2013", "BAS2003" to "BAS2013"; 3 "NE2007" to
    // "NE2013"; 0 any other name. Letter case does not count.
    static int GetTyp(const char* chartName);
};

// Empties the target and appends a copy of each source account, except an
// account whose number has seven digits or more: that one is dropped with
// a warning.
void CopyKontoArray(CKontoArray& target, const CKontoArray& source);
void CopyKontoMap(CKontoMap& target, const CKontoMap& source);

class CKontoHanterare {
public:
    CKontoHanterare() = default;
    CKontoHanterare(const CKontoHanterare&) = delete;
    CKontoHanterare& operator=(const CKontoHanterare&) = delete;
    virtual ~CKontoHanterare() = default;

    // Inserts the account at its place and takes it over; false, and the
    // account left with the caller, when the number is in the list already.
    bool AddKonto(std::unique_ptr<CKonto>& konto);
    // Deletes every account (and with clearMap every mapping); clears use
    // period balances and the mapping option.
    void RemoveAll(bool clearMap);
    void Copy(const CKontoHanterare& source);

    void UpdateKopplingar();
    // Sets the base account of the account's mapping, making one when there
    // is none (credit base account -1 for base account 0, else 0).
    bool SetKoppling(CKonto& konto, int baskonto);
    // Sets the credit base account, making a mapping with base account 0
    // when there is none.
    bool SetKreditKoppling(CKonto& konto, int kreditBaskonto);
    // Sets the SRU code of an existing mapping; false when there is none.
    bool SetSruKod(int kontoNr, int sru);
    int GetKoppladBaskonto(const CKonto& konto) const;
    const CKontoKoppling* FindKoppling(int kontoNr) const;
    CKonto* FindKonto(int kontoNr) const;

    // The accounts above 999 that are not mapped to a named base account:
    // those with a balance in the first text, the others in the second
    // (at most 20 numbers each, then " ... m. fl."), and the first of them
    // (one with a balance when there is one). True when any was found.
    bool GetOkoppladeText(CString& withBalance, CString& withoutBalance, int& firstKonto) const;
    // The message of GetOkoppladeText; empty when nothing was found.
    bool ReportOkopplade(CString& message, int& firstKonto) const;
    bool HasOkopplade() const;
    // Whether an account lands on no row (trying to place the unplaced
    // ones on the way).
    bool HasOplaceradeKonton();

    bool Save(CPCacheFile& file) const;
    // Reads the list with the gates of the version being read; false, and
    // nothing changed, when the file is damaged.
    bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    int GetSize() const { return static_cast<int>(m_Konton.size()); }
    CKonto* GetAt(int index) const;
    const CKontoArray& GetKonton() const { return m_Konton; }
    const CKontoMap& GetKopplingar() const { return m_Kopplingar; }
    CKontoMap& GetKopplingar() { return m_Kopplingar; }

    // The period balances take the place of the closing balances.
    bool m_bPeriodSaldo = false;
    // The import read previous-year period or opening balances; not stored.
    bool m_bFgPeriodSaldoLast = false;
    // Kept for the account-mapping table; stored and copied.
    bool m_bKopplingsOption = false;
    // 0 none, 1, 2 or 3 (CKontoplan::GetTyp).
    int m_nKontoplanTyp = 0;

private:
    // Whether the account numbered first comes before the one numbered
    // second in the list's order.
    static bool InOrder(int first, int second);
    static bool IsOrdered(const CKontoArray& konton);
    // The first account of an ordered list that does not come before the
    // number.
    CKontoArray::const_iterator LowerBound(int kontoNr) const;

    CKontoArray m_Konton;
    // m_Konton is in the list's order, each number once.
    bool m_bOrdered = true;
    CKontoMap m_Kopplingar;
};
