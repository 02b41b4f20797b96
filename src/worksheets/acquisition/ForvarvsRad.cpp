/*
 * Gives access to a row's three amounts by column number and moves the row to and from its record,
 * whose fields Save and Load must take in the same order.
 */
#include "worksheets/acquisition/ForvarvsRad.h"

#include "model/data/DataFile.h"

CNum0E& CForvarvsRad::GetBelopp(int col) {
    return const_cast<CNum0E&>(static_cast<const CForvarvsRad&>(*this).GetBelopp(col));
}

const CNum0E& CForvarvsRad::GetBelopp(int col) const {
    switch (col) {
    case kDebet: return m_Debet;
    case kKredit: return m_Kredit;
    // Column 1 lands here, and so does a column that holds no amount, such as the footnote.
    default: return m_Belopp1;
    }
}

void CForvarvsRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteString(m_strText);
    file.WriteNum(m_Belopp1);
    file.WriteNum(m_Debet);
    file.WriteNum(m_Kredit);
    file.WriteString(m_strFotnot);
    file.WriteInt(m_nTyp);
    file.WriteInt(m_nMask);
    file.WriteInt(m_bFirst ? 1 : 0);
    file.WriteInt(m_bLast ? 1 : 0);
}

bool CForvarvsRad::Load(CRecordReader& in) {
    // Reads straight into the row, so after a false return it may be partly overwritten.
    m_strRadID = in.ReadString();
    m_strText = in.ReadString();
    in.ReadNum(m_Belopp1);
    in.ReadNum(m_Debet);
    in.ReadNum(m_Kredit);
    m_strFotnot = in.ReadString();
    m_nTyp = in.ReadInt();
    m_nMask = in.ReadInt();
    m_bFirst = in.ReadInt() != 0;
    m_bLast = in.ReadInt() != 0;
    return in.IsOK();
}
