/*
 * Turns rate types into texts and back, gives row kinds their keywords, and stores a row
 * definition in the group data file. Rate texts are accepted in a short or a long form but
 * produced in the short one, which parses back to the same code. Save and Load depend on one
 * shared field order.
 */
#include "model/columns/KolumnCell.h"

#include "model/data/DataFile.h"
#include "platform/CharCase.h"

int CKursCell::ParseKursTyp(const char* text) {
    if (!text) return kKursEjSatt;
    struct Name {
        const char* text;
        int kursTyp;
    };
    static const Name kNames[] = {
        {"Ing BK", kKursIngBK}, {"Ingpående balanskurs", kKursIngBK},
        {"Utg BK", kKursUtgBK}, {"Utgående balanskurs", kKursUtgBK},
        {"GK", kKursGK},        {"Genomsnittskurs", kKursGK},
        {"EK", kKursEK},        {"Egen kurs", kKursEK},
    };
    for (const Name& name : kNames)
        if (cp1252::CompareNoCase(text, name.text) == 0) return name.kursTyp;
    return kKursEjSatt;
}

CString CKursCell::GetKursTypText(int kursTyp) {
    switch (kursTyp) {
        case kKursIngBK: return "Ing BK";
        case kKursUtgBK: return "Utg BK";
        case kKursGK: return "GK";
        case kKursEK: return "EK";
        default: return CString();
    }
}

CString CInfoCell::GetRadTypText(int kind) {
    switch (kind) {
        case kRadTypRad:
        case kRadTypEkfar: return "RAD";
        case kRadTypRubrik: return "RUBRIK";
        case kRadTypSumma: return "SUMMA";
        case kRadTypTomrad: return "TOMRAD";
        default: return CString();
    }
}

// The fields go out in the order Load reads them, without names or lengths, so a new field needs a
// version gate in Load at the same position.
void CInfoCell::Save(CPCacheFile& file) const {
    file.WriteInt(m_nTyp);
    file.WriteString(m_strIntervall);
    file.WriteInt(m_nNiva);
    file.WriteInt(m_bEliminera ? 1 : 0);
    file.WriteInt(m_bVisaNollSaldo ? 1 : 0);
    file.WriteString(m_strStdRadId);
    file.WriteInt(m_bUnderRad ? 1 : 0);
    file.WriteInt(m_bSidbrytning ? 1 : 0);
}

bool CInfoCell::Load(CRecordReader& in) {
    const int version = in.Version();
    CInfoCell cell;
    cell.m_nTyp = in.ReadInt();
    cell.m_strIntervall = in.ReadString();
    cell.m_nNiva = in.ReadInt();
    // Fields the version lacks keep their defaults: a version 61 record gives both flags here and
    // the standard row id, while m_bUnderRad and m_bSidbrytning stay false.
    if (version >= 14) {
        cell.m_bEliminera = in.ReadFlag();
        cell.m_bVisaNollSaldo = in.ReadFlag();
    }
    if (version >= 61) cell.m_strStdRadId = in.ReadString();
    if (version >= 62) cell.m_bUnderRad = in.ReadFlag();
    if (version >= 88) cell.m_bSidbrytning = in.ReadFlag();
    if (!in.IsOK()) return false;
    // Older program years stored this standard line one level too deep.
    if (version <= 114 && cell.m_nNiva == 3 && cell.m_strStdRadId.CompareNoCase("ATI7") == 0) cell.m_nNiva = 1;
    *this = cell;
    return true;
}
