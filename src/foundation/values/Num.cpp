// Arithmetic of the fixed-point amounts.
#include "foundation/values/Num.h"

#include "foundation/format/StrUtil.h"

#include <climits>

namespace {

using u128 = unsigned __int128;
using rawamount::FromMagnitude;
using rawamount::Magnitude;

// One whole unit as a stored count: 12.34 is held as 12340000. A quotient of two counts loses this
// scale and a product of two counts carries it twice, which is why Divide multiplies by it and
// PercentShare0 divides by it.
constexpr int64_t kMillion = rawamount::kMillion;

// The largest whole quotient a division may have: the whole part of the
// largest amount.
constexpr uint64_t kMaxWholeQuotient = 9223372036854ULL;

// Indexed by d and by 6 - d in MulExact, so d must lie within 0 to 6; ClampedDecimals sees to
// that.
constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Rounds half away from zero to millionths; the most negative 64-bit value
// (no amount) for a number outside the range (or not a number).
int64_t DoubleToMillionths(double x) {
    // The half is added on the side away from zero because the cast below cuts toward zero:
    // 1.2345678 scales to 1234567.8, becomes 1234568.3 and is stored as 1234568.
    const double scaled = x * 1000000.0 + (x >= 0 ? 0.5 : -0.5);
    // Written as a negated range test so that a NaN, for which both comparisons are false, ends
    // here too. Casting such a value or one out of range to int64_t would be undefined behaviour.
    // SetRaw turns the returned marker into the invalid state.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0)) return rawamount::kMostNegative;
    return static_cast<int64_t>(scaled);
}

}  // namespace

// State ---------------------------------------------------------------------

void CNum::SetEmpty() {
    // The value goes to 0 together with the state, because much of the arithmetic reads m_Value
    // without asking whether the number is empty; Divide, for one, finds an empty divisor by its
    // zero value.
    m_Value = 0;
    m_State = kEmpty;
    OnChange();
}

// The notifying form, for a number that others may be watching. Code that builds a local result or
// announces the change itself uses SetInvalidQuiet.
void CNum::SetInvalid() {
    SetInvalidQuiet();
    OnChange();
}

void CNum::SetInvalidQuiet() {
    m_Value = 0;
    m_State = kInvalid;
}

void CNum::SetState(int state) {
    SetStateQuiet(state);
    OnChange();
}

void CNum::SetStateQuiet(int state) {
    // Going from empty or invalid back to valid therefore gives a valid 0, since the earlier
    // figure was cleared when that state was set.
    if (state != kValid) m_Value = 0;
    m_State = state;
}

// Setting -------------------------------------------------------------------

bool CNum::SetRaw(int64_t millionths, bool truncate, int decimals) {
    // The marker for "no amount" is tested before rounding, so it can never be taken for a figure.
    // RoundToDecimals changes millionths in place, and the rounded count is what gets stored
    // below.
    if (millionths == rawamount::kMostNegative || !rawamount::RoundToDecimals(millionths, decimals, truncate)) {
        SetInvalidQuiet();
        return false;
    }
    m_Value = millionths;
    m_State = kValid;
    return true;
}

// Two roundings take place: first to millionths, always half away from zero, then to the decimals,
// where truncate applies. The first keeps a double lying just under its decimal figure from losing
// a digit: 0.29 becomes 290000 before it is cut to two decimals.
bool CNum::SetDouble(bool truncate, int decimals, double x) { return SetRaw(DoubleToMillionths(x), truncate, decimals); }

void CNum::CopyRounded(const CNum& source, bool truncate, int decimals) {
    rawamount::Assign(*this, rawamount::Rounded(rawamount::Of(source), decimals, truncate));
}

// In-place arithmetic ---------------------------------------------------------

CNum& CNum::operator+=(const CNum& x) {
    // The operands are swapped, which a sum allows: x is the left operand, and this number is both
    // the right operand and the result. Add leaves the notice to its caller.
    Add(x, *this);
    OnChange();
    return *this;
}

CNum& CNum::operator-=(const CNum& x) {
    // Unlike in the sum, the order matters here: Sub gives this number minus x and writes it back
    // into this number.
    Sub(x, *this);
    OnChange();
    return *this;
}

CNum& CNum::operator*=(const CNum& x) {
    // The product is stored as MulExact leaves it, with no rounding to this class's decimals: a
    // CNum2 of 1.25 times a CNum2 of 0.5 holds 0.625.
    MulExact(x, *this);
    OnChange();
    return *this;
}

bool CNum::AddNonEmpty(const CNum& x) {
    // Only an empty x is passed over, without a change or a notice. An invalid x is still added
    // and makes the sum invalid.
    if (x.m_State == kEmpty) return false;
    *this += x;
    return true;
}

void CNum::AddRaw(int32_t millionths) {
    // An invalid number stays as it is, and since nothing changes there is no notice. The argument
    // is a count of millionths, so 1500000 adds 1.5.
    if (m_State == kInvalid) return;
    const rawamount::Amount sum = rawamount::Sum(rawamount::Of(*this), rawamount::Amount::Valid(millionths));
    if (sum.m_State == kInvalid) {
        SetInvalid();
    } else {
        rawamount::Assign(*this, sum);
    }
    OnChange();
}

void CNum::SetQuotient(const CNum& a, const CNum& b) {
    // Divide reads both operands before it writes the result, so this number may itself be a or b.
    // A successful Divide is silent, hence the notice here.
    Divide(a, b, *this, false);
    OnChange();
}

void CNum::Truncate(int decimals) {
    // Rounds the stored value directly and leaves the state alone unless the rounding fails; an
    // empty number stays empty.
    if (!rawamount::RoundToDecimals(m_Value, decimals, true)) SetInvalidQuiet();
}

void CNum::Round(int decimals) {
    if (!rawamount::RoundToDecimals(m_Value, decimals, false)) SetInvalidQuiet();
}

void CNum::RoundToUnits() {
    Round(0);
    OnChange();
}

// Three-operand arithmetic ----------------------------------------------------

void CNum::Add(const CNum& b, CNum& result) const {
    rawamount::Assign(result, rawamount::Sum(rawamount::Of(*this), rawamount::Of(b)));
}

void CNum::Sub(const CNum& b, CNum& result) const {
    rawamount::Assign(result, rawamount::Difference(rawamount::Of(*this), rawamount::Of(b)));
}

void CNum::MulExact(const CNum& b, CNum& result) const {
    if (m_State == kInvalid || b.m_State == kInvalid) {
        result.SetInvalidQuiet();
        return;
    }
    // The decimals of this number, not those of b or the result, decide how the factor 10^6 is
    // split between the two operands. Swapping the operands can therefore change which digits are
    // dropped.
    const int d = ClampedDecimals();
    // v: this number in units of its last decimal; u: b with its digits
    // finer than 10^-(6-d) dropped, in units of 10^-(6-d).
    const int64_t v = m_Value / kPow10[6 - d];
    // The two divisions take out 10^6 together, so u times v is already in millionths. For 1.25 in
    // a CNum2 times 0.5, v is 1250000 / 10000 = 125, u is 500000 / 100 = 5000, and the product
    // 625000 is 0.625.
    const int64_t u = b.m_Value / kPow10[d];
    int64_t product;
    if (!rawamount::CheckedMul(u, v, product)) {
        result.SetInvalidQuiet();
        return;
    }
    result.m_Value = product;
    result.m_State = kValid;
}

void CNum::Mul(const CNum& a, const CNum& b, CNum& result, bool truncate) {
    // An invalid factor makes the product invalid, as in Add, Sub and
    // MulExact; an empty one counts as 0. The digits below a millionth are
    // cut (RawAmount.h: to fewer decimals that is rounding once).
    const int decimals = result.GetDecimals();
    rawamount::Assign(result, rawamount::MulRounded(rawamount::Of(a), rawamount::Of(b), decimals,
                                                    truncate || decimals >= 6));
}

// The class of result sets the decimals through GetDecimals. Failures go through the notifying
// SetInvalid, while a successful quotient is stored without a notice, so a caller that needs one
// calls OnChange itself.
void CNum::Divide(const CNum& a, const CNum& b, CNum& result, bool truncate) {
    // An invalid operand or a zero divisor (an empty one included) gives an
    // invalid quotient; an empty dividend counts as 0.
    if (a.m_State == kInvalid || b.m_State == kInvalid || b.m_Value == 0) {
        result.SetInvalid();
        return;
    }
    // The division runs on unsigned magnitudes, so rounding is the same for both signs; the sign
    // is put back at the end.
    const uint64_t dividend = Magnitude(a.m_Value);
    const uint64_t divisor = Magnitude(b.m_Value);
    // Both counts carry the same scale, so their plain quotient is in whole units. This test only
    // rejects quotients too large in their whole part; one that exceeds the range by its fraction
    // alone is left to FromMagnitude.
    if (dividend / divisor > kMaxWholeQuotient) {
        result.SetInvalid();
        return;
    }
    // Zero is tested first because the second test divides by dividend. The result here is a valid
    // 0, not an invalid number, whether or not truncate is set.
    if (dividend == 0 || divisor / dividend > static_cast<uint64_t>(kMillion)) {
        // The quotient is below one millionth.
        result.m_Value = 0;
        result.m_State = kValid;
        return;
    }
    // The quotient in millionths, rounded half away from zero unless
    // truncating, then rounded again to the result's decimals: the figures
    // made through it were always stored so (4 191,79 / 10,987654 gives 382
    // whole units, not 381). 128 bits hold every intermediate exactly.
    const u128 millionths = static_cast<u128>(dividend) * kMillion;
    // In the example above, 4191790000 × 10^6 / 10987654 is about 381499999.9. It rounds to
    // 381500000, and the second rounding to whole units then gives 382.
    const u128 quotient = truncate ? millionths / divisor : rawamount::RoundedQuotient(millionths, u128{divisor});
    int64_t value;
    // The order counts: FromMagnitude fills value, and only if it succeeds may RoundToDecimals
    // work on it. Differing signs make the quotient negative. Rounding can itself leave the range,
    // so its result is checked too.
    if (!FromMagnitude(quotient, (a.m_Value < 0) != (b.m_Value < 0), value) ||
        !rawamount::RoundToDecimals(value, result.GetDecimals(), truncate)) {
        result.SetInvalid();
        return;
    }
    result.m_Value = value;
    result.m_State = kValid;
}

void CNum::Negate(const CNum& source, CNum& result) {
    const rawamount::Amount negated = rawamount::Negated(rawamount::Of(source));
    if (negated.m_State == kInvalid) {
        result.SetInvalid();
        return;
    }
    rawamount::Assign(result, negated);
}

void CNum::NegateKeepEmpty(const CNum& source, CNum& result) {
    // The empty case is caught before Negate so that a blank amount stays blank instead of
    // depending on how Negate treats it.
    if (source.m_State == kEmpty) {
        result.m_Value = 0;
        result.m_State = kEmpty;
        return;
    }
    Negate(source, result);
}

// Queries ---------------------------------------------------------------------

int CNum::Compare(const CNum& x) const { return m_Value < x.m_Value ? -1 : (m_Value > x.m_Value ? 1 : 0); }

int CNum::GetIntDigits() const {
    // Minus one keeps an invalid number apart from an amount below one unit, which has 0 whole
    // digits. The sign is not counted: -1234.5 gives 4.
    if (m_State == kInvalid) return -1;
    uint64_t whole = Magnitude(m_Value) / kMillion;
    int digits = 0;
    while (whole > 0) {
        ++digits;
        whole /= 10;
    }
    return digits;
}

int CNum::ToInt() const {
    // Cuts toward zero, so -1.9 gives -1, and limits the result to the int range. The state is not
    // consulted; an invalid number normally gives 0.
    const int64_t whole = m_Value / kMillion;
    if (whole < INT_MIN) return INT_MIN;
    if (whole > INT_MAX) return INT_MAX;
    return static_cast<int>(whole);
}

// An invalid operand makes each of these comparisons false, including !=, so a != b cannot be
// replaced by !(a == b). An empty operand compares by its value, normally 0.
bool operator==(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value == b.m_Value; }
bool operator!=(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value != b.m_Value; }
bool operator<(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value < b.m_Value; }
bool operator<=(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value <= b.m_Value; }
bool operator>(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value > b.m_Value; }
bool operator>=(const CNum& a, const CNum& b) { return !a.IsInvalid() && !b.IsInvalid() && a.m_Value >= b.m_Value; }

int MinInt(int a, int b) { return a < b ? a : b; }
int64_t CapToInt32Max(int64_t value) { return value > INT_MAX ? INT_MAX : value; }

// Classes ---------------------------------------------------------------------

void CNum0::Assign(const CNum& x) {
    CopyRounded(x, false, 0);
    OnChange();
}

void CNum0::SetTruncated(double x) {
    // The half is added before the cut to whole units so that a figure a hair under a whole number
    // is not cut a full unit short: 2.9999999 becomes 3000000 millionths and gives 3, not 2.
    const double y = x * 1000000.0 + (x >= 0 ? 0.5 : -0.5);
    // The range of a 64-bit count; its smallest value counts as overflow
    // too, as does a value that is not a number.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(y > -kLimit && y < kLimit)) {
        m_Value = 0;
        m_State = kInvalid;
        CountFormatError();
        return;
    }
    m_Value = rawamount::TruncateWhole(static_cast<int64_t>(y));
    m_State = kValid;
    OnChange();
}

void CNum2::Assign(const CNum& x) {
    CopyRounded(x, false, 2);
    OnChange();
}

void CNum2::AssignTruncated(const CNum& x) {
    CopyRounded(x, true, 2);
    OnChange();
}

CNum2& CNum2::operator=(double x) {
    // Assigning a double truncates, whereas constructing from one rounds: 1.239 assigned to an
    // existing CNum2 gives 1.23, but CNum2(1.239) gives 1.24.
    SetDouble(true, 2, x);
    OnChange();
    return *this;
}

CNum4& CNum4::operator=(double x) {
    SetDouble(false, 4, x);
    OnChange();
    return *this;
}

CNum6& CNum6::operator=(double x) {
    SetDouble(false, 6, x);
    OnChange();
    return *this;
}

CNum0E& CNum0E::operator=(double x) {
    // Rounds to whole units. A number that was empty becomes valid, even when x is 0; a value out
    // of range makes it invalid.
    SetDouble(false, 0, x);
    OnChange();
    return *this;
}

// Free functions --------------------------------------------------------------

namespace {

template <class R>
R Negated(const CNum& x) {
    R r;
    CNum::NegateKeepEmpty(x, r);
    return r;
}

// The result class R carries the precision: Mul asks r for its decimals, so the same operands give
// 7.8 as a CNum1 and 8 as a CNum0 for 2.6 times 3.
template <class R>
R Product(const CNum& a, const CNum& b) {
    R r;
    CNum::Mul(a, b, r, false);
    return r;
}

// As in Product, R decides the rounding: 2 divided by 3 is 666667 millionths, which is kept as
// 0.67 in a CNum2 and as 1 in a CNum0. A zero or empty divisor gives an invalid R.
template <class R>
R Quotient(const CNum& a, const CNum& b) {
    R r;
    CNum::Divide(a, b, r, false);
    return r;
}

template <class R>
R Percent(const CNum& a) {
    // Built once for each R on first use. The constructor rounds the double to exactly 10000
    // millionths, so the inexact binary form of 0.01 does not reach the product.
    static const CNum2 kHundredth(0.01);
    return Product<R>(a, kHundredth);
}

// The decimals are passed separately from R because they may be negative: the tens, hundreds and
// thousands below are still a CNum0.
template <class R>
R Rounded(const CNum& x, bool truncate, int decimals) {
    R r;
    r.CopyRounded(x, truncate, decimals);
    return r;
}

}  // namespace

CNum0 NegateKeepEmpty0(const CNum& x) { return Negated<CNum0>(x); }
CNum1 NegateKeepEmpty1(const CNum& x) { return Negated<CNum1>(x); }
CNum2 NegateKeepEmpty2(const CNum& x) { return Negated<CNum2>(x); }
CNum3 NegateKeepEmpty3(const CNum& x) { return Negated<CNum3>(x); }
CNum4 NegateKeepEmpty4(const CNum& x) { return Negated<CNum4>(x); }
CNum5 NegateKeepEmpty5(const CNum& x) { return Negated<CNum5>(x); }
CNum6 NegateKeepEmpty6(const CNum& x) { return Negated<CNum6>(x); }

CNum0 Multiply0(const CNum& a, const CNum& b) { return Product<CNum0>(a, b); }
CNum1 Multiply1(const CNum& a, const CNum& b) { return Product<CNum1>(a, b); }
CNum2 Multiply2(const CNum& a, const CNum& b) { return Product<CNum2>(a, b); }
CNum3 Multiply3(const CNum& a, const CNum& b) { return Product<CNum3>(a, b); }
CNum4 Multiply4(const CNum& a, const CNum& b) { return Product<CNum4>(a, b); }
CNum5 Multiply5(const CNum& a, const CNum& b) { return Product<CNum5>(a, b); }
CNum6 Multiply6(const CNum& a, const CNum& b) { return Product<CNum6>(a, b); }

CNum0 Divide0(const CNum& a, const CNum& b) { return Quotient<CNum0>(a, b); }
CNum1 Divide1(const CNum& a, const CNum& b) { return Quotient<CNum1>(a, b); }
CNum2 Divide2(const CNum& a, const CNum& b) { return Quotient<CNum2>(a, b); }
CNum3 Divide3(const CNum& a, const CNum& b) { return Quotient<CNum3>(a, b); }
CNum4 Divide4(const CNum& a, const CNum& b) { return Quotient<CNum4>(a, b); }
CNum5 Divide5(const CNum& a, const CNum& b) { return Quotient<CNum5>(a, b); }
CNum6 Divide6(const CNum& a, const CNum& b) { return Quotient<CNum6>(a, b); }

// Multiplies first and rounds once, whereas PercentOf2 followed by Multiply0 would round twice.
// For 1250 and 7.5 per cent, 1250000000 × 7500000 is 9.375 × 10^15; divided by 10^14 that is
// 93.75, rounded to 94.
CNum0 PercentShare0(const CNum& amount, const CNum& percent) {
    CNum0 r;
    if (amount.IsInvalid() || percent.IsInvalid()) {
        r.SetInvalidQuiet();
        return r;
    }
    const int64_t a = amount.IsEmptyState() ? 0 : amount.m_Value;
    const int64_t p = percent.IsEmptyState() ? 0 : percent.m_Value;
    // Millionths times millionths of a per cent: one whole unit is 10^14.
    constexpr u128 kUnit = static_cast<u128>(kMillion) * static_cast<u128>(kMillion) * 100u;
    // Each magnitude is at most 2^63, so the product is at most 2^126 and fits in 128 bits.
    const u128 product = static_cast<u128>(Magnitude(a)) * Magnitude(p);
    const u128 units = rawamount::RoundedQuotient(product, kUnit);
    int64_t value;
    // units counts whole units, so the limit is the largest amount without its fraction. Below it,
    // scaling back to millionths stays within 64 bits.
    if (units > static_cast<u128>(INT64_MAX) / kMillion ||
        !FromMagnitude(units * static_cast<u128>(kMillion), (a < 0) != (p < 0), value)) {
        r.SetInvalidQuiet();
        return r;
    }
    r.m_Value = value;
    r.m_State = CNum::kValid;
    return r;
}

// The class chosen limits how fine the factor is: 7.25 per cent is 0.0725 from PercentOf4 but only
// 0.07 from PercentOf2.
CNum2 PercentOf2(const CNum& a) { return Percent<CNum2>(a); }
CNum3 PercentOf3(const CNum& a) { return Percent<CNum3>(a); }
CNum4 PercentOf4(const CNum& a) { return Percent<CNum4>(a); }
CNum5 PercentOf5(const CNum& a) { return Percent<CNum5>(a); }
CNum6 PercentOf6(const CNum& a) { return Percent<CNum6>(a); }

CNum0 Round0(const CNum& x) { return Rounded<CNum0>(x, false, 0); }
CNum1 Round1(const CNum& x) { return Rounded<CNum1>(x, false, 1); }
CNum2 Round2(const CNum& x) { return Rounded<CNum2>(x, false, 2); }
CNum3 Round3(const CNum& x) { return Rounded<CNum3>(x, false, 3); }
CNum4 Round4(const CNum& x) { return Rounded<CNum4>(x, false, 4); }
CNum5 Round5(const CNum& x) { return Rounded<CNum5>(x, false, 5); }
CNum0 Truncate0(const CNum& x) { return Rounded<CNum0>(x, true, 0); }
CNum1 Truncate1(const CNum& x) { return Rounded<CNum1>(x, true, 1); }
CNum2 Truncate2(const CNum& x) { return Rounded<CNum2>(x, true, 2); }
CNum3 Truncate3(const CNum& x) { return Rounded<CNum3>(x, true, 3); }
CNum4 Truncate4(const CNum& x) { return Rounded<CNum4>(x, true, 4); }
CNum5 Truncate5(const CNum& x) { return Rounded<CNum5>(x, true, 5); }

// Negative decimals round to the left of the decimal character: 1260 gives 1300 from RoundHundreds
// and 1200 from TruncateHundreds.
CNum0 RoundTens(const CNum& x) { return Rounded<CNum0>(x, false, -1); }
CNum0 RoundHundreds(const CNum& x) { return Rounded<CNum0>(x, false, -2); }
CNum0 RoundThousands(const CNum& x) { return Rounded<CNum0>(x, false, -3); }
CNum0 TruncateTens(const CNum& x) { return Rounded<CNum0>(x, true, -1); }
CNum0 TruncateHundreds(const CNum& x) { return Rounded<CNum0>(x, true, -2); }
CNum0 TruncateThousands(const CNum& x) { return Rounded<CNum0>(x, true, -3); }
