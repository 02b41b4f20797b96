/*
 * Holds the thirteen free-equity amounts of a company and works out four of them from the others.
 * Calc overwrites the computed slots in place, while Load and CopyFrom take all thirteen as they
 * stand, without recomputing.
 */
#include "worksheets/frek/BolagFrEKData.h"

#include <initializer_list>

#include "model/company/Bolag.h"
#include "model/data/DataFile.h"

namespace {

// The sum of the amounts; empty when every one is empty.
CNum0E FrEKSum(std::initializer_list<const CNum*> amounts) {
    CNum0E sum;
    bool any = false;
    for (const CNum* amount : amounts) {
        if (amount->IsEmptyState()) continue;
        any = true;
        sum.Add(*amount, sum);
    }
    if (!any) sum.SetEmpty();
    return sum;
}

}  // namespace

void CBolagFrEKData::Save(CPCacheFile& file) const {
    for (const CNum0E& amount : m_Belopp) file.WriteNum(amount);
}

bool CBolagFrEKData::Load(CRecordReader& in) {
    std::array<CNum0E, kBeloppCount> amounts;
    for (CNum0E& amount : amounts) in.ReadNum(amount);
    if (!in.IsOK()) return false;
    // Taken over only after all thirteen reads succeeded, so a failed record leaves the old
    // amounts.
    m_Belopp = amounts;
    return true;
}

void CBolagFrEKData::CopyFrom(const CBolagDelPost& other) {
    if (const auto* same = dynamic_cast<const CBolagFrEKData*>(&other)) {
        if (same != this) m_Belopp = same->m_Belopp;
    } else {
        Clear();
    }
}

void CBolagFrEKData::Clear() {
    for (CNum0E& amount : m_Belopp) amount.SetEmpty();
}

// The order matters: A11 reads the A9 just stored, and A12 needs both A3 and A11. With A3 = 150,
// A9 = 90 and A10 = 30, A11 is 120 and so is A12. An empty side does not count as zero: with A11
// empty, A12 is 150.
void CBolagFrEKData::Calc() {
    const auto& a = m_Belopp;
    m_Belopp[kA3] = FrEKSum({&a[0], &a[1], &a[2]});
    m_Belopp[kA9] = FrEKSum({&a[4], &a[5], &a[6], &a[7], &a[8]});
    m_Belopp[kA11] = FrEKSum({&a[kA9], &a[10]});
    const CNum0E& a3 = m_Belopp[kA3];
    const CNum0E& a11 = m_Belopp[kA11];
    if (a3.IsEmptyState() && a11.IsEmptyState()) {
        m_Belopp[kA12].SetEmpty();
    } else if (a11.IsEmptyState()) {
        m_Belopp[kA12] = a3;
    } else if (a3.IsEmptyState()) {
        m_Belopp[kA12] = a11;
    } else if (a3.IsInvalid() || a11.IsInvalid()) {
        m_Belopp[kA12].SetInvalid();
    } else {
        m_Belopp[kA12] = a11 < a3 ? a11 : a3;
    }
}

bool CBolagFrEKData::IsTyped(int index) {
    return index >= 0 && index < kBeloppCount && index != kA3 && index != kA9 && index != kA11 && index != kA12;
}

CBolagFrEKData* GetBolagFrEKData(const CBolag& bolag) { return dynamic_cast<CBolagFrEKData*>(&bolag.GetFrEKData()); }
