// Arithmetic of the fixed-point amounts.
#include "foundation/values/Num.h"

#include "foundation/format/StrUtil.h"

#include <climits>

namespace {

using u128 = unsigned __int128;

constexpr int64_t kMillion = 1000000;

// The largest whole quotient a division may have: the whole part of the
// largest amount.
constexpr uint64_t kMaxWholeQuotient = 9223372036854ULL;

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Step in millionths of a rounding to the given decimals; 0 for no change.
int64_t RoundingStep(int decimals) {
    if (decimals >= 6) return 0;
    if (decimals >= 0) return kPow10[6 - decimals];
    if (decimals == -1) return 10000000;
    if (decimals == -2) return 100000000;
    return 1000000000;
}

uint64_t Magnitude(int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); }

// The signed value of a magnitude, or false when it cannot be held (the most
// negative value is never a valid amount).
bool FromMagnitude(u128 magnitude, bool negative, int64_t& out) {
    if (magnitude > static_cast<u128>(INT64_MAX)) return false;
    const auto m = static_cast<int64_t>(magnitude);
    out = negative ? -m : m;
    return true;
}

// Rounds half away from zero (or truncates toward zero) to the decimals.
// The work is done in 128 bits, so a value within half a step of the
// largest amount is reported as out of range instead of wrapping.
bool RoundValue(int64_t& value, int decimals, bool truncate) {
    const int64_t step = RoundingStep(decimals);
    if (step == 0) return true;
    u128 magnitude = Magnitude(value);
    if (!truncate) magnitude += static_cast<u128>(step / 2);
    magnitude -= magnitude % static_cast<u128>(step);
    return FromMagnitude(magnitude, value < 0, value);
}

// Rounds half away from zero to millionths; the most negative 64-bit value
// for a number outside the range (or not a number).
int64_t DoubleToMillionths(double x) {
    const double scaled = x * 1000000.0 + (x >= 0 ? 0.5 : -0.5);
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(scaled);
}

}  // namespace

// State ---------------------------------------------------------------------

void CNum::SetEmpty() {
    m_Value = 0;
    m_State = kEmpty;
    OnChange();
}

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
    if (state != kValid) m_Value = 0;
    m_State = state;
}

// Setting -------------------------------------------------------------------

bool CNum::SetRaw(int64_t millionths, bool truncate, int decimals) {
    if (millionths == INT64_MIN || !RoundValue(millionths, decimals, truncate)) {
        SetInvalidQuiet();
        return false;
    }
    m_Value = millionths;
    m_State = kValid;
    return true;
}

bool CNum::SetDouble(bool truncate, int decimals, double x) { return SetRaw(DoubleToMillionths(x), truncate, decimals); }

void CNum::CopyRounded(const CNum& source, bool truncate, int decimals) {
    m_State = source.m_State;
    m_Value = source.m_State == kValid ? source.m_Value : 0;
    if (!RoundValue(m_Value, decimals, truncate)) SetInvalidQuiet();
}

// In-place arithmetic ---------------------------------------------------------

CNum& CNum::operator+=(const CNum& x) {
    Add(x, *this);
    OnChange();
    return *this;
}

CNum& CNum::operator-=(const CNum& x) {
    Sub(x, *this);
    OnChange();
    return *this;
}

CNum& CNum::operator*=(const CNum& x) {
    MulExact(x, *this);
    OnChange();
    return *this;
}

bool CNum::AddNonEmpty(const CNum& x) {
    if (x.m_State == kEmpty) return false;
    *this += x;
    return true;
}

void CNum::AddRaw(int32_t millionths) {
    if (m_State == kInvalid) return;
    const int64_t base = m_State == kEmpty ? 0 : m_Value;
    int64_t sum;
    if (__builtin_add_overflow(base, static_cast<int64_t>(millionths), &sum) || sum == INT64_MIN) {
        SetInvalid();
    } else {
        m_Value = sum;
        m_State = kValid;
    }
    OnChange();
}

void CNum::SetQuotient(const CNum& a, const CNum& b) {
    Divide(a, b, *this, false);
    OnChange();
}

void CNum::Truncate(int decimals) {
    if (!RoundValue(m_Value, decimals, true)) SetInvalidQuiet();
}

void CNum::Round(int decimals) {
    if (!RoundValue(m_Value, decimals, false)) SetInvalidQuiet();
}

void CNum::RoundToUnits() {
    Round(0);
    OnChange();
}

// Three-operand arithmetic ----------------------------------------------------

void CNum::Add(const CNum& b, CNum& result) const {
    int64_t sum;
    if (m_State == kInvalid || b.m_State == kInvalid || __builtin_add_overflow(m_Value, b.m_Value, &sum) ||
        sum == INT64_MIN) {
        result.SetInvalidQuiet();
        return;
    }
    result.m_Value = sum;
    result.m_State = kValid;
}

void CNum::Sub(const CNum& b, CNum& result) const {
    int64_t difference;
    if (m_State == kInvalid || b.m_State == kInvalid || __builtin_sub_overflow(m_Value, b.m_Value, &difference) ||
        difference == INT64_MIN) {
        result.SetInvalidQuiet();
        return;
    }
    result.m_Value = difference;
    result.m_State = kValid;
}

void CNum::MulExact(const CNum& b, CNum& result) const {
    if (m_State == kInvalid || b.m_State == kInvalid) {
        result.SetInvalidQuiet();
        return;
    }
    const int d = ClampedDecimals();
    // v: this number in units of its last decimal; u: b with its digits
    // finer than 10^-(6-d) dropped, in units of 10^-(6-d).
    const int64_t v = m_Value / kPow10[6 - d];
    const int64_t u = b.m_Value / kPow10[d];
    int64_t product;
    if (__builtin_mul_overflow(u, v, &product) || product == INT64_MIN) {
        result.SetInvalidQuiet();
        return;
    }
    result.m_Value = product;
    result.m_State = kValid;
}

void CNum::Mul(const CNum& a, const CNum& b, CNum& result, bool truncate) {
    // An invalid factor makes the product invalid, as in Add, Sub and
    // MulExact; an empty one counts as 0.
    if (a.m_State == kInvalid || b.m_State == kInvalid) {
        result.SetInvalidQuiet();
        return;
    }
    // The product in millionths, cut below one millionth.
    const u128 product = static_cast<u128>(Magnitude(a.m_Value)) * Magnitude(b.m_Value) / kMillion;
    int64_t value;
    if (!FromMagnitude(product, (a.m_Value < 0) != (b.m_Value < 0), value) ||
        !RoundValue(value, result.GetDecimals(), truncate)) {
        result.SetInvalidQuiet();
        return;
    }
    result.m_Value = value;
    result.m_State = kValid;
}

void CNum::Divide(const CNum& a, const CNum& b, CNum& result, bool truncate) {
    // An invalid operand or a zero divisor (an empty one included) gives an
    // invalid quotient; an empty dividend counts as 0.
    if (a.m_State == kInvalid || b.m_State == kInvalid || b.m_Value == 0) {
        result.SetInvalid();
        return;
    }
    const uint64_t dividend = Magnitude(a.m_Value);
    const uint64_t divisor = Magnitude(b.m_Value);
    if (dividend / divisor > kMaxWholeQuotient) {
        result.SetInvalid();
        return;
    }
    if (dividend == 0 || divisor / dividend > static_cast<uint64_t>(kMillion)) {
        // The quotient is below one millionth.
        result.m_Value = 0;
        result.m_State = kValid;
        return;
    }
    // The quotient to seven decimals; the seventh rounds the sixth half up
    // unless truncating. 128 bits hold every intermediate exactly.
    const u128 seven = static_cast<u128>(dividend) * 10000000u / divisor;
    u128 quotient = seven / 10;
    if (!truncate && seven % 10 >= 5) ++quotient;
    int64_t value;
    if (!FromMagnitude(quotient, (a.m_Value < 0) != (b.m_Value < 0), value) ||
        !RoundValue(value, result.GetDecimals(), truncate)) {
        result.SetInvalid();
        return;
    }
    result.m_Value = value;
    result.m_State = kValid;
}

void CNum::Negate(const CNum& source, CNum& result) {
    if (source.m_State == kInvalid || source.m_Value == INT64_MIN) {
        result.SetInvalid();
        return;
    }
    result.m_Value = -source.m_Value;
    result.m_State = kValid;
}

void CNum::NegateKeepEmpty(const CNum& source, CNum& result) {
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
    const int64_t whole = m_Value / kMillion;
    if (whole < INT_MIN) return INT_MIN;
    if (whole > INT_MAX) return INT_MAX;
    return static_cast<int>(whole);
}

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
    const int64_t millionths = static_cast<int64_t>(y);
    m_Value = millionths - millionths % 1000000;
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

template <class R>
R Product(const CNum& a, const CNum& b) {
    R r;
    CNum::Mul(a, b, r, false);
    return r;
}

template <class R>
R Quotient(const CNum& a, const CNum& b) {
    R r;
    CNum::Divide(a, b, r, false);
    return r;
}

template <class R>
R Percent(const CNum& a) {
    static const CNum2 kHundredth(0.01);
    return Product<R>(a, kHundredth);
}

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
    const u128 product = static_cast<u128>(Magnitude(a)) * Magnitude(p);
    const u128 units = (product + kUnit / 2) / kUnit;
    int64_t value;
    if (units > static_cast<u128>(INT64_MAX) / kMillion ||
        !FromMagnitude(units * static_cast<u128>(kMillion), (a < 0) != (p < 0), value)) {
        r.SetInvalidQuiet();
        return r;
    }
    r.m_Value = value;
    r.m_State = CNum::kValid;
    return r;
}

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

CNum0 RoundTens(const CNum& x) { return Rounded<CNum0>(x, false, -1); }
CNum0 RoundHundreds(const CNum& x) { return Rounded<CNum0>(x, false, -2); }
CNum0 RoundThousands(const CNum& x) { return Rounded<CNum0>(x, false, -3); }
CNum0 TruncateTens(const CNum& x) { return Rounded<CNum0>(x, true, -1); }
CNum0 TruncateHundreds(const CNum& x) { return Rounded<CNum0>(x, true, -2); }
CNum0 TruncateThousands(const CNum& x) { return Rounded<CNum0>(x, true, -3); }
