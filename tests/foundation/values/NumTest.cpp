/*
 * Checks the arithmetic, rounding and comparison of amounts held as a 64-bit count of millionths
 * together with a state of valid, empty or invalid. Operands come from the Raw, Empty and Invalid
 * helpers, an operation writes into a result object, and Of turns that object into a State so that
 * state and value are compared at once. The class of the result object decides how many decimals
 * the result gets, which is why the tables choose among several classes. Where notifications
 * matter, the tests use CountingNum2 and read its counter between calls.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "foundation/values/NumTestUtil.h"

namespace {

// The tests treat the valid range as symmetric, -kMax to kMax. INT64_MIN fits the integer but is
// refused as an amount, so a valid amount can always be negated.
constexpr int64_t kMax = INT64_MAX;  // 9 223 372 036 854,775807

// State and millionths as one comparable value, so that a right value in a wrong state still
// fails.
struct State {
    int state;
    int64_t value;
};

State Of(const CNum& n) { return {n.m_State, n.m_Value}; }

bool operator==(const State& a, const State& b) { return a.state == b.state && a.value == b.value; }

// gtest finds this operator by argument-dependent lookup when a comparison fails; without it the
// message would show only the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const State& s) { return os << "{state " << s.state << ", " << s.value << "}"; }

// Invalid goes with a value of 0, so a stale value left behind by a failed operation makes the
// comparison fail.
const State kInvalidState{CNum::kInvalid, 0};

}  // namespace

TEST(Num, ConstructionAndStates) {
    EXPECT_EQ(Of(CNum()), (State{CNum::kValid, 0}));
    EXPECT_EQ(Of(CNum(-7)), (State{CNum::kValid, -7000000}));
    CNum n(5);
    n.SetEmpty();
    EXPECT_EQ(Of(n), (State{CNum::kEmpty, 0}));
    n = CNum(3);
    n.SetInvalid();
    EXPECT_EQ(Of(n), kInvalidState);
    n = CNum(3);
    // Setting the valid state leaves the 3 units in place, while the empty state set below clears
    // the value to 0.
    n.SetStateQuiet(CNum::kValid);
    EXPECT_EQ(Of(n), (State{CNum::kValid, 3000000}));
    n.SetStateQuiet(CNum::kEmpty);
    EXPECT_EQ(Of(n), (State{CNum::kEmpty, 0}));
}

TEST(Num, StateSettersNotifyAsDocumented) {
    CountingNum2 n;
    n.SetEmpty();
    n.SetInvalid();
    EXPECT_EQ(n.changes, 2);
    n.SetInvalidQuiet();
    n.SetStateQuiet(CNum::kEmpty);
    EXPECT_EQ(n.changes, 2);
    // The amount is already empty here, so the count of 3 shows that SetState notifies even when
    // the state stays the same.
    n.SetState(CNum::kEmpty);
    EXPECT_EQ(n.changes, 3);
}

TEST(Num, AddAndSubEdgeCases) {
    struct Case {
        CNum6 a;
        CNum6 b;
        bool add;
        State expected;
    };
    // An empty operand counts as 0 and the result is valid, even for empty plus empty. -kMax plus
    // -1 still fits 64 bits, as INT64_MIN, yet must be refused. In the subtraction -5 - (-kMax +
    // 5) one operand lies near the limit, but the exact result is kMax - 10, which fits.
    const Case cases[] = {
        {Empty(), Raw(5000000), true, {CNum::kValid, 5000000}},
        {Empty(), Empty(), true, {CNum::kValid, 0}},
        {Invalid(), Raw(1), true, kInvalidState},
        {Raw(1), Invalid(), false, kInvalidState},
        {Raw(kMax), Raw(1), true, kInvalidState},
        {Raw(1), Raw(kMax), true, kInvalidState},
        {Raw(-kMax), Raw(-1), true, kInvalidState},  // would be the most negative value
        {Raw(-kMax), Raw(-2), true, kInvalidState},
        {Raw(kMax), Raw(-1), false, kInvalidState},
        {Raw(-kMax), Raw(1), false, kInvalidState},
        {Raw(-kMax), Raw(2), false, kInvalidState},
        {Raw(kMax), Raw(-kMax), true, {CNum::kValid, 0}},
        {Raw(-5), Raw(-kMax + 5), false, {CNum::kValid, kMax - 10}},
        {Raw(1250000), Raw(-2000000), true, {CNum::kValid, -750000}},
    };
    for (const Case& c : cases) {
        CNum6 r;
        if (c.add) {
            c.a.Add(c.b, r);
        } else {
            c.a.Sub(c.b, r);
        }
        EXPECT_EQ(Of(r), c.expected) << c.a.m_Value << (c.add ? " + " : " - ") << c.b.m_Value;
    }
}

TEST(Num, InPlaceArithmeticNotifies) {
    CountingNum2 n;
    n.m_Value = kMax;
    // Subtracting -1 from the largest value would give kMax + 1, so the amount turns invalid, with
    // a single notification.
    n -= Raw(-1);
    EXPECT_EQ(Of(n), kInvalidState);
    EXPECT_EQ(n.changes, 1);

    CountingNum2 m;
    m.SetStateQuiet(CNum::kEmpty);
    // An empty addend is reported with false and no notification. The next call adds 2,5 to the
    // empty amount, which counts as 0 and becomes valid.
    EXPECT_FALSE(m.AddNonEmpty(Empty()));
    EXPECT_EQ(m.changes, 0);
    EXPECT_TRUE(m.AddNonEmpty(Raw(2500000)));
    EXPECT_EQ(Of(m), (State{CNum::kValid, 2500000}));
    EXPECT_EQ(m.changes, 1);

    CountingNum2 p;
    p.m_Value = 3000000;
    // Both factors are in millionths, so the product is divided by 1000000 once: 3000000 * 1500000
    // / 1000000 = 4500000.
    p *= Raw<CNum2>(1500000);
    EXPECT_EQ(Of(p), (State{CNum::kValid, 4500000}));
    EXPECT_EQ(p.changes, 1);
}

TEST(Num, AddRaw) {
    CountingNum2 invalid;
    invalid.SetInvalidQuiet();
    // An invalid amount stays invalid whatever is added, and since nothing changes there is no
    // notification.
    invalid.AddRaw(5);
    EXPECT_EQ(Of(invalid), kInvalidState);
    EXPECT_EQ(invalid.changes, 0);

    CountingNum2 empty;
    empty.SetStateQuiet(CNum::kEmpty);
    empty.AddRaw(-20000);
    EXPECT_EQ(Of(empty), (State{CNum::kValid, -20000}));
    EXPECT_EQ(empty.changes, 1);

    CountingNum2 top;
    top.m_Value = kMax - 1;
    // kMax - 1 + 2 is one past the largest value.
    top.AddRaw(2);
    EXPECT_EQ(Of(top), kInvalidState);
    EXPECT_EQ(top.changes, 2);  // once for the invalidation, once at the end
}

TEST(Num, NegateAndNegateKeepEmpty) {
    CNum6 r;
    CNum::Negate(Raw(INT64_MIN), r);
    EXPECT_EQ(Of(r), kInvalidState);
    CNum::Negate(Invalid(), r);
    EXPECT_EQ(Of(r), kInvalidState);
    // The result object is still invalid from the call before, so this also shows that its old
    // state does not stick. Negate makes a valid 0 of an empty operand; NegateKeepEmpty below
    // keeps it empty.
    CNum::Negate(Empty(), r);
    EXPECT_EQ(Of(r), (State{CNum::kValid, 0}));
    CNum::NegateKeepEmpty(Empty(), r);
    EXPECT_EQ(Of(r), (State{CNum::kEmpty, 0}));
    CNum::NegateKeepEmpty(Raw(-kMax), r);
    EXPECT_EQ(Of(r), (State{CNum::kValid, kMax}));
}

TEST(Num, DivideEdgeCases) {
    struct Case {
        CNum6 a;
        CNum6 b;
        int decimals;  // of the result
        bool truncate;
        State expected;
    };
    // A zero or empty divisor gives an invalid result, while an empty dividend gives a valid 0.
    // Halves go away from zero, so 5 / 2 in whole units is 3, or 2 when truncated. 1 / 1500000 is
    // two thirds of a millionth and gives 0, not 1. The largest value divided by 1 would round up
    // to 9223372036855 units, which cannot be held, while truncating stops at 9223372036854.
    const Case cases[] = {
        {Raw(1000000), Raw(3000000), 2, false, {CNum::kValid, 330000}},
        {Raw(2000000), Raw(3000000), 2, false, {CNum::kValid, 670000}},
        {Raw(-2000000), Raw(3000000), 2, false, {CNum::kValid, -670000}},
        {Raw(2000000), Raw(-3000000), 2, true, {CNum::kValid, -660000}},
        {Raw(1), Raw(1500000), 6, false, {CNum::kValid, 0}},   // below one millionth
        {Raw(49996), Raw(10000000), 2, false, {CNum::kValid, 10000}},  // 0,0049996 -> 0,005000 -> 0,01
        // 4 191,79 / 10,987654 = 381,4999999...: 381,500000 to millionths,
        // then 382 in whole units (rounded once it would be 381).
        {Raw(4191790000), Raw(10987654), 0, false, {CNum::kValid, 382000000}},
        {Raw(5000000), Raw(0), 2, false, kInvalidState},
        {Raw(5000000), Empty(), 2, false, kInvalidState},
        {Empty(), Raw(5000000), 2, false, {CNum::kValid, 0}},
        {Raw(5000000), Raw(2000000), 0, false, {CNum::kValid, 3000000}},
        {Raw(5000000), Raw(2000000), 0, true, {CNum::kValid, 2000000}},
        // Two tiny negatives: the quotient is 1.
        {Raw(-1), Raw(-1), 6, false, {CNum::kValid, 1000000}},
        // The whole quotient limit.
        {Raw(kMax), Raw(1), 6, false, kInvalidState},
        {Raw(kMax), Raw(1000000), 6, false, {CNum::kValid, kMax}},
        {Raw(kMax), Raw(-1000000), 6, false, {CNum::kValid, -kMax}},
        // Both magnitudes above 922 337 203 685 477 580 millionths: exact.
        {Raw(kMax), Raw(kMax - 1), 6, false, {CNum::kValid, 1000000}},
        {Raw(kMax - 1), Raw(kMax), 6, false, {CNum::kValid, 1000000}},
        {Raw(kMax / 3), Raw(kMax), 6, false, {CNum::kValid, 333333}},
        // Rounding the quotient to whole units near the largest value.
        {Raw(kMax), Raw(1000000), 0, false, kInvalidState},
        {Raw(kMax), Raw(1000000), 0, true, {CNum::kValid, 9223372036854000000}},
        // An invalid operand makes the quotient invalid.
        {Invalid(), Raw(1000000), 2, false, kInvalidState},
        {Raw(1000000), Invalid(), 2, false, kInvalidState},
    };
    for (const Case& c : cases) {
        CNum0 r0;
        CNum2 r2;
        CNum6 r6;
        // The casts give the branches the common type CNum&, so r refers to one of the locals
        // itself and the checks below see what Divide wrote.
        CNum& r = c.decimals == 0 ? static_cast<CNum&>(r0) : c.decimals == 2 ? static_cast<CNum&>(r2) : r6;
        CNum::Divide(c.a, c.b, r, c.truncate);
        EXPECT_EQ(Of(r), c.expected) << c.a.m_Value << " / " << c.b.m_Value << " to " << c.decimals;
    }
}

TEST(Num, DivideNotifiesTheResultOnlyWhenItBecomesInvalid) {
    CountingNum2 r;
    CNum::Divide(Raw(1000000), Raw(0), r, false);
    EXPECT_EQ(r.changes, 1);
    CNum::Divide(Raw(1000000), Raw(3000000), r, false);
    EXPECT_EQ(r.changes, 1);
    // Unlike Divide, SetQuotient notifies for a valid result too: 1 / 4 gives 0,25 and the count
    // goes to 2.
    r.SetQuotient(Raw(1000000), Raw(4000000));
    EXPECT_EQ(Of(r), (State{CNum::kValid, 250000}));
    EXPECT_EQ(r.changes, 2);
}

TEST(Num, MulAndMulExact) {
    struct Case {
        CNum6 a;
        CNum6 b;
        int decimals;
        bool truncate;
        State expected;
    };
    // 1,5 * 1,5 is 2,25, which in one decimal rounds to 2,3 and truncates to 2,2. The square of
    // 3037000499,97591 is about 9,22e18 units, roughly a million times the largest amount, so the
    // overflow must be noticed before the product is scaled back.
    const Case cases[] = {
        {Raw(1500000), Raw(1500000), 0, false, {CNum::kValid, 2000000}},
        {Raw(1500000), Raw(1500000), 0, true, {CNum::kValid, 2000000}},
        {Raw(1500000), Raw(1500000), 1, false, {CNum::kValid, 2300000}},
        {Raw(1500000), Raw(1500000), 1, true, {CNum::kValid, 2200000}},
        {Raw(-1500000), Raw(1500000), 1, false, {CNum::kValid, -2300000}},
        {Raw(1), Raw(1), 6, false, {CNum::kValid, 0}},  // cut below one millionth
        {Raw(kMax), Raw(1000000), 6, false, {CNum::kValid, kMax}},
        {Raw(kMax), Raw(1000001), 6, false, kInvalidState},
        {Raw(kMax), Raw(-1000000), 6, false, {CNum::kValid, -kMax}},
        {Raw(3037000499'975910), Raw(3037000499'975910), 6, false, kInvalidState},
        {Empty(), Raw(5000000), 2, false, {CNum::kValid, 0}},
        {Invalid(), Raw(5000000), 2, false, kInvalidState},
        {Raw(5000000), Invalid(), 2, false, kInvalidState},
        // Rounding the product to whole units near the largest value.
        {Raw(kMax), Raw(1000000), 0, false, kInvalidState},
    };
    for (const Case& c : cases) {
        CNum0 r0;
        CNum1 r1;
        CNum2 r2;
        CNum6 r6;
        CNum& r = c.decimals == 0   ? static_cast<CNum&>(r0)
                  : c.decimals == 1 ? static_cast<CNum&>(r1)
                  : c.decimals == 2 ? static_cast<CNum&>(r2)
                                    : r6;
        CNum::Mul(c.a, c.b, r, c.truncate);
        EXPECT_EQ(Of(r), c.expected) << c.a.m_Value << " * " << c.b.m_Value << " to " << c.decimals;
    }

    // The decimals of the factors add up to no more than the four of the result, so nothing is
    // rounded: 3 * 1,2345 = 3,7035 and 1,25 * 0,5 = 0,625.
    CNum4 r;
    Raw<CNum0>(3000000).MulExact(Raw<CNum4>(1234500), r);
    EXPECT_EQ(Of(r), (State{CNum::kValid, 3703500}));
    Raw<CNum2>(1250000).MulExact(Raw<CNum2>(500000), r);
    EXPECT_EQ(Of(r), (State{CNum::kValid, 625000}));
    Invalid<CNum2>().MulExact(Raw<CNum2>(500000), r);
    EXPECT_EQ(Of(r), kInvalidState);
    // Dividing and multiplying by 1000000 cuts kMax to whole units, as fits a CNum0; twice that
    // passes the limit.
    Raw<CNum0>(kMax / 1000000 * 1000000).MulExact(Raw<CNum0>(2000000), r);
    EXPECT_EQ(Of(r), kInvalidState);
}

TEST(Num, RoundAndTruncate) {
    struct Case {
        int64_t value;
        int decimals;
        bool truncate;
        State expected;
    };
    // Negative decimals round to tens, hundreds and thousands: 15 to -1 gives 20. Six decimals or
    // more leave the value alone. The largest value to five decimals would end in ...775810, past
    // ...775807, so it turns invalid, while truncating gives ...775800.
    const Case cases[] = {
        {2500000, 0, false, {CNum::kValid, 3000000}},
        {-2500000, 0, false, {CNum::kValid, -3000000}},
        {1005000, 2, false, {CNum::kValid, 1010000}},
        {-1009000, 2, true, {CNum::kValid, -1000000}},
        {15000000, -1, false, {CNum::kValid, 20000000}},
        {1500000000, -5, false, {CNum::kValid, 2000000000}},  // -5 acts as -3
        {1499000000, -3, false, {CNum::kValid, 1000000000}},
        {1234567, 6, false, {CNum::kValid, 1234567}},
        {1234567, 9, true, {CNum::kValid, 1234567}},
        // Within half a step of the largest value: cannot be held.
        {kMax, 0, false, kInvalidState},
        {-kMax, 0, false, kInvalidState},
        {kMax, 0, true, {CNum::kValid, 9223372036854000000}},
        {kMax, 5, false, kInvalidState},
        {kMax, 5, true, {CNum::kValid, 9223372036854775800}},
    };
    for (const Case& c : cases) {
        CNum6 n = Raw(c.value);
        if (c.truncate) {
            n.Truncate(c.decimals);
        } else {
            n.Round(c.decimals);
        }
        EXPECT_EQ(Of(n), c.expected) << c.value << " to " << c.decimals;
    }
    // Rounding keeps an empty amount empty, whereas Add and Mul treat it as 0.
    CNum6 empty = Empty();
    empty.Round(0);
    EXPECT_EQ(Of(empty), (State{CNum::kEmpty, 0}));

    CountingNum2 n;
    n.m_Value = 2500000;
    n.RoundToUnits();
    EXPECT_EQ(Of(n), (State{CNum::kValid, 3000000}));
    EXPECT_EQ(n.changes, 1);
}

TEST(Num, SetRawSetDoubleAndCopyRounded) {
    CNum6 n;
    EXPECT_FALSE(n.SetRaw(INT64_MIN, false, 6));
    EXPECT_EQ(Of(n), kInvalidState);
    EXPECT_TRUE(n.SetRaw(1239000, true, 2));
    EXPECT_EQ(Of(n), (State{CNum::kValid, 1230000}));
    // The double nearest 1.005 lies just below it, so rounding it straight to two decimals would
    // give 1,00. The result must still be 1,01, as it is when the value goes through 1005000
    // millionths first.
    EXPECT_TRUE(n.SetDouble(false, 2, 1.005));
    EXPECT_EQ(n.m_Value, 1010000);
    // Half a millionth goes away from zero, here to -1.
    EXPECT_TRUE(n.SetDouble(false, 6, -0.0000005));
    EXPECT_EQ(n.m_Value, -1);
    EXPECT_FALSE(n.SetDouble(false, 2, 1e20));
    EXPECT_EQ(Of(n), kInvalidState);
    // The limit is about 9.22e12 units, so this is just outside it. NaN must be refused separately
    // in effect, since it compares false with every bound.
    EXPECT_FALSE(n.SetDouble(false, 2, -9.3e12));
    EXPECT_FALSE(n.SetDouble(false, 2, std::nan("")));

    n.CopyRounded(Raw(1234567), false, 2);
    EXPECT_EQ(Of(n), (State{CNum::kValid, 1230000}));
    n.CopyRounded(Empty(), false, 2);
    EXPECT_EQ(Of(n), (State{CNum::kEmpty, 0}));
    n.CopyRounded(Invalid(), true, 0);
    EXPECT_EQ(Of(n), kInvalidState);
}

TEST(Num, Queries) {
    // ToInt clamps to the range of int and cuts decimals towards zero, so -7,9 gives -7.
    EXPECT_EQ(Raw(3000000000'000000).ToInt(), INT_MAX);
    EXPECT_EQ(Raw(-3000000000'000000).ToInt(), INT_MIN);
    EXPECT_EQ(Raw(-7900000).ToInt(), -7);
    // -1 marks an invalid amount. Otherwise the digits of the whole part count, without the sign:
    // 0,999999 has none and -12345,678901 has 5.
    EXPECT_EQ(Invalid().GetIntDigits(), -1);
    EXPECT_EQ(Raw(999999).GetIntDigits(), 0);
    EXPECT_EQ(Raw(-12345678901).GetIntDigits(), 5);
    EXPECT_EQ(Raw(kMax).GetIntDigits(), 13);
    EXPECT_DOUBLE_EQ(Raw(-1500000).ToDouble(), -1.5);
    EXPECT_EQ(Raw(5).Compare(Raw(7)), -1);
    EXPECT_EQ(Raw(7).Compare(Raw(7)), 0);
    EXPECT_EQ(Raw(8).Compare(Invalid()), 1);  // states are not looked at
    EXPECT_EQ(MinInt(-3, 2), -3);
    EXPECT_EQ(CapToInt32Max(5000000000LL), INT_MAX);
    // Just the upper bound is applied; a value below the int range passes unchanged.
    EXPECT_EQ(CapToInt32Max(-5000000000LL), -5000000000LL);
}

// With an invalid operand even != is false, so !(a == b) does not imply a != b, and an invalid
// amount is not equal to itself. Code that must recognise one has to look at the state. An empty
// amount compares as 0, and amounts of different classes compare by value.
TEST(Num, ComparisonsAreFalseWithAnInvalidOperand) {
    const CNum6 five = Raw(5000000);
    const CNum6 bad = Invalid();
    EXPECT_FALSE(bad != five);
    EXPECT_FALSE(bad == five);
    EXPECT_FALSE(bad < five);
    EXPECT_FALSE(five >= bad);
    EXPECT_FALSE(bad == bad);
    EXPECT_TRUE(Empty() == CNum(0));
    EXPECT_TRUE(Empty<CNum2>() < Raw<CNum0>(1000000));
    EXPECT_TRUE(Raw<CNum2>(1000000) == Raw<CNum0>(1000000));
    EXPECT_TRUE(five > Raw(-1) && five >= five && five <= five && five != Raw(4));
}
