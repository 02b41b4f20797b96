/*
 * Computes, shows and stores one row of the equity reconciliation. The two sums are stored
 * amounts, so RecalcSums must run after any of the other four changes.
 */
#include "worksheets/equityrec/AvstEKRad.h"

#include "model/data/DataFile.h"
#include "worksheets/common/WorksheetParts.h"

void CAvstEKRad::RecalcSums() {
    // With 500, 200, 300 and 50 in the four typed columns, the free sum is 350 and the total 700 +
    // 350 = 1 050.
    CNum0E frittEK;
    GetBelopp(kFriaRes).Add(GetBelopp(kAretsRes), frittEK);
    EmptyIfZero(frittEK);
    CNum0E bundet;
    GetBelopp(kAktiekapital).Add(GetBelopp(kBundnaRes), bundet);
    CNum0E totEK;
    bundet.Add(frittEK, totEK);
    EmptyIfZero(totEK);
    GetBelopp(kSaFrittEK) = frittEK;
    GetBelopp(kTotEK) = totEK;
}

void CAvstEKRad::ClearAmounts() {
    for (CNum0E& amount : m_Belopp) amount.SetEmpty();
}

CString CAvstEKRad::GetText(int col) const {
    switch (col) {
    case kForklaring: return m_strForklaring;
    case kFotnot: return m_strFotnot;
    default:
        // Index clamps a column outside the range, so without this test column 9 would show the
        // total.
        if (col < kAktiekapital || col > kTotEK) return CString();
        return FormatBelopp(GetBelopp(col));
    }
}

void CAvstEKRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strForklaring);
    for (const CNum0E& amount : m_Belopp) file.WriteNum(amount);
    file.WriteString(m_strFotnot);
    file.WriteInt(m_nMask);
    file.WriteInt(m_nRoll);
}

bool CAvstEKRad::Load(CRecordReader& in) {
    m_strForklaring = in.ReadString();
    for (CNum0E& amount : m_Belopp) in.ReadNum(amount);
    m_strFotnot = in.ReadString();
    m_nMask = in.ReadInt();
    // Older records end at the mask; reading on would take bytes from the next item.
    m_nRoll = in.Version() >= kRollVersion ? in.ReadInt() : kVanlig;
    return in.IsOK();
}
