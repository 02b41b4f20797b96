/*
 * Stores the two kinds of worksheet row and formats their amounts. The balance row reaches its
 * amounts by index through GetBelopp, so clearing, saving and loading all follow the Belopp enum.
 * Save and Load must handle the fields in the same order, because a record carries no field names.
 */
#include "worksheets/elimdb/ElimDbRows.h"

#include "model/data/DataFile.h"

namespace {

// The first version whose balance rows hold the result-transfer mark.
constexpr int kElimDbOverforingVersion = 31;
// Above this an amount is shown without thousands separators, so that it
// fits its narrow column.
constexpr int64_t kElimDbGroupedLimit = 9999999LL * 1000000LL;

}  // namespace

CNum0E& CElimDbBRRad::GetBelopp(int index) {
    // The const overload holds the only switch. Casting const away is valid because this object is
    // not const.
    return const_cast<CNum0E&>(static_cast<const CElimDbBRRad&>(*this).GetBelopp(index));
}

const CNum0E& CElimDbBRRad::GetBelopp(int index) const {
    switch (index) {
    case kUBForetag: return m_UBForetag;
    case kIBDebet: return m_IBDebet;
    case kIBKredit: return m_IBKredit;
    case kJustDebet: return m_JustDebet;
    case kJustKredit: return m_JustKredit;
    case kUBDebet: return m_UBDebet;
    // Serves kUBKredit and also an index outside the enum.
    default: return m_UBKredit;
    }
}

void CElimDbBRRad::ClearBelopp() {
    for (int i = 0; i < kBeloppCount; ++i) GetBelopp(i).SetEmpty();
}

void CElimDbBRRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteString(m_strText);
    for (int i = 0; i < kBeloppCount; ++i) file.WriteNum(GetBelopp(i));
    file.WriteString(m_strFotnot);
    file.WriteInt(m_nTyp);
    file.WriteInt(m_bForsta ? 1 : 0);
    file.WriteInt(m_bSista ? 1 : 0);
    file.WriteInt(m_bResultatOverforing ? 1 : 0);
}

bool CElimDbBRRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    m_strText = in.ReadString();
    for (int i = 0; i < kBeloppCount; ++i) in.ReadNum(GetBelopp(i));
    m_strFotnot = in.ReadString();
    m_nTyp = in.ReadInt();
    m_bForsta = in.ReadInt() != 0;
    m_bSista = in.ReadInt() != 0;
    // The version test must come first: in an older file the mark does not exist, and reading it
    // would consume the start of whatever follows. Such rows get false.
    m_bResultatOverforing = in.Version() >= kElimDbOverforingVersion && in.ReadInt() != 0;
    return in.IsOK();
}

void CElimDbRrRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteString(m_strText);
    file.WriteNum(m_Debet);
    file.WriteNum(m_Kredit);
    file.WriteString(m_strFotnot);
    file.WriteInt(m_bForsta ? 1 : 0);
    file.WriteInt(m_bSista ? 1 : 0);
}

bool CElimDbRrRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    m_strText = in.ReadString();
    in.ReadNum(m_Debet);
    in.ReadNum(m_Kredit);
    m_strFotnot = in.ReadString();
    m_bForsta = in.ReadInt() != 0;
    m_bSista = in.ReadInt() != 0;
    return in.IsOK();
}

CString ElimDbBeloppText(const CNum& amount) {
    // The limit is in millionths, as m_Value is: 9 999 999 is still grouped, 10 000 000 is not.
    if (amount.IsValid() && amount.m_Value > kElimDbGroupedLimit)
        return amount.Format(CNum::kStylePlain, CNum::kCharProcess, CNum::kCharNone);
    return amount.Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

bool ElimDbIsZeroOrEmpty(const CNum& amount) {
    // m_Value is compared only for a valid amount, so an invalid one never counts as zero.
    return amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0);
}
