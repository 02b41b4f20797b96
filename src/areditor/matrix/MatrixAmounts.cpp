#include "areditor/matrix/MatrixAmounts.h"

#include <cstdint>

#include "foundation/values/RawAmount.h"

namespace {

using rawamount::u128;

constexpr int64_t kMatrixMillion = rawamount::kMillion;

// The stored form of a computed amount: the default amount style.
CString MatrixAmountText(const CNum& amount) {
    return amount.Format(CNum::kStyleDefault, CNum::kCharProcess, CNum::kCharProcess);
}

// A typed or stored amount, read by the program's amount parser with all the
// decimals an amount may hold.
CNum6 MatrixParse(const CString& text) {
    CNum6 amount;
    (void)amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess);
    return amount;
}

// The plain form of an amount text: an optional minus, whole digits
// (grouped by threes with the process's thousands character, or not at
// all), and up to six decimals after the process's decimal character.
// False for any other text, which then goes to the general parser.
bool MatrixPlainWhole(const char* p, char group, char decimal, int64_t& units) {
    const bool negative = *p == '-';
    if (negative) ++p;
    int64_t whole = 0;
    int digits = 0;
    int groupDigits = 0;
    bool grouped = false;
    for (; *p && *p != decimal; ++p) {
        if (*p >= '0' && *p <= '9') {
            whole = whole * 10 + (*p - '0');
            ++digits;
            ++groupDigits;
            if (digits > 12 || (grouped && groupDigits > 3)) return false;
        } else if (group != '\0' && *p == group) {
            // Groups of three after a first group of one to three digits.
            if (groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3)) return false;
            grouped = true;
            groupDigits = 0;
        } else {
            return false;
        }
    }
    if (digits == 0 || (grouped && groupDigits != 3)) return false;
    bool roundUp = false;
    if (*p == decimal) {
        ++p;
        int decimals = 0;
        for (; *p; ++p, ++decimals) {
            if (*p < '0' || *p > '9' || decimals >= 6) return false;
            if (decimals == 0) roundUp = *p >= '5';
        }
        if (decimals == 0) return false;
    }
    if (roundUp) ++whole;
    units = negative ? -whole : whole;
    return true;
}

}  // namespace

CString MatrixToForeign(const CString& amountText, const CNum4& rate) {
    const CNum6 amount = MatrixParse(amountText);
    CNum2 result;
    if (amount.IsInvalid() || rate.IsInvalid()) {
        result.SetInvalidQuiet();
        return MatrixAmountText(result);
    }
    if (rate.m_Value == 0) return MatrixAmountText(CNum2(0));
    // Both in millionths: hundredths = amount * 100 / rate.
    const u128 hundredths = rawamount::RoundedQuotient(u128{rawamount::Magnitude(amount.m_Value)} * 100,
                                                       u128{rawamount::Magnitude(rate.m_Value)});
    int64_t millionths;
    if (!rawamount::FromMagnitude(hundredths * 10000, (amount.m_Value < 0) != (rate.m_Value < 0), millionths))
        result.SetInvalidQuiet();
    else
        (void)result.SetRaw(millionths, false, 2);
    return MatrixAmountText(result);
}

CString MatrixToGroup(const CString& foreignText, const CNum4& rate) {
    const CNum6 foreign = MatrixParse(foreignText);
    CNum0 result;
    if (foreign.IsInvalid() || rate.IsInvalid()) {
        result.SetInvalidQuiet();
        return MatrixAmountText(result);
    }
    // millionths * millionths = 10^-12 units.
    const u128 product = u128{rawamount::Magnitude(foreign.m_Value)} * rawamount::Magnitude(rate.m_Value);
    const u128 units = rawamount::RoundedQuotient(product, u128{kMatrixMillion} * kMatrixMillion);
    int64_t millionths;
    if (!rawamount::FromMagnitude(units * kMatrixMillion, (foreign.m_Value < 0) != (rate.m_Value < 0), millionths))
        result.SetInvalidQuiet();
    else
        (void)result.SetRaw(millionths, false, 0);
    return MatrixAmountText(result);
}

bool ParseMatrixWhole(const CString& text, CNum0& amount) { return CMatrixWholeReader().Read(text, amount); }

CMatrixWholeReader::CMatrixWholeReader()
    : m_group(CNum::GetThousandsSeparator()), m_decimal(CNum::GetDecimalSeparator()) {}

bool CMatrixWholeReader::Read(const CString& text, CNum0& amount) const {
    if (text.IsEmpty()) return false;
    int64_t units = 0;
    if (MatrixPlainWhole(text.c_str(), m_group, m_decimal, units)) {
        // At most twelve digits and one unit rounded up: whole millionths
        // far inside the 64-bit range, so nothing is left to round or check.
        amount.m_Value = units * kMatrixMillion;
        amount.m_State = CNum::kValid;
        return true;
    }
    return amount.Parse(text, CNum::kCharProcess, CNum::kCharProcess) && amount.IsValid();
}
