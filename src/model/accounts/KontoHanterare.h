// CKontoHanterare: one company's account list, the accounts in the order
// of their reduced numbers (NormalizeKontoNr; equal reduced numbers by the
// full number), each number at most once, and the mapping of account
// numbers to base accounts. A list read from a file keeps the file's order;
// while the list is in the order above (as one filled by AddKonto is),
// adding and finding an account search it by halves. An account's number
// is not changed while the account is in a list.
//
// The list keeps its accounts side by side in one vector (CKontoArray),
// their texts in one text store that its accounts share (Konto.h), and the
// mappings side by side in the order of their numbers (CKontoMap): a
// company of hundreds of accounts takes a few allocations, not a few for
// each account. A pointer or reference to an account stays valid until the
// list next gains or loses accounts (AddKonto, RemoveAll, Copy, Load).
//
// The record in the group data file (inside the company record): i32
// account count, the account records, i32 use period balances, i32 mapping
// option, i32 chart type, i32 mapping count and the mappings (7 x i32);
// the records: KontoRecord.h.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "model/accounts/Konto.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

using CKontoArray = std::vector<CKonto>;

// The mappings of a list: one entry per account number, in ascending
// order of the numbers. An entry's number is its key: it is not changed
// through the reference operator[] gives.
class CKontoMap {
public:
    using const_iterator = std::vector<CKontoKoppling>::const_iterator;

    const CKontoKoppling* Find(int kontoNr) const;
    CKontoKoppling* Find(int kontoNr);
    // The entry of the number, made (the number set, the rest 0) when
    // there is none.
    CKontoKoppling& operator[](int kontoNr);
    // The entry of the number; std::out_of_range when there is none.
    const CKontoKoppling& at(int kontoNr) const;
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool operator==(const CKontoMap&) const = default;

private:
    friend class CKontoHanterare;
    std::vector<CKontoKoppling>::iterator LowerBound(int kontoNr);

    std::vector<CKontoKoppling> m_entries;
};

// Chart types from the chart names of the imported files.
class CKontoplan {
public:
    // 1 "BAS95", "BAS96"; 2 "EUBAS97", "EUBAS99", "BAS99", "BAS2000",
    // "EUBAS2003" to "EUBAS2013", "BAS2003" to "BAS2013"; 3 "NE2007" to
    // "NE2013"; 0 any other name. Letter case does not count.
    static int GetTyp(const char* chartName);
};

void CopyKontoMap(CKontoMap& target, const CKontoMap& source);

class CKontoHanterare {
public:
    CKontoHanterare();
    CKontoHanterare(const CKontoHanterare&) = delete;
    CKontoHanterare& operator=(const CKontoHanterare&) = delete;
    virtual ~CKontoHanterare();

    // Inserts a copy of the account at its place (its texts placed in the
    // list's store): the account in the list, or null, and nothing added,
    // when the number is in the list already.
    CKonto* AddKonto(const CKonto& konto);
    // Deletes every account (and with clearMap every mapping); clears use
    // period balances and the mapping option.
    void RemoveAll(bool clearMap);
    // The source's accounts, except an account whose number has seven
    // digits or more: that one is dropped with a warning; its mappings,
    // chart type, use period balances and mapping option.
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
    const CKontoKoppling* FindKoppling(int kontoNr) const { return m_Kopplingar.Find(kontoNr); }
    const CKonto* FindKonto(int kontoNr) const;
    CKonto* FindKonto(int kontoNr) {
        return const_cast<CKonto*>(static_cast<const CKontoHanterare&>(*this).FindKonto(kontoNr));
    }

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

    virtual bool Save(CPCacheFile& file) const;
    // Reads the list with the gates of the version being read; false, and
    // nothing changed, when the file is damaged.
    virtual bool Load(CRecordReader& in);
    bool Load(CPCacheFile& file);

    int GetSize() const { return static_cast<int>(m_Konton.size()); }
    // The account at the index; null outside the list.
    const CKonto* GetAt(int index) const;
    CKonto* GetAt(int index) { return const_cast<CKonto*>(static_cast<const CKontoHanterare&>(*this).GetAt(index)); }
    // The accounts in the list's order (their number is not to be changed).
    std::span<const CKonto> GetKonton() const { return m_Konton; }
    std::span<CKonto> GetKonton() { return m_Konton; }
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
    // Where an account of the number goes, or end() after a second
    // account of it was found (found set).
    CKontoArray::const_iterator PlaceOf(int kontoNr, bool& found) const;
    // The account's texts in the list's store (made when there is none).
    void PlaceTexts(CKonto& konto);

    CKontoArray m_Konton;
    // The store of the texts the list places.
    std::shared_ptr<CKontoTextStore> m_texts;
    // m_Konton is in the list's order, each number once.
    bool m_bOrdered = true;
    CKontoMap m_Kopplingar;
};
