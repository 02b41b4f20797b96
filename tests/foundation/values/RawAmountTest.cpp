// The raw amount operations at each edge of their rules: the 64-bit limits,
// the most negative value (never an amount), rounding at exactly half a
// step on both sides of zero, and invalid and empty operands.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

#include "foundation/values/RawAmount.h"

namespace {

using RawAmountValue = rawamount::Amount;
using RawU128 = rawamount::u128;

constexpr int64_t kRawLargest = std::numeric_limits<int64_t>::max();   // 9 223 372 036 854,775807
// One below -kRawLargest and without a positive counterpart in 64 bits. The operations below
// refuse it as a result, which keeps the range of amounts the same on both sides of zero.
constexpr int64_t kRawMostNegative = std::numeric_limits<int64_t>::min();
constexpr uint64_t kRawU64Max = std::numeric_limits<uint64_t>::max();
// The magnitude of the most negative value, one past the largest amount. It has to be unsigned,
// since int64_t cannot hold it.
constexpr uint64_t kRawTwoTo63 = uint64_t{1} << 63;

// Results are compared with this through EXPECT_EQ, so two invalid amounts must count as equal
// here, unlike two invalid CPOrgNo numbers.
constexpr RawAmountValue kRawInvalid = RawAmountValue::Invalid();
constexpr RawAmountValue kRawEmpty = RawAmountValue::Empty();
constexpr RawAmountValue RawValid(int64_t value) { return RawAmountValue::Valid(value); }

}  // namespace

namespace rawamount {
// Printed in failures: the state by name, then the value.
void PrintTo(const Amount& amount, std::ostream* os) {
    // GoogleTest finds this function through the namespace of Amount, so it has to stand in
    // rawamount and not in the unnamed namespace. A state that is neither valid nor invalid is
    // printed as empty.
    const char* state = amount.m_State == kValid ? "valid" : (amount.m_State == kInvalid ? "invalid" : "empty");
    *os << "{" << state << ", " << amount.m_Value << "}";
}
}  // namespace rawamount

TEST(RawAmount, CheckedArithmeticHoldsTheRangeWithoutTheMostNegativeValue) {
    enum Op { kAdd, kSub, kMul };
    struct Case {
        const char* name;
        Op op;
        int64_t a;
        int64_t b;
        bool ok;
        int64_t result;  // when ok
    };
    // 3037000499 squared is 9223372030926249001 and fits; 3037000500 squared is
    // 9223372037000250000 and does not. The product of -2^32 and 2^31 is exactly -2^63, which
    // int64_t could hold but which must still be refused, so a test for overflow alone would not
    // be enough.
    const Case cases[] = {
        {"sum exactly the largest", kAdd, kRawLargest - 5, 5, true, kRawLargest},
        {"sum one past the largest", kAdd, kRawLargest, 1, false, 0},
        {"sum one above the most negative", kAdd, -kRawLargest + 1, -1, true, -kRawLargest},
        {"sum exactly the most negative", kAdd, -kRawLargest, -1, false, 0},
        {"sum below the most negative", kAdd, -kRawLargest, -2, false, 0},
        {"largest and its negation", kAdd, kRawLargest, -kRawLargest, true, 0},
        {"difference exactly the largest", kSub, 0, -kRawLargest, true, kRawLargest},
        {"difference one past the largest", kSub, kRawLargest, -1, false, 0},
        {"difference exactly the most negative", kSub, -1, kRawLargest, false, 0},
        {"difference the negated largest", kSub, 0, kRawLargest, true, -kRawLargest},
        {"product just inside", kMul, 3037000499, 3037000499, true, 9223372030926249001},
        {"product just outside", kMul, 3037000500, 3037000500, false, 0},
        {"product exactly the most negative", kMul, -(int64_t{1} << 32), int64_t{1} << 31, false, 0},
        {"product one above the most negative", kMul, -(int64_t{1} << 31), (int64_t{1} << 32) - 1, true,
         kRawMostNegative + (int64_t{1} << 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t result = 0;
        const bool ok = c.op == kAdd   ? rawamount::CheckedAdd(c.a, c.b, result)
                        : c.op == kSub ? rawamount::CheckedSub(c.a, c.b, result)
                                       : rawamount::CheckedMul(c.a, c.b, result);
        EXPECT_EQ(ok, c.ok);
        // The result is looked at after a success alone. The 0 in the refused rows is a filler and
        // promises nothing about what the output then holds.
        if (c.ok) {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST(RawAmount, MagnitudesTurnIntoValuesOnlyWithinTheRange) {
    // Negating this value as int64_t would overflow, so the magnitude comes back unsigned: 2^63,
    // one more than any amount can have.
    EXPECT_EQ(rawamount::Magnitude(kRawMostNegative), kRawTwoTo63);
    EXPECT_EQ(rawamount::Magnitude(-kRawLargest), kRawTwoTo63 - 1);
    EXPECT_EQ(rawamount::Magnitude(-1), 1u);
    EXPECT_EQ(rawamount::Magnitude(0), 0u);

    struct Case {
        const char* name;
        // Held in 128 bits so that a row can go past 64: 2^64 + 5 cut down to 64 bits would be 5
        // and would pass for a good amount, so the range has to be checked before narrowing.
        RawU128 magnitude;
        bool negative;
        bool ok;
        int64_t value;  // when ok; otherwise the value is left as it was
    };
    const Case cases[] = {
        {"the largest", kRawTwoTo63 - 1, false, true, kRawLargest},
        {"the negated largest", kRawTwoTo63 - 1, true, true, -kRawLargest},
        {"one past the largest", kRawTwoTo63, false, false, 0},
        {"the most negative", kRawTwoTo63, true, false, 0},
        {"past 64 bits", RawU128{kRawU64Max} + 1 + 5, false, false, 0},
        {"zero with a minus", 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that no row expects as a result, so a refused call that still writes its output
        // is caught, even if it writes 0.
        constexpr int64_t kUntouched = 4711;
        int64_t value = kUntouched;
        EXPECT_EQ(rawamount::FromMagnitude(c.magnitude, c.negative, value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : kUntouched);
    }
}

TEST(RawAmount, RoundingIsHalfAwayFromZeroAndTruncationTowardZero) {
    struct Case {
        const char* name;
        int64_t value;
        int decimals;
        bool truncate;
        bool ok;
        int64_t result;  // when ok; otherwise the value is left as it was
    };
    // The step at a given number of decimals is 10^(6 - decimals) millionths: 1000000 at 0, 10 at
    // five. So 1005000 at two decimals has the step 10000, lies exactly half a step above 1000000
    // and goes to 1010000. Steps stop growing at thousands; with -5 as a real step of 10^11,
    // 1500000000 would become 0 instead of 2000000000. At the top, 9223372036854500000 would have
    // to become 9223372036855000000, past the largest, and is refused.
    const Case cases[] = {
        {"half a unit rounds up", 2500000, 0, false, true, 3000000},
        {"minus half a unit rounds down", -2500000, 0, false, true, -3000000},
        {"just below half a unit", 2499999, 0, false, true, 2000000},
        {"just above minus half a unit", -2499999, 0, false, true, -2000000},
        {"half a unit truncated", 2500000, 0, true, true, 2000000},
        {"minus almost a unit truncated", -2999999, 0, true, true, -2000000},
        {"half a hundredth", 1005000, 2, false, true, 1010000},
        {"minus half a hundredth", -1005000, 2, false, true, -1010000},
        {"just below half a hundredth", 1004999, 2, false, true, 1000000},
        {"half a step at five decimals", 15, 5, false, true, 20},
        {"minus half a step at five decimals", -15, 5, false, true, -20},
        {"half a thousand", 1500000000, -3, false, true, 2000000000},
        {"just above minus half a thousand", -1499999999, -3, false, true, -1000000000},
        {"below thousands counts as thousands", 1500000000, -5, false, true, 2000000000},
        {"six decimals change nothing", kRawLargest, 6, false, true, kRawLargest},
        {"more decimals change nothing", -kRawLargest, 9, true, true, -kRawLargest},
        {"the largest whole that rounds down", 9223372036854499999, 0, false, true, 9223372036854000000},
        {"half a unit below the largest whole", 9223372036854500000, 0, false, false, 0},
        {"the negated largest whole that rounds", -9223372036854499999, 0, false, true, -9223372036854000000},
        {"minus half a unit below the negated largest", -9223372036854500000, 0, false, false, 0},
        {"the largest truncated", kRawLargest, 0, true, true, 9223372036854000000},
        {"the largest at five decimals", kRawLargest, 5, false, false, 0},
        {"the largest truncated at five decimals", kRawLargest, 5, true, true, 9223372036854775800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int64_t value = c.value;
        EXPECT_EQ(rawamount::RoundToDecimals(value, c.decimals, c.truncate), c.ok);
        // Rounding works in place, so a refusal must leave the caller's value as it was; that is
        // why the starting value is expected here.
        EXPECT_EQ(value, c.ok ? c.result : c.value);
    }
}

TEST(RawAmount, WholeUnitsRoundHalfAwayFromZeroAndTruncateTowardZero) {
    struct Case {
        const char* name;
        RawAmountValue amount;
        RawAmountValue rounded;
        RawAmountValue truncated;
    };
    // The largest amount ends in 775807 millionths, more than half a unit, so rounding its
    // negation asks for -9223372036855000000 and gives invalid. Truncation moves toward zero and
    // therefore cannot leave the range.
    const Case cases[] = {
        {"half a unit", RawValid(500000), RawValid(1000000), RawValid(0)},
        {"minus half a unit", RawValid(-500000), RawValid(-1000000), RawValid(0)},
        {"just below half a unit", RawValid(499999), RawValid(0), RawValid(0)},
        {"just above minus half a unit", RawValid(-499999), RawValid(0), RawValid(0)},
        {"minus one and a half", RawValid(-1500000), RawValid(-2000000), RawValid(-1000000)},
        {"half a unit below the largest whole", RawValid(9223372036854500000), kRawInvalid,
         RawValid(9223372036854000000)},
        {"the negated largest", RawValid(-kRawLargest), kRawInvalid, RawValid(-9223372036854000000)},
        {"empty stays empty", kRawEmpty, kRawEmpty, kRawEmpty},
        {"invalid stays invalid", kRawInvalid, kRawInvalid, kRawInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawamount::RoundedWhole(c.amount), c.rounded);
        // The whole-unit functions must agree with the general one at 0 decimals, so both are held
        // to the same expected columns.
        EXPECT_EQ(rawamount::Rounded(c.amount, 0, false), c.rounded);
        EXPECT_EQ(rawamount::TruncatedWhole(c.amount), c.truncated);
        EXPECT_EQ(rawamount::Rounded(c.amount, 0, true), c.truncated);
    }
}

TEST(RawAmount, SumsAndDifferencesOfStates) {
    enum Op { kSum, kDifference };
    struct Case {
        const char* name;
        Op op;
        RawAmountValue a;
        RawAmountValue b;
        RawAmountValue expected;
    };
    // Invalid wins over everything, also over empty. Empty counts as 0, and the result is a valid
    // amount even when both sides are empty, so a sum no longer tells that nothing was entered. A
    // result outside the range becomes invalid instead of wrapping.
    const Case cases[] = {
        {"two values", kSum, RawValid(1250000), RawValid(-2000000), RawValid(-750000)},
        {"empty counts as 0", kSum, kRawEmpty, RawValid(5000000), RawValid(5000000)},
        {"two empties make a valid 0", kSum, kRawEmpty, kRawEmpty, RawValid(0)},
        {"invalid first", kSum, kRawInvalid, RawValid(1), kRawInvalid},
        {"invalid second", kSum, RawValid(1), kRawInvalid, kRawInvalid},
        {"invalid and empty", kSum, kRawInvalid, kRawEmpty, kRawInvalid},
        {"sum exactly the largest", kSum, RawValid(kRawLargest - 1), RawValid(1), RawValid(kRawLargest)},
        {"sum past the largest", kSum, RawValid(kRawLargest), RawValid(1), kRawInvalid},
        {"sum exactly the most negative", kSum, RawValid(-kRawLargest), RawValid(-1), kRawInvalid},
        {"empty less a value", kDifference, kRawEmpty, RawValid(3), RawValid(-3)},
        {"difference exactly the largest", kDifference, RawValid(0), RawValid(-kRawLargest), RawValid(kRawLargest)},
        {"difference exactly the most negative", kDifference, RawValid(-1), RawValid(kRawLargest), kRawInvalid},
        {"difference with an invalid", kDifference, RawValid(7), kRawInvalid, kRawInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.op == kSum ? rawamount::Sum(c.a, c.b) : rawamount::Difference(c.a, c.b), c.expected);
        if (c.op == kSum) {
            // AddTo changes its first operand, so it works on a copy; the row stays as it was and
            // the result is held to the same expectation as Sum.
            RawAmountValue sum = c.a;
            rawamount::AddTo(sum, c.b);
            EXPECT_EQ(sum, c.expected);
        }
    }
}

TEST(RawAmount, NegationKeepsEveryValidAmountValid) {
    struct Case {
        const char* name;
        RawAmountValue amount;
        RawAmountValue expected;
    };
    // Because the range is symmetric, negating a valid amount cannot overflow. The most negative
    // value would have no counterpart and so gives invalid, and empty turns into a valid 0, as it
    // does in a sum.
    const Case cases[] = {
        {"the largest", RawValid(kRawLargest), RawValid(-kRawLargest)},
        {"the negated largest", RawValid(-kRawLargest), RawValid(kRawLargest)},
        {"the most negative is none", RawValid(kRawMostNegative), kRawInvalid},
        {"empty gives 0", kRawEmpty, RawValid(0)},
        {"invalid stays invalid", kRawInvalid, kRawInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawamount::Negated(c.amount), c.expected);
    }
}

TEST(RawAmount, QuotientsRoundUpFromExactlyHalf) {
    struct Case {
        const char* name;
        RawU128 n;
        RawU128 d;
        RawU128 expected;
    };
    // This is 2^64 - 2, whose half 2^63 - 1 is a whole number. The largest 64-bit value is odd, so
    // with it as divisor the quotient can come close to one half but never hit it.
    constexpr RawU128 kEvenTop = kRawU64Max - 1;  // an even divisor at the top of 64 bits
    // These rows catch the usual shortcuts when they wrap in 64 bits. For the largest by two, n +
    // d / 2 would be 2^64 and wrap to 0, giving 0 instead of 2^63. For 2^63 over the largest,
    // doubling the remainder would wrap to 0 and miss the rounding up. The last row is 2^63 and
    // exactly one half, so it goes up to 2^63 + 1.
    const Case cases[] = {
        {"exactly half", 5, 2, 3},
        {"just below half", 4, 3, 1},
        {"just above half", 5, 3, 2},
        {"a whole quotient", 12, 4, 3},
        {"divisor 1", kRawU64Max, 1, kRawU64Max},
        {"exactly half of the top even divisor", kEvenTop / 2, kEvenTop, 1},
        {"just below half of the top even divisor", kEvenTop / 2 - 1, kEvenTop, 0},
        {"half of the largest, just below", kRawTwoTo63 - 1, kRawU64Max, 0},
        {"half of the largest, just above", kRawTwoTo63, kRawU64Max, 1},
        {"the largest by two", kRawU64Max, 2, kRawTwoTo63},
        {"half a unit of 10^-12", 500000000000, 1000000000000, 1},
        {"just below half a unit of 10^-12", 499999999999, 1000000000000, 0},
        {"beyond 64 bits", (RawU128{1} << 100) + (RawU128{1} << 36), RawU128{1} << 37, (RawU128{1} << 63) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared inside EXPECT_TRUE, so the test does not depend on 128-bit values being
        // printable.
        EXPECT_TRUE(rawamount::RoundedQuotient(c.n, c.d) == c.expected);
        // The 64-bit overload is tried where both operands fit. The expected quotient then fits as
        // well, since no divisor is below 1.
        if (c.n <= kRawU64Max && c.d <= kRawU64Max) {
            EXPECT_EQ(rawamount::RoundedQuotient(static_cast<uint64_t>(c.n), static_cast<uint64_t>(c.d)),
                      static_cast<uint64_t>(c.expected));
        }
    }
}

TEST(RawAmount, PackedTotalsStayInvalidOnceInvalid) {
    // A packed total has no separate state: one reserved number stands for invalid. Plain addition
    // would turn it into some other number, say marker + 5, and the total would look valid again,
    // so PackedSum has to test for it on both sides. A sum that leaves the range is turned into
    // the marker too.
    constexpr int64_t kInvalidTotal = rawamount::kPackedInvalid;
    struct Case {
        const char* name;
        int64_t total;
        int64_t value;
        int64_t expected;
    };
    const Case cases[] = {
        {"two values", 7, -9, -2},
        {"an invalid total and a value", kInvalidTotal, 5, kInvalidTotal},
        {"an invalid total and the largest", kInvalidTotal, kRawLargest, kInvalidTotal},
        {"a value and an invalid one", kRawLargest, kInvalidTotal, kInvalidTotal},
        {"sum exactly the largest", kRawLargest - 2, 2, kRawLargest},
        {"sum past the largest", kRawLargest, 1, kInvalidTotal},
        {"sum exactly the most negative", -kRawLargest, -1, kInvalidTotal},
        {"sum one above the most negative", -kRawLargest, 0, -kRawLargest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawamount::PackedSum(c.total, c.value), c.expected);
    }

    struct Form {
        const char* name;
        RawAmountValue amount;
        int64_t packed;
        // Kept apart from amount because packing loses the empty state: empty becomes 0, and 0
        // unpacks as a valid 0.
        RawAmountValue unpacked;
    };
    const Form forms[] = {
        {"a value", RawValid(-42), -42, RawValid(-42)},
        {"invalid", kRawInvalid, kInvalidTotal, kRawInvalid},
        // An empty cell adds nothing; a total is valid.
        {"empty", kRawEmpty, 0, RawValid(0)},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(rawamount::Packed(f.amount), f.packed);
        EXPECT_EQ(rawamount::Unpacked(f.packed), f.unpacked);
    }
}

// A product or quotient of amounts is worked out exactly and rounded once:
// at exactly half a step away from zero on both sides of zero, truncated
// toward zero, at six decimals to whole millionths, and invalid where the
// rounded result cannot be held or the divisor is 0.
TEST(RawAmount, ProductsAndQuotientsRoundOnce) {
    struct Case {
        const char* name;
        RawAmountValue a;
        RawAmountValue b;
        // Also the divisor, where the states weigh differently: an empty factor gives a valid 0,
        // but an empty divisor counts as 0 and makes the result invalid.
        RawAmountValue c;  // a × b / c
        int decimals;
        bool truncate;
        RawAmountValue expected;
    };
    // One unit in millionths. As a factor or divisor it changes nothing, which lets one table
    // serve for products, quotients and both together.
    constexpr RawAmountValue kOne = RawValid(1000000);
    // Traced in millionths, 1,5 × 1,5 is 1500000 × 1500000 / 1000000 = 2250000; at one decimal the
    // step is 100000, and the 50000 left over is exactly half, so it goes to 2300000. The
    // intermediate product needs more than 64 bits: the largest amount times one already passes
    // them before the division brings it back.
    const Case cases[] = {
        // 1,5 × 1,5 = 2,25: 2 at whole units, 2,3 at one decimal (2,2 cut).
        {"a product to units", RawValid(1500000), RawValid(1500000), kOne, 0, false, RawValid(2000000)},
        {"a product to one decimal", RawValid(1500000), RawValid(1500000), kOne, 1, false, RawValid(2300000)},
        {"a product cut to one decimal", RawValid(1500000), RawValid(1500000), kOne, 1, true, RawValid(2200000)},
        {"a negative product", RawValid(-1500000), RawValid(1500000), kOne, 1, false, RawValid(-2300000)},
        {"two negative factors", RawValid(-1500000), RawValid(-1500000), kOne, 1, false, RawValid(2300000)},
        // Exactly half a unit, and just below it (10^-12 under).
        {"exactly half up", RawValid(2500000), kOne, kOne, 0, false, RawValid(3000000)},
        {"exactly half down", RawValid(-2500000), kOne, kOne, 0, false, RawValid(-3000000)},
        {"just below half", RawValid(1000001), RawValid(499999), kOne, 0, false, RawValid(0)},
        // 0,000001 × 0,5 at six decimals: half a millionth rounds up, is cut
        // when truncating.
        {"half a millionth rounded", RawValid(1), RawValid(500000), kOne, 6, false, RawValid(1)},
        {"half a millionth cut", RawValid(1), RawValid(500000), kOne, 6, true, RawValid(0)},
        {"seven decimals act as six", RawValid(1), RawValid(500000), kOne, 7, false, RawValid(1)},
        // Quotients: 2/3 and -2/3 to two decimals, 1/8 = 0,125 up to 0,13.
        {"two thirds", RawValid(2000000), kOne, RawValid(3000000), 2, false, RawValid(670000)},
        {"minus two thirds", RawValid(-2000000), kOne, RawValid(3000000), 2, false, RawValid(-670000)},
        {"over a negative divisor", RawValid(2000000), kOne, RawValid(-3000000), 2, false, RawValid(-670000)},
        {"an eighth", kOne, kOne, RawValid(8000000), 2, false, RawValid(130000)},
        {"an eighth cut", kOne, kOne, RawValid(8000000), 2, true, RawValid(120000)},
        // B × (100 - 40) / 100 at whole units.
        {"a share", RawValid(1001000000), RawValid(60000000), RawValid(100000000), 0, false, RawValid(601000000)},
        {"to tens", RawValid(15000000), kOne, kOne, -1, false, RawValid(20000000)},
        // The range: the largest value times one holds; rounded to whole
        // units it does not; a product beyond 64 bits brought back by the
        // divisor holds.
        {"the largest", RawValid(kRawLargest), kOne, kOne, 6, false, RawValid(kRawLargest)},
        {"the largest to units", RawValid(kRawLargest), kOne, kOne, 0, false, kRawInvalid},
        {"the largest cut to units", RawValid(kRawLargest), kOne, kOne, 0, true, RawValid(kRawLargest / 1000000 * 1000000)},
        {"past the largest", RawValid(kRawLargest), RawValid(1000001), kOne, 6, false, kRawInvalid},
        {"the most negative's magnitude", RawValid(-kRawLargest), RawValid(1000001), RawValid(1000001), 6, false,
         RawValid(-kRawLargest)},
        {"a product beyond 64 bits, divided back", RawValid(kRawLargest), RawValid(kRawLargest), RawValid(kRawLargest), 6,
         false, RawValid(kRawLargest)},
        // States.
        {"an empty factor counts as 0", kRawEmpty, RawValid(5000000), kOne, 2, false, RawValid(0)},
        {"an invalid factor", kRawInvalid, RawValid(5000000), kOne, 2, false, kRawInvalid},
        {"an invalid divisor", RawValid(5000000), kOne, kRawInvalid, 2, false, kRawInvalid},
        {"a divisor of 0", RawValid(5000000), kOne, RawValid(0), 2, false, kRawInvalid},
        {"an empty divisor", RawValid(5000000), kOne, kRawEmpty, 2, false, kRawInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawamount::MulDivRounded(c.a, c.b, c.c, c.decimals, c.truncate), c.expected);
        // With a divisor of one the three-operand form is a plain product, and with a second
        // factor of one, tested below, a plain quotient. The shorter functions must give the same
        // result there, invalid and empty operands included.
        if (c.c == kOne) {
            EXPECT_EQ(rawamount::MulRounded(c.a, c.b, c.decimals, c.truncate), c.expected);
        }
        if (c.b == kOne) {
            EXPECT_EQ(rawamount::DivRounded(c.a, c.c, c.decimals, c.truncate), c.expected);
        }
    }
}

// Rounded once to five decimals or fewer, a product is what cutting it
// below a millionth first and rounding then gives, for every sign and
// every way of rounding; at six decimals the two differ by the cut.
TEST(RawAmount, AProductCutToMillionthsRoundsAsTheExactOneBelowSixDecimals) {
    // A fixed start gives the same pairs on every run, so a failure can be repeated. It must not
    // be 0: shifts and exclusive-ors of 0 give 0 for ever.
    uint64_t seed = 88172645463325252ULL;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    int differedAtSix = 0;
    for (int i = 0; i < 200000; ++i) {
        // Factors with up to six decimals, up to 10^6 units.
        const auto factor = [&] {
            // At most 999999999999 millionths, just under 10^6 units. A product then stays below
            // 10^24 before and 10^18 after the division by 1000000, well inside the amounts, so
            // the calls below may be asserted to succeed.
            const auto value = static_cast<int64_t>(next() % 1000000000000ULL);
            return next() % 2 ? value : -value;
        };
        // The factors are drawn in separate statements because each draw moves the shared seed; as
        // two arguments of one call their order would be left open.
        const int64_t a = factor();
        const int64_t b = factor();
        int64_t cut = 0;
        // Six decimals with truncation drops whatever lies below a millionth. This is the first of
        // the two steps that are compared with rounding once.
        ASSERT_TRUE(rawamount::MulDivToDecimals(a, b, 1000000, 6, true, cut));
        for (int decimals = -3; decimals <= 6; ++decimals) {
            for (const bool truncate : {false, true}) {
                int64_t once = 0;
                ASSERT_TRUE(rawamount::MulDivToDecimals(a, b, 1000000, decimals, truncate, once));
                // A fresh copy for each round, since RoundToDecimals overwrites its argument and
                // cut is needed again for the other decimals.
                int64_t twice = cut;
                ASSERT_TRUE(rawamount::RoundToDecimals(twice, decimals, truncate));
                // Below six decimals, half a step is a whole number of millionths, 5 at five
                // decimals, so cutting the part below a millionth cannot carry a value across it.
                // An exact 24,9 millionths and its cut 24 both give 20; 25,7 and its cut 25 both
                // give 30.
                if (decimals < 6) {
                    ASSERT_EQ(once, twice) << a << " * " << b << " to " << decimals << (truncate ? " cut" : "");
                } else if (once != twice) {
                    // At six decimals half a step is half a millionth, which the cut removes: an
                    // exact 0,7 millionths rounds to 1 in one go but to 0 after the cut. With
                    // truncation both ways give the same, so the count comes from rounding.
                    ++differedAtSix;
                }
            }
        }
    }
    // Shows that the comparison can tell the two ways apart. If the exact product were cut before
    // rounding, the count would stay at 0 and the equalities above would still pass.
    EXPECT_GT(differedAtSix, 1000);
}
