/*
 * Derives the amounts a voucher row shows and books from its four stored amounts, and reads and
 * writes its record. Rows of the income statement drop their opening amounts in GetExtraDebet and
 * GetExtraKredit, which the debit, credit and balance build on. The closing side starts from
 * GetNetto instead, which takes the opening amounts as stored.
 */
#include "model/documents/VerifRad.h"

#include "model/columns/RadFunktioner.h"
#include "model/company/BolagHanterare.h"
#include "model/data/DataFile.h"
#include "model/data/SamtrakData.h"

namespace {

// The first version whose rows drop the old leading text, the one that
// adds the opening amounts (and, alone, two amounts more).
constexpr int kNoOldTextVersion = 15;
constexpr int kOpeningVersion = 18;

CNum0E Sum(const CNum& a, const CNum& b) {
    CNum0E sum;
    a.Add(b, sum);
    return sum;
}

CNum0E Difference(const CNum& a, const CNum& b) {
    CNum0E difference;
    a.Sub(b, difference);
    return difference;
}

}  // namespace

void CVerifRad::CopyFrom(const CVerifRad& other) {
    m_strRadID = other.m_strRadID;
    m_IBDebet = other.m_IBDebet;
    m_IBKredit = other.m_IBKredit;
    m_Debet = other.m_Debet;
    m_Kredit = other.m_Kredit;
    m_nBolagID = other.m_nBolagID;
}

bool CVerifRad::IsResultatRad() const { return IsResultatRadId(m_strRadID); }

CNum0E CVerifRad::GetExtraDebet() const { return IsResultatRad() ? CNum0E() : m_IBDebet; }
CNum0E CVerifRad::GetExtraKredit() const { return IsResultatRad() ? CNum0E() : m_IBKredit; }
// Opening debit 100 and debit 50 give 150, but 50 on an income-statement row.
CNum0E CVerifRad::GetDebet() const { return Sum(GetExtraDebet(), m_Debet); }
CNum0E CVerifRad::GetKredit() const { return Sum(GetExtraKredit(), m_Kredit); }
CNum0E CVerifRad::GetSaldo() const { return Difference(GetDebet(), GetKredit()); }

// Opening debit 100, debit 20 and credit 150 give -30: no closing debit, a closing credit of 30.
CNum0E CVerifRad::GetNetto() const {
    return Difference(Sum(Difference(m_IBDebet, m_IBKredit), m_Debet), m_Kredit);
}

CNum0E CVerifRad::GetNettoDebet() const {
    if (IsResultatRad()) return CNum0E();
    const CNum0E netto = GetNetto();
    if (netto.IsInvalid() || netto.m_Value >= 0) return netto;
    return CNum0E();
}

CNum0E CVerifRad::GetNettoKredit() const {
    if (IsResultatRad()) return CNum0E();
    const CNum0E netto = GetNetto();
    // An invalid net must pass this test, so that the negation carries it to the credit side too.
    if (!netto.IsInvalid() && netto.m_Value >= 0) return CNum0E();
    CNum0E kredit;
    CNum::Negate(netto, kredit);
    return kredit;
}

bool CVerifRad::HasBelopp() const {
    return (m_Debet.IsValid() && m_Debet.m_Value != 0) || (m_Kredit.IsValid() && m_Kredit.m_Value != 0);
}

void CVerifRad::SetBolag(const char* name) {
    const CSamtrakData* group = GetSamtrakData();
    m_nBolagID = group ? group->m_BolagHanterare.FindBolagIndex(name) : kIngetBolag;
    if (m_nBolagID == kIngetBolag && CString(name).CompareNoCase("Samtrak") == 0) m_nBolagID = kSamtrak;
}

void CVerifRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteNum(m_Debet);
    file.WriteNum(m_Kredit);
    file.WriteInt(m_nBolagID);
    file.WriteNum(m_IBDebet);
    file.WriteNum(m_IBKredit);
}

bool CVerifRad::Load(CRecordReader& in) {
    const int version = in.Version();
    // Has to be read even though it is dropped, or the next read would take it for the row code.
    if (version < kNoOldTextVersion) (void)in.ReadString();  // an old text no longer used
    m_strRadID = in.ReadString();
    in.ReadNum(m_Debet);
    in.ReadNum(m_Kredit);
    m_nBolagID = in.ReadInt();
    if (version >= kOpeningVersion) {
        in.ReadNum(m_IBDebet);
        in.ReadNum(m_IBKredit);
    }
    // Equality, not "from": later versions lack these two amounts, and reading them would run into
    // the next record.
    if (version == kOpeningVersion) {
        CNum0E skipped;
        in.ReadNum(skipped);
        in.ReadNum(skipped);
    }
    return in.IsOK();
}

unsigned CVerifRad::MinRecordBytes(int version) {
    // Amounts count as texts. Version 14 gives four texts and the id, version 18 seven, version 19
    // five.
    unsigned bytes = 3 * kTextBytes + kIntBytes;
    if (version < kNoOldTextVersion) bytes += kTextBytes;
    if (version >= kOpeningVersion) bytes += 2 * kTextBytes;
    if (version == kOpeningVersion) bytes += 2 * kTextBytes;
    return bytes;
}
