// The rules of an amount on its plain form: a signed 64-bit count of
// millionths and a state (valid, invalid or empty), the value 0 in any state
// but valid. CNum does its arithmetic with these functions, and so do the
// loops that work on columns of such pairs without making a CNum of each
// cell (the company and group recalculation, the level sums, the
// annual-report matrix's sums): one rule for all of them, inline, so that
// the loops keep their speed.
//
// The rules:
//  - The most negative 64-bit value is never an amount: a result that would
//    be it, or that leaves the 64-bit range, cannot be held and is invalid.
//    So every valid amount can be negated, and its magnitude fits in 63 bits.
//  - An invalid operand makes a sum or difference invalid; an empty one
//    counts as 0, and the result is valid (empty + empty is a valid 0).
//  - Rounding is half away from zero, truncation toward zero.
//  - A product or quotient is worked out exactly and rounded once
//    (MulDivToDecimals, MulRounded, DivRounded).
#pragma once

#include <cstdint>
#include <limits>

namespace rawamount {

using u128 = unsigned __int128;

inline constexpr int64_t kMillion = 1000000;
// Never an amount (see above).
inline constexpr int64_t kMostNegative = std::numeric_limits<int64_t>::min();
inline constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

// The states, as CNum names and the amount columns store them.
enum State : int { kValid = 0, kInvalid = 1, kEmpty = 2 };

// Values in millionths ----------------------------------------------------------

// The magnitude of a value, the most negative one's (2^63) included.
constexpr uint64_t Magnitude(int64_t value) {
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The signed value of a magnitude; false, value untouched, when it cannot be
// held (above the largest value: the most negative value is none).
template <class Unsigned>
constexpr bool FromMagnitude(Unsigned magnitude, bool negative, int64_t& value) {
    if (magnitude > static_cast<Unsigned>(kLargest)) return false;
    const auto m = static_cast<int64_t>(magnitude);
    value = negative ? -m : m;
    return true;
}

// a + b, a - b, a × b; false when the result leaves the range or is the most
// negative value (result then unspecified).
constexpr bool CheckedAdd(int64_t a, int64_t b, int64_t& sum) {
    return !(__builtin_add_overflow(a, b, &sum) || sum == kMostNegative);
}
constexpr bool CheckedSub(int64_t a, int64_t b, int64_t& difference) {
    return !(__builtin_sub_overflow(a, b, &difference) || difference == kMostNegative);
}
constexpr bool CheckedMul(int64_t a, int64_t b, int64_t& product) {
    return !(__builtin_mul_overflow(a, b, &product) || product == kMostNegative);
}

// n / d of magnitudes (d > 0) rounded half away from zero: up when the
// remainder is at least half of d, that is above (d - 1) / 2 (no overflow,
// and one comparison with a constant when d is one).
template <class Unsigned>
constexpr Unsigned RoundedQuotient(Unsigned n, Unsigned d) {
    return n / d + (n % d > (d - 1) / 2 ? 1 : 0);
}

// The step in millionths of a rounding to decimals: 6 or more none (0), 0
// to 5 a power of ten, -1, -2 and -3 (and lower) tens, hundreds and
// thousands.
constexpr int64_t RoundingStep(int decimals) {
    constexpr int64_t kPow10[] = {1000000, 100000, 10000, 1000, 100, 10};
    if (decimals >= 6) return 0;
    if (decimals >= 0) return kPow10[decimals];
    if (decimals == -1) return 10000000;
    if (decimals == -2) return 100000000;
    return 1000000000;
}

// value to a multiple of step (1 to 10^9 millionths), half away from zero
// or, truncating, toward zero; false, value untouched, when the result
// cannot be held. The magnitude (at most 2^63) and half a step fit in 64
// bits.
constexpr bool RoundToStep(int64_t& value, int64_t step, bool truncate) {
    uint64_t magnitude = Magnitude(value);
    if (!truncate) magnitude += static_cast<uint64_t>(step / 2);
    magnitude -= magnitude % static_cast<uint64_t>(step);
    return FromMagnitude(magnitude, value < 0, value);
}

// value to the decimals (RoundingStep); false, value untouched, when the
// result cannot be held.
constexpr bool RoundToDecimals(int64_t& value, int decimals, bool truncate) {
    const int64_t step = RoundingStep(decimals);
    return step == 0 || RoundToStep(value, step, truncate);
}

// Whole units: rounded half away from zero (false, value untouched, when
// within half a unit of the largest value), and truncated toward zero,
// which always fits.
constexpr bool RoundWhole(int64_t& value) { return RoundToStep(value, kMillion, false); }
constexpr int64_t TruncateWhole(int64_t value) { return value - value % kMillion; }

// Products and quotients ----------------------------------------------------------

// a × b / c of values in millionths, worked out exactly and rounded once to
// the decimals (RoundingStep; six or more: to whole millionths) half away
// from zero or, truncating, toward zero: the one rule of every product and
// quotient of amounts that is rounded (an amount times a rate, an amount
// over a rate, a share of an amount). False, value untouched, for c = 0 or
// a result that cannot be held. Everything fits in 128 bits: the magnitudes
// of a × b below 2^126, of c × step below 2^93.
//
// Rounded once to five decimals or fewer, a product gives what cutting its
// digits below a millionth first and rounding then gives: the point where a
// rounding goes up lies on a whole millionth. Only at six decimals do the
// two differ; there the caller says which by truncate (the amounts' own
// product, CNum::Mul, cuts; the annual report's expressions round).
constexpr bool MulDivToDecimals(int64_t a, int64_t b, int64_t c, int decimals, bool truncate, int64_t& value) {
    if (c == 0) return false;
    const int64_t step = RoundingStep(decimals) == 0 ? 1 : RoundingStep(decimals);
    const u128 n = u128{Magnitude(a)} * Magnitude(b);
    const u128 d = u128{Magnitude(c)} * static_cast<uint64_t>(step);
    const u128 q = truncate ? n / d : RoundedQuotient(n, d);
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    return FromMagnitude(q * static_cast<uint64_t>(step), negative, value);
}

// Amounts with their state -------------------------------------------------------

// An amount as the columns keep it: value and state, the value 0 in any
// state but valid. Empty unless given.
struct Amount {
    int64_t m_Value = 0;
    int m_State = kEmpty;

    constexpr bool IsEmpty() const { return m_State == kEmpty; }
    static constexpr Amount Valid(int64_t value) { return {value, kValid}; }
    static constexpr Amount Invalid() { return {0, kInvalid}; }
    static constexpr Amount Empty() { return {}; }

    friend constexpr bool operator==(const Amount&, const Amount&) = default;
};

// The amount of anything that keeps one as m_Value and m_State (a CNum),
// and such a thing set to an amount.
template <class T>
constexpr Amount Of(const T& x) {
    return {x.m_Value, x.m_State};
}
template <class T>
constexpr void Assign(T& target, const Amount& amount) {
    target.m_Value = amount.m_Value;
    target.m_State = amount.m_State;
}

// sum = sum + amount, for anything that keeps an amount: invalid for an
// invalid operand or a sum that cannot be held, else valid (an empty
// operand counts as 0).
template <class T>
constexpr void AddTo(T& sum, const Amount& amount) {
    int64_t total = 0;
    if (sum.m_State == kInvalid || amount.m_State == kInvalid || !CheckedAdd(sum.m_Value, amount.m_Value, total)) {
        Assign(sum, Amount::Invalid());
        return;
    }
    Assign(sum, Amount::Valid(total));
}

// a + b and a - b by the same rule.
constexpr Amount Sum(Amount a, const Amount& b) {
    AddTo(a, b);
    return a;
}
constexpr Amount Difference(const Amount& a, const Amount& b) {
    int64_t difference = 0;
    if (a.m_State == kInvalid || b.m_State == kInvalid || !CheckedSub(a.m_Value, b.m_Value, difference))
        return Amount::Invalid();
    return Amount::Valid(difference);
}

// -a: invalid for an invalid operand, else valid (an empty one gives 0).
constexpr Amount Negated(const Amount& a) {
    if (a.m_State == kInvalid || a.m_Value == kMostNegative) return Amount::Invalid();
    return Amount::Valid(-a.m_Value);
}

// The amount rounded (or truncated) to the decimals: the state kept, or
// invalid when the rounded value cannot be held.
constexpr Amount Rounded(const Amount& a, int decimals, bool truncate) {
    Amount result{a.m_State == kValid ? a.m_Value : 0, a.m_State};
    if (!RoundToDecimals(result.m_Value, decimals, truncate)) return Amount::Invalid();
    return result;
}
// The same to whole units.
constexpr Amount RoundedWhole(const Amount& a) {
    if (a.m_State != kValid) return {0, a.m_State};
    int64_t value = a.m_Value;
    if (!RoundWhole(value)) return Amount::Invalid();
    return Amount::Valid(value);
}
constexpr Amount TruncatedWhole(const Amount& a) {
    if (a.m_State != kValid) return {0, a.m_State};
    return Amount::Valid(TruncateWhole(a.m_Value));
}

// a × b / c by MulDivToDecimals' rule: invalid for an invalid operand, a divisor
// of 0 (an empty one included) or a result that cannot be held; an empty
// operand otherwise counts as 0, and the result is valid.
constexpr Amount MulDivRounded(const Amount& a, const Amount& b, const Amount& c, int decimals, bool truncate) {
    if (a.m_State == kInvalid || b.m_State == kInvalid || c.m_State == kInvalid) return Amount::Invalid();
    int64_t value = 0;
    if (!MulDivToDecimals(a.m_State == kValid ? a.m_Value : 0, b.m_State == kValid ? b.m_Value : 0,
                          c.m_State == kValid ? c.m_Value : 0, decimals, truncate, value))
        return Amount::Invalid();
    return Amount::Valid(value);
}
// a × b and a / b, rounded once to the decimals by the same rule.
constexpr Amount MulRounded(const Amount& a, const Amount& b, int decimals, bool truncate) {
    return MulDivRounded(a, b, Amount::Valid(kMillion), decimals, truncate);
}
constexpr Amount DivRounded(const Amount& a, const Amount& b, int decimals, bool truncate) {
    return MulDivRounded(a, Amount::Valid(kMillion), b, decimals, truncate);
}

// Running totals in one word ---------------------------------------------------------

// A running total of a loop that adds up long columns, packed into one
// word: a valid amount, or kPackedInvalid - the most negative value, which
// no amount is - once an invalid amount or a sum that cannot be held made
// it invalid. An empty total is 0: whatever it goes into starts valid.
inline constexpr int64_t kPackedInvalid = kMostNegative;

constexpr int64_t Packed(const Amount& a) { return a.m_State == kInvalid ? kPackedInvalid : a.m_Value; }
constexpr Amount Unpacked(int64_t total) {
    return total == kPackedInvalid ? Amount::Invalid() : Amount::Valid(total);
}

// total + value, both packed: Sum's rule.
constexpr int64_t PackedSum(int64_t total, int64_t value) {
    int64_t sum = 0;
    if (total == kPackedInvalid || value == kPackedInvalid || !CheckedAdd(total, value, sum)) return kPackedInvalid;
    return sum;
}

}  // namespace rawamount
