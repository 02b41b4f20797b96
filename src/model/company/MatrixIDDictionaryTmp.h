// CMatrixIDDictionaryTmp: the working copy of one company's value
// dictionary while the annual-report data matrix ("Uppgifter ÅR") or the
// import of annual-report data works on it: the values, the id of the
// company they belong to and whether the import of marked companies filled
// them.
//
// The company is found by id in the open group's company list each time;
// a company that is gone answers the empty text and the rate 1.
#pragma once

#include <cstdint>

#include "foundation/values/Num.h"
#include "model/company/MatrixIDDictionary.h"

class CBolag;

class CMatrixIDDictionaryTmp : public CMatrixIDDictionary {
public:
    // Empty, no company, import flag clear.
    CMatrixIDDictionaryTmp() = default;
    // A copy of the company's stored values (when its record is a value
    // dictionary) under its id; the import flag clear.
    explicit CMatrixIDDictionaryTmp(const CBolag& company);
    ~CMatrixIDDictionaryTmp() override { RemoveAll(false, false); }

    // The company's display name.
    CString GetCompanyName() const;
    // The unit letter of the group's amount unit ("K" for thousands, "M"
    // for millions, none otherwise) and the company's currency code:
    // "KSEK" for a company in SEK shown in thousands.
    CString GetUnitCurrencyText() const;
    // The opening-balance, average and closing-balance rate per single
    // currency unit, rounded to four decimals; 1 for a company in SEK (any
    // case) or with a unit count of 0.
    CNum4 GetRateIngBK() const;
    CNum4 GetRateGK() const;
    CNum4 GetRateUtgBK() const;

    // The company in the open group, or null.
    CBolag* FindCompany() const;

    int32_t m_nBolagID = 0;
    // 1 when the import of marked companies filled this copy.
    uint8_t m_bImport = 0;

private:
    CNum4 RatePerUnit(const CNum4& rate) const;
};
