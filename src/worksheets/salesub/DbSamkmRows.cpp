/*
 * Gives the two kinds of worksheet line access to their amounts by number and reads and writes
 * their records. GetBelopp maps an index to a field, which lets the grid, the sums and the record
 * loops run over the amounts in enum order. Changing that order changes the record too.
 */
#include "worksheets/salesub/DbSamkmRows.h"

#include "model/data/DataFile.h"

// The lookup is written once, in the const version; the cast gives back the write access the
// caller's object already has.
CNum0E& CDbSamkmBRRad::GetBelopp(int index) {
    return const_cast<CNum0E&>(static_cast<const CDbSamkmBRRad&>(*this).GetBelopp(index));
}

const CNum0E& CDbSamkmBRRad::GetBelopp(int index) const {
    switch (index) {
    case kNr: return m_Nr;
    case kDotter: return m_Dotter;
    case kMinoritet: return m_Minoritet;
    case kForvElim: return m_ForvElim;
    case kJust: return m_Just;
    default: return m_Varde;
    }
}

void CDbSamkmBRRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strText);
    for (int i = 0; i < kBeloppCount; ++i) file.WriteNum(GetBelopp(i));
    file.WriteString(m_strFotnot);
}

bool CDbSamkmBRRad::Load(CRecordReader& in) {
    m_strText = in.ReadString();
    for (int i = 0; i < kBeloppCount; ++i) in.ReadNum(GetBelopp(i));
    m_strFotnot = in.ReadString();
    return in.IsOK();
}

CNum0E& CDbSamkmRrRad::GetBelopp(int index) {
    return const_cast<CNum0E&>(static_cast<const CDbSamkmRrRad&>(*this).GetBelopp(index));
}

// An index outside the enum ends in m_Varde as well, so callers must keep to 0 up to kBeloppCount
// - 1.
const CNum0E& CDbSamkmRrRad::GetBelopp(int index) const {
    switch (index) {
    case kDotter: return m_Dotter;
    case kMinoritet: return m_Minoritet;
    case kForvElim: return m_ForvElim;
    case kJust: return m_Just;
    default: return m_Varde;
    }
}

// Amounts 100, -20, 30 and 5 give 80, then 110, then 115 in m_Varde.
void CDbSamkmRrRad::RecalcVarde() {
    CNum0E sum;
    m_Dotter.Add(m_Minoritet, sum);
    CNum0E sum2;
    sum.Add(m_ForvElim, sum2);
    sum2.Add(m_Just, m_Varde);
}

void CDbSamkmRrRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteString(m_strText2);
    for (int i = 0; i < kBeloppCount; ++i) file.WriteNum(GetBelopp(i));
    file.WriteString(m_strFotnot);
    file.WriteInt(m_bForsta ? 1 : 0);
    file.WriteInt(m_bSista ? 1 : 0);
    file.WriteInt(m_bNyRad ? 1 : 0);
}

// Fields must be read in the order Save writes them. A failure shows first at the end, when the
// line may be partly filled.
bool CDbSamkmRrRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    m_strText2 = in.ReadString();
    for (int i = 0; i < kBeloppCount; ++i) in.ReadNum(GetBelopp(i));
    m_strFotnot = in.ReadString();
    m_bForsta = in.ReadInt() != 0;
    m_bSista = in.ReadInt() != 0;
    m_bNyRad = in.ReadInt() != 0;
    return in.IsOK();
}
