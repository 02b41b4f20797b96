// CAvstEKRad: one row of the equity reconciliation: its explanation, the
// six amounts by kind of equity ("Aktiekapital", "Bundna res.", "Fria
// res.", "Årets res." and the two sums "S:a fritt EK" and "TOT EK"), a
// footnote, the columns the user may type into (bit c for column c) and
// its role: the opening balance, an ordinary row, or the closing balance
// the group table reports.
//
// The record: explanation, the six amounts, footnote, i32 mask, i32 role
// (from version 12; older rows are ordinary rows).
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CAvstEKRad {
public:
    // The columns of the rows grid.
    enum Kolumn : int {
        kForklaring = 0,
        kAktiekapital = 1,
        kBundnaRes = 2,
        kFriaRes = 3,
        kAretsRes = 4,
        kSaFrittEK = 5,
        kTotEK = 6,
        kFotnot = 7,
        kKolumner = 8,
    };
    static constexpr int kBeloppCount = 6;
    // The roles.
    enum Roll : int { kIngaendeBalans = 0, kVanlig = 1, kRedovisadUB = 2 };
    // The first version whose rows hold their role.
    static constexpr int kRollVersion = 12;
    // The least number of bytes a row record takes in any version.
    static constexpr unsigned kMinRecordBytes = 3 + kBeloppCount * 3 + 3 + 4;

    CAvstEKRad() = default;
    CAvstEKRad(const char* forklaring, int mask, int roll) : m_strForklaring(forklaring), m_nMask(mask), m_nRoll(roll) {}

    // The amount of an amount column (kAktiekapital to kTotEK).
    CNum0E& GetBelopp(int col) { return m_Belopp[Index(col)]; }
    const CNum0E& GetBelopp(int col) const { return m_Belopp[Index(col)]; }
    bool IsEditable(int col) const { return col >= 0 && col < kKolumner && ((m_nMask >> col) & 1) != 0; }

    // "S:a fritt EK" from the free reserves and the year's result, "TOT EK"
    // from the share capital, the restricted reserves and that sum; a sum
    // of zero is stored as empty, an invalid operand gives an invalid sum.
    void RecalcSums();
    // The six amounts empty.
    void ClearAmounts();
    // The text of a column: the explanation, the footnote, or the amount
    // grouped in whole units (empty for an empty amount, "#" for an invalid
    // one).
    CString GetText(int col) const;

    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);

    CString m_strForklaring;
    CNum0E m_Belopp[kBeloppCount];
    CString m_strFotnot;
    int m_nMask = 0;
    int m_nRoll = kVanlig;

private:
    static int Index(int col) { return col < kAktiekapital ? 0 : (col > kTotEK ? kBeloppCount - 1 : col - 1); }
};
