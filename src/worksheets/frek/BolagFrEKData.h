// CBolagFrEKData: a company's inputs to the worksheet "Beräkning av fritt
// eget kapital i samtraken", kept in the company's record so that they
// belong to the company, not to the worksheet: thirteen whole-unit
// amounts, A0 to A12, typed or computed (Calc):
//
//   A3  = A0 + A1 + A2           the contribution from the group's share of
//                                free equity (A)
//   A9  = A4 + A5 + A6 + A7 + A8 the company's value to the group
//   A11 = A9 + A10               the contribution from that value (B)
//   A12 = the lower of A3 and A11, the company's contribution
//
// A sum of nothing but empty amounts stays empty.
//
// The record: the thirteen amounts as amount texts without decimals, with
// no version gate of their own (the bytes the model's own record of this
// kind writes).
#pragma once

#include <array>

#include "foundation/values/Num.h"
#include "model/services/CompanyRecords.h"

class CBolag;

class CBolagFrEKData : public CBolagDelPost {
public:
    static constexpr int kBeloppCount = 13;
    // The computed amounts.
    static constexpr int kA3 = 3, kA9 = 9, kA11 = 11, kA12 = 12;

    Typ GetTyp() const override { return kFrEKData; }
    void Save(CPCacheFile& file) const override;
    bool Load(CRecordReader& in) override;
    void CopyFrom(const CBolagDelPost& other) override;
    // Every amount empty.
    void Clear() override;
    // The computed amounts from the typed ones.
    void Calc();

    // Whether the amount is one the user types.
    static bool IsTyped(int index);

    std::array<CNum0E, kBeloppCount> m_Belopp;
};

// The record of the company as this worksheet reads it; none when another
// kind of record stands in its place.
CBolagFrEKData* GetBolagFrEKData(const CBolag& bolag);
