/*
 * Checks the decimal amount classes CNum0 to CNum6 and their E variants, which start out empty:
 * construction, assignment, arithmetic, percentages and rounding. Whatever its number of decimals,
 * an amount stores a 64-bit count of millionths in m_Value, so 1.25 is 1250000, with a valid,
 * empty or invalid state in m_State. Arithmetic takes empty as 0 and passes invalid on, while
 * rounding and Assign keep the empty state. Static assertions pin the result classes at compile
 * time, and the counting classes record calls to OnChange.
 */
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

#include "foundation/format/StrUtil.h"

#include "foundation/values/NumTestUtil.h"

namespace {

// A 0-decimals empty-by-default amount that counts its notifications.
class CountingNum0E : public CNum0E {
public:
    using CNum0E::operator=;
    // Counts calls, so a test can tell a missing notification from a doubled one.
    void OnChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

TEST(NumClasses, DefaultsAndConstructionFromDoubles) {
    EXPECT_EQ(CNum2E().m_State, CNum::kEmpty);
    EXPECT_EQ(CNum0E().m_State, CNum::kEmpty);
    EXPECT_EQ(CNum6E().m_State, CNum::kEmpty);
    EXPECT_EQ(CNum2().m_State, CNum::kValid);
    // The double nearest to 1.005 lies slightly below it, yet the result must be 1.01; cutting the
    // binary value directly at two decimals would give 1.00.
    EXPECT_EQ(CNum2(1.005).m_Value, 1010000);
    EXPECT_EQ(CNum2(-1.005).m_Value, -1010000);
    EXPECT_EQ(CNum0(2.5).m_Value, 3000000);
    EXPECT_EQ(CNum0(-7).m_Value, -7000000);
    EXPECT_EQ(CNum6(0.0000015).m_Value, 2);
    // 1e19 units don't fit a 64-bit count of millionths, so the amount becomes invalid instead of
    // wrapping.
    EXPECT_EQ(CNum2(1e19).m_State, CNum::kInvalid);
    EXPECT_EQ(CNum2E(2.675).m_State, CNum::kValid);
    // Copying keeps value and state.
    const CNum2E e;
    const CNum2E copy(e);
    EXPECT_EQ(copy.m_State, CNum::kEmpty);
}

TEST(NumClasses, AssignmentsFromDoubles) {
    CNum2 two;
    // Assigning a double to a CNum2 cuts toward zero, whereas its constructor and the assignments
    // of CNum4, CNum6 and CNum0E below round. So CNum2(1.239) and two = 1.239 are not
    // interchangeable.
    two = 1.239;
    EXPECT_EQ(two.m_Value, 1230000);  // truncated
    two = -1.239;
    EXPECT_EQ(two.m_Value, -1230000);
    CNum4 four;
    four = 1.23456;
    EXPECT_EQ(four.m_Value, 1234600);  // rounded
    CNum6 six;
    six = 0.1234567;
    EXPECT_EQ(six.m_Value, 123457);
    CountingNum0E whole;
    whole = 2.5;
    EXPECT_EQ(whole.m_Value, 3000000);
    whole = 1e300;
    EXPECT_EQ(whole.m_State, CNum::kInvalid);
    // An assignment that overflows notifies as well, so listeners learn of the invalid state.
    EXPECT_EQ(whole.changes, 2);

    CountingNum2 n;
    n = 4.5;
    n = CNum2(1.0);
    EXPECT_EQ(n.changes, 2);
}

TEST(NumClasses, AssignRoundsAndAssignTruncatedTruncates) {
    CNum2 two;
    two.Assign(Raw<CNum6>(1234567));
    EXPECT_EQ(two.m_Value, 1230000);
    CNum0 whole;
    whole.Assign(Raw<CNum6>(1234567));
    EXPECT_EQ(whole.m_Value, 1000000);
    two.Assign(Empty());
    EXPECT_EQ(two.m_State, CNum::kEmpty);
    two.AssignTruncated(Raw<CNum6>(1239000));
    EXPECT_EQ(two.m_Value, 1230000);
    // Truncation goes toward zero, not down: -1.239 becomes -1.23, not -1.24.
    two.AssignTruncated(Raw<CNum6>(-1239000));
    EXPECT_EQ(two.m_Value, -1230000);
    whole.Assign(Invalid());
    EXPECT_EQ(whole.m_State, CNum::kInvalid);
}

TEST(NumClasses, SumsAndDifferencesTakeTheFinerClass) {
    const auto sum = CNum0(1) + CNum2(0.25);
    // The const comes from the variable, not from the operator.
    static_assert(std::is_same_v<decltype(sum), const CNum2>);
    EXPECT_EQ(sum.m_Value, 1250000);
    const auto difference = CNum6(0.000001) - CNum0(1);
    static_assert(std::is_same_v<decltype(difference), const CNum6>);
    EXPECT_EQ(difference.m_Value, -999999);
    // The sum of two E amounts is a plain CNum2, and two empty ones add up to a valid 0; the empty
    // state is lost in a sum.
    static_assert(std::is_same_v<decltype(CNum2E() + CNum0E()), CNum2>);
    EXPECT_EQ((CNum2E() + CNum0E()).m_State, CNum::kValid);
    EXPECT_EQ((Invalid<CNum0>() - CNum3(1.0)).m_State, CNum::kInvalid);
}

TEST(NumClasses, ProductsAreExactInTheClassOfTheSummedDecimals) {
    // The decimals of the factors add up, 2 + 2 = 4, so nothing needs rounding: 1.25 * 0.5 = 0.625
    // fits a CNum4.
    const auto p = CNum2(1.25) * CNum2(0.5);
    static_assert(std::is_same_v<decltype(p), const CNum4>);
    EXPECT_EQ(p.m_Value, 625000);
    const auto q = CNum0(3) * CNum4(1.2345);
    static_assert(std::is_same_v<decltype(q), const CNum4>);
    EXPECT_EQ(q.m_Value, 3703500);
    const auto r = CNum3(0.001) * CNum3(0.001);
    static_assert(std::is_same_v<decltype(r), const CNum6>);
    EXPECT_EQ(r.m_Value, 1);
}

TEST(NumClasses, NegationKeepsTheClass) {
    const auto n = -CNum2E();
    static_assert(std::is_same_v<decltype(n), const CNum2>);
    // The minus sign turns empty into a valid 0; NegateKeepEmpty2 and NegateKeepEmpty0 are for
    // amounts where empty has to survive.
    EXPECT_EQ(n.m_State, CNum::kValid);
    EXPECT_EQ(n.m_Value, 0);
    EXPECT_EQ(NegateKeepEmpty2(CNum2E()).m_State, CNum::kEmpty);
    EXPECT_EQ(NegateKeepEmpty0(CNum0(5)).m_Value, -5000000);
    // The smallest count has no positive counterpart in 64 bits, so negating it gives an invalid
    // amount.
    EXPECT_EQ((-Raw<CNum6>(INT64_MIN)).m_State, CNum::kInvalid);
}

TEST(NumClasses, MultiplyDividePercent) {
    struct Case {
        CNum result;
        int64_t expected;
        int state;
    };
    // The digit in each name is the number of decimals of the result, with halves rounded away
    // from zero: Multiply2 of 1.25 and 1.25 is 1.5625, so 1.56, and Divide0 of 5 and 2 is 2.5, so
    // 3. PercentOf turns a per cent into a factor: 12.5 becomes 0.125, so 0.13 with two decimals.
    // Division by zero gives invalid with the count 0.
    const Case cases[] = {
        {Multiply0(CNum6(1.5), CNum6(1.5)), 2000000, CNum::kValid},
        {Multiply2(CNum2(1.25), CNum2(1.25)), 1560000, CNum::kValid},
        {Divide2(CNum0(10), CNum0(3)), 3330000, CNum::kValid},
        {Divide0(CNum0(5), CNum0(2)), 3000000, CNum::kValid},
        {Divide2(CNum0(1), CNum0(0)), 0, CNum::kInvalid},
        {Divide6(CNum0(1), CNum0(7)), 142857, CNum::kValid},
        {PercentOf4(CNum0(25)), 250000, CNum::kValid},
        {PercentOf2(CNum2(12.5)), 130000, CNum::kValid},
        {PercentOf6(CNum2(0.01)), 100, CNum::kValid},
        {Multiply4(Invalid(), CNum2(1.0)), 0, CNum::kInvalid},
        {PercentOf2(Invalid()), 0, CNum::kInvalid},
        {Divide2(Invalid(), CNum2(1.0)), 0, CNum::kInvalid},
        {Multiply2(CNum2E(), CNum2(3.0)), 0, CNum::kValid},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].result.m_State, cases[i].state) << i;
        EXPECT_EQ(cases[i].result.m_Value, cases[i].expected) << i;
    }
    // Asked of the returned object itself, since the table above keeps its results as CNum.
    EXPECT_EQ(Multiply0(CNum6(1.5), CNum6(1.5)).GetDecimals(), 0);
    EXPECT_EQ(Divide5(CNum0(1), CNum0(3)).GetTypeId(), 13);
    EXPECT_EQ(Multiply1(CNum2(1.25), CNum2(1.0)).m_Value, 1300000);
    EXPECT_EQ(Multiply3(CNum6(1.0005), CNum6(1.0)).m_Value, 1001000);
    EXPECT_EQ(Multiply6(CNum6(0.000001), CNum6(0.5)).m_Value, 0);  // cut below one millionth
}

// A per cent of an amount is worked out exactly before the one rounding to
// whole units: 1 × 49,99995 % is 0,4999995, which rounds to 0 (rounding at
// the sixth decimal first would give 1).
TEST(NumClasses, PercentShareIsExactBeforeItsOneRounding) {
    struct Case {
        const char* name;
        CNum amount;
        CNum percent;
        int state;
        int64_t expected;
    };
    // Raw takes millionths, so 33333333 is 33.333333 per cent; of 3 that is 0.99999999, which
    // rounds to 1. Doubling the largest amount must end up invalid rather than wrap.
    const Case cases[] = {
        {"sixty per cent", CNum0(1000000), CNum6(60.0), CNum::kValid, 600000000000},
        {"a negative amount", CNum0(-1000000), CNum6(60.0), CNum::kValid, -600000000000},
        {"six decimals of a per cent", CNum0(3), Raw<CNum6>(33333333), CNum::kValid, 1000000},
        {"just below a half", CNum0(1), Raw<CNum6>(49999950), CNum::kValid, 0},
        {"a half rounds up", CNum0(1), CNum6(50.0), CNum::kValid, 1000000},
        {"a negative half rounds down", CNum0(-1), CNum6(50.0), CNum::kValid, -1000000},
        {"an empty amount counts as 0", Empty<CNum0>(), CNum6(60.0), CNum::kValid, 0},
        {"an empty per cent counts as 0", CNum0(7), Empty<CNum6>(), CNum::kValid, 0},
        {"an invalid amount", Invalid<CNum0>(), CNum6(60.0), CNum::kInvalid, 0},
        {"an invalid per cent", CNum0(7), Invalid<CNum6>(), CNum::kInvalid, 0},
        {"beyond the range", Raw<CNum6>(INT64_MAX), CNum6(200.0), CNum::kInvalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CNum0 r = PercentShare0(c.amount, c.percent);
        EXPECT_EQ(r.m_State, c.state);
        EXPECT_EQ(r.m_Value, c.expected);
    }
}

TEST(NumClasses, AddIfNotEmptySkipsOnlyTheEmptyAmount) {
    CNum0E sum;
    // The result tells whether the amount was added. An empty amount leaves the sum empty, while
    // an actual 0 makes it a valid 0, so a total of nothing stays apart from a total of zero.
    EXPECT_FALSE(sum.AddIfNotEmpty(CNum0E()));
    EXPECT_TRUE(sum.IsEmptyState());
    EXPECT_TRUE(sum.AddIfNotEmpty(CNum0(0)));
    EXPECT_EQ(sum.m_State, CNum::kValid);
    EXPECT_TRUE(sum.AddIfNotEmpty(CNum0(5)));
    EXPECT_EQ(sum.m_Value, 5000000);
    // An invalid amount is not skipped: it counts as added and makes the sum invalid.
    EXPECT_TRUE(sum.AddIfNotEmpty(Invalid<CNum0>()));
    EXPECT_TRUE(sum.IsInvalid());
}

TEST(NumClasses, RoundingFamilies) {
    EXPECT_EQ(Round0(Invalid()).m_State, CNum::kInvalid);
    EXPECT_EQ(Round2(Empty()).m_State, CNum::kEmpty);
    EXPECT_EQ(Round2(CNum6(1.005)).m_Value, 1010000);
    // CNum6 first rounds 0.0000051 to 5 millionths, and Round5 then takes that half up to 10.
    EXPECT_EQ(Round5(CNum6(0.0000051)).m_Value, 10);
    EXPECT_EQ(Truncate1(CNum6(-1.99)).m_Value, -1900000);
    EXPECT_EQ(Truncate4(CNum6(1.23459)).m_Value, 1234500);
    // Tens, hundreds and thousands follow the same rules as the decimals: Round takes a half away
    // from zero, so 1500 gives 2000 and -150 gives -200, and Truncate cuts toward zero, so -19
    // gives -10.
    EXPECT_EQ(RoundThousands(CNum0(1500)).m_Value, 2000000000);
    EXPECT_EQ(RoundThousands(CNum0(-1499)).m_Value, -1000000000);
    EXPECT_EQ(TruncateHundreds(CNum0(199)).m_Value, 100000000);
    EXPECT_EQ(RoundTens(CNum0(15)).m_Value, 20000000);
    EXPECT_EQ(RoundHundreds(CNum0(-150)).m_Value, -200000000);
    EXPECT_EQ(TruncateTens(CNum0(-19)).m_Value, -10000000);
    EXPECT_EQ(TruncateThousands(CNum0(2999)).m_Value, 2000000000);
    EXPECT_EQ(Truncate0(CNum2(-2.99)).m_Value, -2000000);
    EXPECT_EQ(Round3(CNum6(0.0015)).m_Value, 2000);
    EXPECT_EQ(Truncate2(CNum6(0.019)).m_Value, 10000);
    EXPECT_EQ(Truncate3(CNum6(0.0019)).m_Value, 1000);
    EXPECT_EQ(Truncate5(CNum6(0.000019)).m_Value, 10);
    EXPECT_EQ(Round1(CNum6(0.05)).m_Value, 100000);
    EXPECT_EQ(Round4(CNum6(0.00005)).m_Value, 100);
    // Rounding to tens leaves no decimals, so the result is a CNum0 even for a CNum2 argument.
    static_assert(std::is_same_v<decltype(RoundTens(CNum2())), CNum0>);
}

TEST(NumClasses, CopyAssignmentNotifiesCopyConstructionDoesNot) {
    CountingNum2 target;
    target = Raw<CNum2>(10000);
    EXPECT_EQ(target.changes, 1);
    const CountingNum2 copy(target);
    EXPECT_EQ(copy.changes, 1);  // the counter is copied, no new notification
    EXPECT_EQ(copy.m_Value, 10000);
}

// Whole units from a floating-point value: millionths first (half away from
// zero), then cut toward zero; the 64-bit limit exactly at its edge.
TEST(NumClasses, SetTruncatedRoundsToMillionthsThenCuts) {
    struct Case {
        double x;
        int64_t millionths;
    };
    // The two steps show near a whole number: -0.9999996 becomes -1000000 millionths and stays -1,
    // while -0.9999994 becomes -999999 and is cut to 0.
    const Case cases[] = {
        {1234.99, 1234000000},   {-1234.99, -1234000000}, {-0.9999996, -1000000}, {-0.9999994, 0},
        {0.9999996, 1000000},    {2.5, 2000000},          {-2.5, -2000000},
        {0.0, 0},                {-0.0, 0},               {1e12, 1000000000000000000LL},
    };
    for (const Case& c : cases) {
        CountingNum0E n;
        n.SetTruncated(c.x);
        EXPECT_EQ(n.m_State, CNum::kValid) << c.x;
        EXPECT_EQ(n.m_Value, c.millionths) << c.x;
        EXPECT_EQ(n.changes, 1) << c.x;
    }
}

TEST(NumClasses, SetTruncatedOverflowIsInvalidAndCounted) {
    // 9.2233720368547e12 units is 2^63 millionths, one past the largest
    // count; the smallest count itself counts as overflow as well. The
    // a value just below the limit still fits.
    const double tooLarge[] = {9223372036854.775808, -9223372036854.775808, 1e300, -1e300,
                               std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    for (double x : tooLarge) {
        CountingNum0E n;
        // Starts from a valid 5, so a failed call that left the old amount or state in place would
        // show.
        n.m_Value = 5000000;
        n.m_State = CNum::kValid;
        // Only the difference is checked, because the error count is shared and other tests may
        // have raised it already.
        const int before = GetFormatErrorCount();
        n.SetTruncated(x);
        EXPECT_EQ(n.m_State, CNum::kInvalid) << x;
        EXPECT_EQ(n.m_Value, 0) << x;
        EXPECT_EQ(GetFormatErrorCount(), before + 1) << x;
        EXPECT_EQ(n.Format(CNum::kStyleGrouped, ',', ' '), "#");
    }
    CountingNum0E fits;
    const int before = GetFormatErrorCount();
    // The fraction is cut, leaving 9223372036853 units, and no error is counted this close to the
    // limit.
    fits.SetTruncated(9223372036853.5);
    EXPECT_EQ(fits.m_State, CNum::kValid);
    EXPECT_EQ(fits.m_Value, 9223372036853000000LL);
    EXPECT_EQ(GetFormatErrorCount(), before);
}
