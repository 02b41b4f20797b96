// CForvarvsRad: one row of the acquisition analysis: a balance-sheet row
// code (empty for the price row, the sums and the blank input row) or a
// label of its own, three whole amounts (column 1, "Debet", "Kredit"), a
// footnote, its kind, whether it is the first and the last of the rows
// with its code, and the columns the user may type into (bit c for column
// c).
//
// The record: code, text, the three amounts, footnote, i32 kind, i32 mask,
// i32 first of group, i32 last of group (0 or 1).
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CForvarvsRad {
public:
    // The columns of the rows grid.
    enum Kolumn : int { kText = 0, kBelopp1 = 1, kDebet = 2, kKredit = 3, kFotnot = 4, kKolumner = 5 };
    // The kinds of rows.
    enum Typ : int {
        kLaddas = -1,          // made for loading
        kUppskjutenSkatt = 0,  // the deferred-tax asset "ATF8"
        kFast = 1,             // a fixed or sum row
        kForvarvspris = 2,     // the acquisition price
        kEgetKapital = 3,      // an equity row
        kTillgang = 4,         // an asset or liability the user may add
        kTom = 5,              // the blank input row
    };
    // The columns of an asset or liability row: both sides and the footnote.
    static constexpr int kTillgangMask = 28;
    // The least number of bytes a row record takes.
    static constexpr unsigned kMinRecordBytes = 3 + 3 + 3 * 3 + 3 + 4 * 4;

    // Empty texts and amounts, kind -1, first and last of its group.
    explicit CForvarvsRad(int mask = -1) : m_nMask(mask) {}

    // The amount of an amount column (kBelopp1 to kKredit).
    CNum0E& GetBelopp(int col);
    const CNum0E& GetBelopp(int col) const;
    bool IsEditable(int col) const { return col >= 0 && col < kKolumner && ((m_nMask >> col) & 1) != 0; }

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    CString m_strRadID;
    CString m_strText;
    CNum0E m_Belopp1;
    CNum0E m_Debet;
    CNum0E m_Kredit;
    CString m_strFotnot;
    int m_nTyp = kLaddas;
    bool m_bFirst = true;
    bool m_bLast = true;
    int m_nMask;
};
