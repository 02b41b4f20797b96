// The rows of the worksheet "Eliminering av dotterföretagsaktier": a
// balance-sheet row with the subsidiary's own closing balance, opening
// balance, adjustment and the computed closing balance, and an
// income-statement row with debit and credit. Rows with the same row code
// that follow each other form a run: only the first shows the row's name
// and takes the openings, only the last shows the run's closing balance.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CElimDbBRRad {
public:
    // The kinds of balance-sheet rows.
    enum Typ : int {
        kIngen = -1,
        kAktier = 0,        // the shares row, "ATF1"
        kOverUnder = 2,     // over- and under-values of assets and liabilities
        kNyRadForsta = 3,   // the entry row of the first section
        kEgetKapital = 4,   // equity rows
        kNyRadEK = 5,       // the entry row of the equity section
        kTotal = 6,         // the total row
    };
    // The seven amounts in column order (grid columns 1 to 7).
    enum Belopp : int { kUBForetag, kIBDebet, kIBKredit, kJustDebet, kJustKredit, kUBDebet, kUBKredit, kBeloppCount };

    CNum0E& GetBelopp(int index);
    const CNum0E& GetBelopp(int index) const;
    bool IsNyRad() const { return m_nTyp == kNyRadForsta || m_nTyp == kNyRadEK; }
    // Empties the seven amounts.
    void ClearBelopp();

    // The record: row code, text, the seven amounts, footnote, i32 kind,
    // i32 first of run, i32 last of run, i32 result transfer (read from
    // version 31).
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    // The least a record takes in any version.
    static constexpr unsigned kMinRecordBytes = 3 + 3 + kBeloppCount * 3 + 3 + 3 * 4;

    CString m_strRadID;
    CString m_strText;
    CNum0E m_UBForetag;
    CNum0E m_IBDebet;
    CNum0E m_IBKredit;
    CNum0E m_JustDebet;
    CNum0E m_JustKredit;
    CNum0E m_UBDebet;
    CNum0E m_UBKredit;
    CString m_strFotnot;
    int m_nTyp = kIngen;
    bool m_bForsta = false;
    bool m_bSista = false;
    bool m_bResultatOverforing = false;
};

class CElimDbRrRad {
public:
    // The record: row code, text, debit, credit, footnote, i32 first of
    // run, i32 last of run.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 5 * 3 + 2 * 4;

    CString m_strRadID;
    CString m_strText;
    CNum0E m_Debet;
    CNum0E m_Kredit;
    CString m_strFotnot;
    bool m_bForsta = false;
    bool m_bSista = false;
};

// An amount as the worksheet's grids show it: whole units, grouped by
// thousands unless it is above 9 999 999; empty for an empty amount, "#"
// for an invalid one.
CString ElimDbBeloppText(const CNum& amount);
// Whether an amount is 0 or empty (an invalid amount is neither).
bool ElimDbIsZeroOrEmpty(const CNum& amount);
