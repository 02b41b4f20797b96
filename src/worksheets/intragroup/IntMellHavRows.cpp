/*
 * Writes and reads the two record types field by field, each Load in exactly the order of its
 * Save.
 */
#include "worksheets/intragroup/IntMellHavRows.h"

#include "model/data/DataFile.h"

void CIntMellHavDataElimBPRad::Save(CPCacheFile& file) const {
    file.WriteInt(m_nBolagID);
    file.WriteString(m_strRadID);
    file.WriteInt(m_nMotBolagID);
    file.WriteString(m_strText);
    file.WriteNum(m_SEK);
    file.WriteNum(m_Lokal);
    file.WriteInt(m_bAvstamd ? 1 : 0);
}

// Fields are set as they are read, so after false the record may be partly overwritten and should
// not be used. The reader's state is tested once, at the end.
bool CIntMellHavDataElimBPRad::Load(CRecordReader& in) {
    m_nBolagID = in.ReadInt();
    m_strRadID = in.ReadString();
    m_nMotBolagID = in.ReadInt();
    m_strText = in.ReadString();
    in.ReadNum(m_SEK);
    in.ReadNum(m_Lokal);
    m_bAvstamd = in.ReadFlag();
    return in.IsOK();
}

void CIntMellHavDataElimBPSamRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteNum(m_EnligtSpec);
    file.WriteNum(m_Justering);
    file.WriteNum(m_Elimineras);
}

bool CIntMellHavDataElimBPSamRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    in.ReadNum(m_EnligtSpec);
    in.ReadNum(m_Justering);
    in.ReadNum(m_Elimineras);
    return in.IsOK();
}
