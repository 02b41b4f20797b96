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
constexpr int64_t kRawMostNegative = std::numeric_limits<int64_t>::min();
constexpr uint64_t kRawU64Max = std::numeric_limits<uint64_t>::max();
constexpr uint64_t kRawTwoTo63 = uint64_t{1} << 63;

constexpr RawAmountValue kRawInvalid = RawAmountValue::Invalid();
constexpr RawAmountValue kRawEmpty = RawAmountValue::Empty();
constexpr RawAmountValue RawValid(int64_t value) { return RawAmountValue::Valid(value); }

}  // namespace

namespace rawamount {
// Printed in failures: the state by name, then the value.
void PrintTo(const Amount& amount, std::ostream* os) {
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
        if (c.ok) {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST(RawAmount, MagnitudesTurnIntoValuesOnlyWithinTheRange) {
    EXPECT_EQ(rawamount::Magnitude(kRawMostNegative), kRawTwoTo63);
    EXPECT_EQ(rawamount::Magnitude(-kRawLargest), kRawTwoTo63 - 1);
    EXPECT_EQ(rawamount::Magnitude(-1), 1u);
    EXPECT_EQ(rawamount::Magnitude(0), 0u);

    struct Case {
        const char* name;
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
    constexpr RawU128 kEvenTop = kRawU64Max - 1;  // an even divisor at the top of 64 bits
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
        EXPECT_TRUE(rawamount::RoundedQuotient(c.n, c.d) == c.expected);
        if (c.n <= kRawU64Max && c.d <= kRawU64Max) {
            EXPECT_EQ(rawamount::RoundedQuotient(static_cast<uint64_t>(c.n), static_cast<uint64_t>(c.d)),
                      static_cast<uint64_t>(c.expected));
        }
    }
}

TEST(RawAmount, PackedTotalsStayInvalidOnceInvalid) {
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
