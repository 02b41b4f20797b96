// The lines of the worksheet "Försäljning dotterföretag/Dotterföretags
// samtrakmässiga värde": a balance-sheet line (one of 25 fixed lines, with
// its number) and an income-statement line (a row code of the group
// table). Both carry the subsidiary's amount after the allocation of
// untaxed reserves, the minority, the acquisition elimination and the
// other group adjustments, and their sum, the group value.
#pragma once

#include "foundation/values/Num.h"
#include "platform/CString.h"

class CPCacheFile;
class CRecordReader;

class CDbSamkmBRRad {
public:
    // The amounts in grid column order (grid columns 1 to 6).
    enum Belopp : int { kNr, kDotter, kMinoritet, kForvElim, kJust, kVarde, kBeloppCount };

    CNum0E& GetBelopp(int index);
    const CNum0E& GetBelopp(int index) const;

    // The record: text, the six amounts, the footnote.
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 8 * 3;

    CString m_strText;
    CNum0E m_Nr;
    CNum0E m_Dotter;
    CNum0E m_Minoritet;
    CNum0E m_ForvElim;
    CNum0E m_Just;
    CNum0E m_Varde;
    CString m_strFotnot;
};

class CDbSamkmRrRad {
public:
    // The amounts in grid column order (grid columns 1 to 5).
    enum Belopp : int { kDotter, kMinoritet, kForvElim, kJust, kVarde, kBeloppCount };

    CNum0E& GetBelopp(int index);
    const CNum0E& GetBelopp(int index) const;
    // The group value: the sum of the four amounts before it.
    void RecalcVarde();

    // The record: row code, second text, the five amounts, the footnote,
    // first of code, last of code, entry line (i32 each).
    void Save(CPCacheFile& file) const;
    bool Load(CRecordReader& in);
    static constexpr unsigned kMinRecordBytes = 8 * 3 + 3 * 4;

    CString m_strRadID;
    CString m_strText2;  // kept as it was read
    CNum0E m_Dotter;
    CNum0E m_Minoritet;
    CNum0E m_ForvElim;
    CNum0E m_Just;
    CNum0E m_Varde;
    CString m_strFotnot;
    bool m_bForsta = true;
    bool m_bSista = true;
    bool m_bNyRad = true;
};
