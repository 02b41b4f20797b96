/*
 * Works on a private copy of one company's values and answers questions about that company's name,
 * currency and rates. Only the id is kept, and each question looks the company up again, so no
 * pointer is left dangling when the company goes away meanwhile. Changes to the values stay in
 * this copy, as nothing here writes them back.
 */
#include "model/company/MatrixIDDictionaryTmp.h"

#include "model/company/Bolag.h"
#include "model/company/BolagHanterare.h"
#include "model/data/SamtrakData.h"

CMatrixIDDictionaryTmp::CMatrixIDDictionaryTmp(const CBolag& company) : m_nBolagID(company.m_nID) {
    if (const CMatrixIDDictionary* stored = AsMatrixIDDictionary(company.GetMatrixIDDictionary())) Copy(*stored);
}

CBolag* CMatrixIDDictionaryTmp::FindCompany() const {
    const CSamtrakData* group = GetSamtrakData();
    return group ? group->m_BolagHanterare.FindBolag(m_nBolagID) : nullptr;
}

CString CMatrixIDDictionaryTmp::GetCompanyName() const {
    const CBolag* company = FindCompany();
    return company ? company->GetVisningsNamn() : CString();
}

CString CMatrixIDDictionaryTmp::GetUnitCurrencyText() const {
    const CBolag* company = FindCompany();
    if (!company) return CString();
    const CSamtrakData* group = GetSamtrakData();
    CString unit;
    // A divisor other than these two adds no letter, so the currency code then stands alone.
    switch (group ? group->GetEnhetDivisor() : 1) {
        case 1000: unit = "K"; break;
        case 1000000: unit = "M"; break;
        default: break;
    }
    return unit + company->m_strValuta;
}

CNum4 CMatrixIDDictionaryTmp::RatePerUnit(const CNum4& rate) const {
    CNum4 result(1);
    const CBolag* company = FindCompany();
    if (!company) return result;
    const CValuta& valuta = company->m_Valuta;
    // The count is tested before it is used as divisor; the result is still 1 at this point.
    if (company->m_strValuta.CompareNoCase("SEK") == 0 || valuta.m_Antal.ToDouble() == 0) return result;
    // A rate of 8.50 given for 100 units becomes 0.0850 for one.
    result.SetDouble(false, 4, rate.ToDouble() / valuta.m_Antal.ToDouble());
    return result;
}

CNum4 CMatrixIDDictionaryTmp::GetRateIngBK() const {
    const CBolag* company = FindCompany();
    return company ? RatePerUnit(company->m_Valuta.m_IngBK) : CNum4(1);
}

CNum4 CMatrixIDDictionaryTmp::GetRateGK() const {
    const CBolag* company = FindCompany();
    return company ? RatePerUnit(company->m_Valuta.m_GK) : CNum4(1);
}

CNum4 CMatrixIDDictionaryTmp::GetRateUtgBK() const {
    const CBolag* company = FindCompany();
    return company ? RatePerUnit(company->m_Valuta.m_UtgBK) : CNum4(1);
}
