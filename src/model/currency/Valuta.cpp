/*
 * Gives access to a currency's fields by number and translates amounts into kronor. Field numbers
 * and rate types are two separate numberings, resolved by AmountField and GetKurs; both answer
 * null for a number they don't know, and the callers build on that. Convert only finds the rate
 * type of a table row, while ConvertAt does the calculation.
 */
#include "model/currency/Valuta.h"

#include "model/columns/KolumnCell.h"
#include "model/data/SamtrakData.h"

CNum* CValuta::AmountField(int field) {
    // The field switch exists once, in the const overload; the cast only gives back the write
    // access this non-const object already had.
    return const_cast<CNum*>(static_cast<const CValuta*>(this)->AmountField(field));
}

const CNum* CValuta::AmountField(int field) const {
    switch (field) {
        case kAntal: return &m_Antal;
        case kIngBK: return &m_IngBK;
        case kUtgBK: return &m_UtgBK;
        case kGK: return &m_GK;
        case kEK: return &m_EK;
        default: return nullptr;
    }
}

CString CValuta::GetField(int field, bool fileForm) const {
    if (field == kNamn) return m_strNamn;
    if (field == kKod) return m_strKod;
    const CNum* amount = AmountField(field);
    if (!amount) return CString();
    return fileForm ? amount->Format(CNum::kStylePlain, '.', CNum::kCharNone)
                    : amount->Format(CNum::kStyleGrouped, CNum::kCharProcess, CNum::kCharProcess);
}

void CValuta::SetField(int field, const char* text) {
    if (field == kNamn) {
        m_strNamn = text;
        return;
    }
    if (CNum* amount = AmountField(field)) amount->Parse(text ? text : "", CNum::kCharProcess, CNum::kCharProcess);
}

void CValuta::SetFileField(int field, const char* text) {
    // Name and code are no amount fields and are ignored here; the table loader sets them
    // directly.
    if (CNum* amount = AmountField(field)) amount->ParseStored(text ? text : "");
}

const CNum4* CValuta::GetKurs(int kursTyp) const {
    switch (kursTyp) {
        case kKursIngBK: return &m_IngBK;
        case kKursUtgBK: return &m_UtgBK;
        case kKursGK: return &m_GK;
        case kKursEK: return &m_EK;
        default: return nullptr;
    }
}

bool CValuta::HasKurs(int kursTyp) const {
    const CNum4* rate = GetKurs(kursTyp);
    // An invalid rate counts as given, so ConvertAt doesn't stop early on it but carries it into
    // the multiplication.
    return rate && !rate->IsEmptyState() && !(rate->IsValid() && rate->m_Value == 0);
}

CNum2 CValuta::Convert(const CNum& amount, int row) const {
    int kursTyp = kKursEjSatt;
    // With no group open, or a row outside the rate table, the type stays unset and ConvertAt only
    // rounds the amount to two decimals.
    if (const CSamtrakData* group = GetSamtrakData()) {
        const CKolumnKurs& kurs = group->m_KolumnHanterare.m_Kurs;
        if (kurs.IsValidIndex(row)) kursTyp = kurs.GetAt(row).m_nKursTyp;
    }
    return ConvertAt(amount, kursTyp);
}

CNum2 CValuta::ConvertAt(const CNum& amount, int kursTyp) const {
    CNum2 result;
    const CNum4* rate = GetKurs(kursTyp);
    if (!rate) {
        result.CopyRounded(amount, false, 2);
        return result;
    }
    // Without its rate an amount has no value in kronor: 0 would pass for
    // one. An empty or zero amount is 0 whatever the rate.
    if (!HasKurs(kursTyp) && amount.IsValid() && amount.m_Value != 0) {
        result.SetInvalidQuiet();
        return result;
    }
    // The exact product, rounded once to two decimals.
    CNum::Mul(amount, *rate, result, false);
    // The value counts millionths, so 1000000 is a count of one unit. Counts of 0 and 1 skip the
    // division, while an invalid count goes through it. For example, 250 at rate 8.5 for 100 units
    // gives 2125.00 and then 21.25.
    const bool divide = m_Antal.IsInvalid() || (m_Antal.m_Value != 0 && m_Antal.m_Value != 1000000);
    if (divide) {
        // The exact quotient rounded to millionths, then to two decimals.
        CNum6 quotient;
        CNum::Divide(result, m_Antal, quotient, false);
        result.CopyRounded(quotient, false, 2);
    }
    return result;
}
