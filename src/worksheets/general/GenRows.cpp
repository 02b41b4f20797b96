/*
 * Holds the amounts, the closing-balance arithmetic and the record format of the general voucher's
 * two row types. Save and Load walk the same fields in the same order, so a change to one must be
 * made in the other as well.
 */
#include "worksheets/general/GenRows.h"

#include "model/data/DataFile.h"

CNum0E& CGenBRRad::GetBelopp(int index) {
    // Shares the switch of the const version; the cast is allowed because this object is not
    // const.
    return const_cast<CNum0E&>(static_cast<const CGenBRRad&>(*this).GetBelopp(index));
}

const CNum0E& CGenBRRad::GetBelopp(int index) const {
    switch (index) {
    case kIBDebet: return m_IBDebet;
    case kIBKredit: return m_IBKredit;
    case kJustDebet: return m_JustDebet;
    case kJustKredit: return m_JustKredit;
    case kUBDebet: return m_UBDebet;
    default: return m_UBKredit;
    }
}

// An opening debit of 100 and an adjustment credit of 150 give a net of -50, which becomes a
// closing credit of 50 and leaves the closing debit empty.
void CGenBRRad::CalcUB() {
    CNum0E debet;
    CNum0E kredit;
    m_IBDebet.Add(m_JustDebet, debet);
    m_IBKredit.Add(m_JustKredit, kredit);
    CNum0E netto;
    debet.Sub(kredit, netto);
    // Both sides are cleared first, so a row whose net changes sign does not keep its old closing
    // amount.
    m_UBDebet.SetEmpty();
    m_UBKredit.SetEmpty();
    // An invalid net is neither above nor at zero: it shows as an invalid
    // closing credit.
    if (netto.IsValid() && netto.m_Value > 0) {
        m_UBDebet = netto;
    } else if (!(netto.IsValid() && netto.m_Value == 0)) {
        CNum::Negate(netto, m_UBKredit);
    }
}

bool CGenBRRad::HasUB() const { return !IsZeroOrEmpty(m_UBDebet) || !IsZeroOrEmpty(m_UBKredit); }

// The company is not looked at: a row with only a company chosen still counts as stray.
bool CGenBRRad::IsStray() const {
    if (!m_strRadID.IsEmpty() || !m_strText.IsEmpty()) return false;
    for (int i = 0; i < kBeloppCount; ++i)
        if (!IsZeroOrEmpty(GetBelopp(i))) return false;
    return true;
}

void CGenBRRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteInt(m_nBolagID);
    for (int i = 0; i < kBeloppCount; ++i) file.WriteNum(GetBelopp(i));
    file.WriteString(m_strText);
}

bool CGenBRRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    m_nBolagID = in.ReadInt();
    for (int i = 0; i < kBeloppCount; ++i) in.ReadNum(GetBelopp(i));
    m_strText = in.ReadString();
    return in.IsOK();
}

bool CGenRRRad::IsStray() const {
    return m_strRadID.IsEmpty() && m_strText.IsEmpty() && IsZeroOrEmpty(m_Debet) && IsZeroOrEmpty(m_Kredit);
}

void CGenRRRad::Save(CPCacheFile& file) const {
    file.WriteString(m_strRadID);
    file.WriteInt(m_nBolagID);
    file.WriteNum(m_Debet);
    file.WriteNum(m_Kredit);
    file.WriteString(m_strText);
}

bool CGenRRRad::Load(CRecordReader& in) {
    m_strRadID = in.ReadString();
    m_nBolagID = in.ReadInt();
    in.ReadNum(m_Debet);
    in.ReadNum(m_Kredit);
    m_strText = in.ReadString();
    return in.IsOK();
}

// The state is tested before the value, so an invalid amount returns false whatever its value
// holds.
bool IsZeroOrEmpty(const CNum& amount) { return amount.IsEmptyState() || (amount.IsValid() && amount.m_Value == 0); }
