/*
 * Checks the date types against fixed tables, against std::chrono and against a clock the test
 * sets. A date is either set or not set, and a CPDateEx can also be empty, which counts as set. A
 * bad calendar day, a result outside the years 100 to 9999 or arithmetic on a missing date leaves
 * a date that is not set; number queries then answer -1 and a difference INT_MIN. Counting
 * subclasses override OnChange to check that a change, also a failed one, notifies once. Tests of
 * today need a FixedClock alive while they ask.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "foundation/FixedClock.h"
#include "foundation/values/Date.h"
#include "foundation/values/DateTestUtil.h"

namespace {

using namespace std::chrono;

// Counts the calls of the change hook.
class CountingDate : public CPDate {
public:
    using CPDate::CPDate;
    using CPDate::operator=;
    void OnChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

TEST(CPDate, TypeIdAndInitialState) {
    CPDate d;
    EXPECT_EQ(d.GetTypeId(), 6);
    EXPECT_FALSE(d.IsNull());
    EXPECT_FALSE(d.IsSet());
    CPDateEx e;
    EXPECT_EQ(e.GetTypeId(), 6);
    // A new CPDateEx is empty, and empty counts as set; a new CPDate is not set.
    EXPECT_TRUE(e.IsSet());
    EXPECT_TRUE(e.IsEmpty());
}

TEST(CPDate, SetDateValidatesCalendarAndRange) {
    struct Case {
        // range picks the accepted years: -1 takes 100 to 9999, 1 takes 1900 to 2078, and 0 goes
        // below 1900 as well. The INT_MIN and INT_MAX rows must be refused without wrapping into a
        // valid date.
        int y, m, d, range;
        bool ok;
    } cases[] = {
        {1900, 2, 29, -1, false},  // Gregorian century rule
        {2000, 2, 29, -1, true},   {1500, 2, 29, -1, true},  // Julian: every fourth year
        {1582, 2, 29, -1, false},  {1584, 2, 29, -1, true},
        {2023, 2, 29, -1, false},  {2024, 4, 31, -1, false}, {2024, 12, 31, -1, true},
        {99, 12, 31, -1, false},   {100, 1, 1, -1, true},    {9999, 12, 31, -1, true},
        {10000, 1, 1, -1, false},  {2024, 0, 1, -1, false},  {2024, 13, 1, -1, false},
        {2024, 1, 0, -1, false},   {2024, 1, 32, -1, false}, {2024, -1, 1, -1, false},
        {1899, 12, 31, 1, false},  {1900, 1, 1, 1, true},    {2078, 12, 31, 1, true},
        {2079, 1, 1, 1, false},    {1899, 12, 31, 0, true},  {1582, 10, 10, -1, true},
        {INT_MIN, 1, 1, -1, false}, {2024, INT_MAX, 1, -1, false}, {2024, 1, INT_MIN, -1, false},
    };
    for (const auto& c : cases) {
        CPDate d;
        EXPECT_EQ(d.SetDate(c.y, c.m, c.d, c.range), c.ok ? 1 : 0) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(d.IsSet(), c.ok);
        if (c.ok) {
            EXPECT_EQ(d.GetYear(), c.y);
            EXPECT_EQ(int(d.GetMonth()), c.m);
            EXPECT_EQ(int(d.GetDay()), c.d);
        }
    }
}

TEST(CPDate, DaysInMonthAndYear) {
    EXPECT_EQ(CPDate::GetDaysInMonth(2024, 2), 29);
    // The leap rule depends on the year: 1900 is Gregorian and divisible by 100 but not by 400, so
    // 28 days; 1500 is Julian and divisible by 4, so 29.
    EXPECT_EQ(CPDate::GetDaysInMonth(1900, 2), 28);
    EXPECT_EQ(CPDate::GetDaysInMonth(1500, 2), 29);
    EXPECT_EQ(CPDate::GetDaysInMonth(2024, 9), 30);
    EXPECT_EQ(CPDate::GetDaysInMonth(99, 1), -1);
    EXPECT_EQ(CPDate::GetDaysInMonth(2024, 0), -1);
    EXPECT_EQ(CPDate::GetDaysInMonth(2024, 13), -1);
    EXPECT_EQ(CPDate::GetDaysInYear(2000), 366);
    EXPECT_EQ(CPDate::GetDaysInYear(2100), 365);
    EXPECT_EQ(CPDate::GetDaysInYear(99), -1);
}

TEST(CPDate, GregorianReformSkipsTenDays) {
    const CPDate lastJulian(1582, 10, 4);
    const CPDate firstGregorian(1582, 10, 15);
    EXPECT_EQ(Ymd(lastJulian + 1), "1582-10-15");
    EXPECT_EQ(Ymd(firstGregorian - 1), "1582-10-04");
    EXPECT_EQ(firstGregorian - lastJulian, 1);
    EXPECT_EQ(lastJulian.GetDayCount(), 577737);
    EXPECT_EQ(firstGregorian.GetDayCount(), 577738);
    EXPECT_EQ(CPDate(1, 1, 1).GetDayCount(), -1);  // year 1 is outside the valid range
    // The days that never existed pass SetDate but count as ten days earlier.
    EXPECT_EQ(Ymd(CPDate(1582, 10, 10) + 0), "1582-09-30");
    // Whole Julian years before the reform.
    EXPECT_EQ(CPDate(1500, 3, 1) - CPDate(1500, 2, 28), 2);
    // 1582 has 365 days less the ten that were dropped, 355.
    EXPECT_EQ(CPDate(1583, 1, 1) - CPDate(1582, 1, 1), 355);
}

TEST(CPDate, DayArithmeticMatchesTheGregorianCalendar) {
    // From 1583 on the calendar is the Gregorian one; check a spread of
    // starting days and distances against an independent calendar.
    for (int y = 1583; y <= 9999; y += 97) {
        // Distances that meet the calendar's seams: 1461 days are four years with a leap day,
        // 36524 a century with 24 leap days, 146097 a full cycle of 400 years. From 28 February,
        // one day more is 29 February or 1 March.
        for (int n : {-400000, -36524, -366, -1, 0, 1, 59, 365, 1461, 146097}) {
            const sys_days start = Sys(y, 2, 28);
            const sys_days target = start + days{n};
            const year_month_day t(target);
            const CPDate got = CPDate(y, 2, 28) + n;
            // std::chrono applies the Gregorian rules to early years too, while CPDate turns
            // Julian before the reform, so targets before 1583 cannot be compared. Past 9999
            // CPDate has no valid date.
            if (int(t.year()) < 1583 || int(t.year()) > 9999) continue;
            ASSERT_TRUE(got.IsSet()) << y << " " << n;
            EXPECT_EQ(got, FromSys(target)) << y << " " << n;
            EXPECT_EQ(got - CPDate(y, 2, 28), n);
        }
    }
}

TEST(CPDate, DayArithmeticLeavesTheValidRangeAsNotSet) {
    CountingDate d(9999, 12, 31);
    d.changes = 0;
    const CPDate r = (d += 1);
    EXPECT_FALSE(d.IsSet());
    EXPECT_FALSE(r.IsSet());
    EXPECT_EQ(d.changes, 1);
    EXPECT_FALSE((CPDate(100, 1, 1) - 1).IsSet());
    EXPECT_EQ(Ymd(CPDate(100, 1, 2) - 1), "0100-01-01");
    EXPECT_FALSE((CPDate(2024, 1, 1) + INT_MAX).IsSet());
    // INT_MIN has no positive counterpart in int, so the subtraction cannot simply negate it and
    // add.
    EXPECT_FALSE((CPDate(2024, 1, 1) - INT_MIN).IsSet());
    EXPECT_FALSE((CPDate(2024, 1, 1) + INT_MIN).IsSet());
    // A date that is not set, or an empty one, stays not set.
    EXPECT_FALSE((CPDate() + 1).IsSet());
    CPDateEx empty;
    // The result loses the empty state: counting days from an empty date gives an invalid date,
    // not another empty one.
    empty += 1;
    EXPECT_FALSE(empty.IsSet());
    EXPECT_FALSE(empty.IsEmpty());
}

TEST(CPDate, DifferenceOfDates) {
    EXPECT_EQ(CPDate(2024, 3, 1) - CPDate(2024, 2, 1), 29);
    EXPECT_EQ(CPDate(2023, 3, 1) - CPDate(2024, 3, 1), -366);
    EXPECT_EQ(CPDate(9999, 12, 31) - CPDate(100, 1, 1), 3615901);
    // INT_MIN stands for no difference. It cannot clash with a real one, since the widest valid
    // span is the 3615901 days above. An empty date gives it too, although it answers IsSet with
    // true.
    EXPECT_EQ(CPDate() - CPDate(2024, 1, 1), INT_MIN);
    EXPECT_EQ(CPDate(2024, 1, 1) - CPDateEx(), INT_MIN);
}

TEST(CPDate, WeekdaysWeeksAndDayOfYear) {
    struct Case {
        int y, m, d;
        // weekday counts from Monday as 0, sundayFirst from Sunday as 0, and week is the ISO week,
        // which may belong to a neighbouring year: 2024-12-30 is in week 1 and 2021-01-03 in week
        // 53.
        int weekday, sundayFirst, week, dayOfYear;
    } cases[] = {
        {2024, 1, 1, 0, 1, 1, 1},      {2024, 12, 30, 0, 1, 1, 365}, {2021, 1, 3, 6, 0, 53, 3},
        {2012, 12, 31, 0, 1, 1, 366},  {2020, 12, 31, 3, 4, 53, 366}, {2015, 12, 31, 3, 4, 53, 365},
        {2016, 1, 1, 4, 5, 53, 1},     {2023, 1, 1, 6, 0, 52, 1},    {1984, 12, 31, 0, 1, 1, 366},
        {1956, 12, 30, 6, 0, 52, 365}, {2000, 2, 29, 1, 2, 9, 60},  {1582, 10, 15, 4, 5, 40, 278},
    };
    for (const auto& c : cases) {
        const CPDate d(c.y, c.m, c.d);
        EXPECT_EQ(d.GetWeekday(), c.weekday) << Ymd(d);
        EXPECT_EQ(d.GetWeekdaySundayFirst(), c.sundayFirst) << Ymd(d);
        EXPECT_EQ(d.GetWeekNumber(), c.week) << Ymd(d);
        // For 1582-10-15 the sum is 273 days to the end of September plus 15, less the ten dropped
        // days: 278.
        EXPECT_EQ(d.GetDayOfYear(), c.dayOfYear) << Ymd(d);
    }
    const CPDate notSet;
    EXPECT_EQ(notSet.GetWeekday(), -1);
    EXPECT_EQ(notSet.GetWeekdaySundayFirst(), -1);
    EXPECT_EQ(notSet.GetWeekNumber(), -1);
    EXPECT_EQ(notSet.GetDayOfYear(), -1);
    EXPECT_EQ(notSet.GetDayCount(), -1);
}

TEST(CPDate, WeekdayAndIsoWeekOfEveryDayFrom1900To2100) {
    const sys_days first = Sys(1900, 1, 1);
    const sys_days last = Sys(2100, 12, 31);
    for (sys_days s = first; s <= last; s += days{1}) {
        const CPDate d = FromSys(s);
        const weekday wd(s);
        // c_encoding gives Sunday as 0 and Monday as 1; adding 6 modulo 7 turns them into 6 and 0.
        const int mondayFirst = int((wd.c_encoding() + 6) % 7);
        ASSERT_EQ(d.GetWeekday(), mondayFirst) << Ymd(d);
        ASSERT_EQ(d.GetWeekdaySundayFirst(), int(wd.c_encoding())) << Ymd(d);
        // ISO 8601: the week's Thursday decides the year; weeks count from
        // the week that holds that year's first Thursday.
        const sys_days thursday = s + days{3 - mondayFirst};
        const year_month_day ty(thursday);
        const sys_days jan1 = sys_days(ty.year() / January / 1);
        // For Sunday 2021-01-03 the Thursday is 2020-12-31, 365 days after 1 January 2020; 365 / 7
        // is 52, plus 1 gives week 53.
        const int isoWeek = int((thursday - jan1).count() / 7) + 1;
        ASSERT_EQ(d.GetWeekNumber(), isoWeek) << Ymd(d);
    }
}

TEST(CPDate, JulianDayNumbers) {
    CPDate d(2000, 1, 1);
    EXPECT_EQ(d.GetDayNumber(), 2451545);
    EXPECT_EQ(CPDate(1970, 1, 1).GetDayNumber(), 2440588);
    CountingDate e;
    EXPECT_EQ(e.SetDayNumber(2451545), 1);
    EXPECT_EQ(Ymd(e), "2000-01-01");
    EXPECT_EQ(e.changes, 1);
    EXPECT_EQ(e.SetDayNumber(2460311), 1);
    EXPECT_EQ(Ymd(e), "2024-01-01");
    // Outside the valid years, and numbers at the ends of int.
    for (int jdn : {0, -1, 1000, INT_MAX, INT_MIN, 5373485}) {
        // 5373485 is one past the last valid day, tested below as 5373484. For a plain CPDate 0 is
        // a failure too; only CPDateEx takes it.
        EXPECT_EQ(e.SetDayNumber(jdn), 0) << jdn;
        EXPECT_FALSE(e.IsSet());
    }
    EXPECT_EQ(e.SetDayNumber(5373484), 1);  // 9999-12-31
    EXPECT_EQ(Ymd(e), "9999-12-31");
    EXPECT_EQ(CPDate().GetDayNumber(), -1);
    // Round trip over a wide spread.
    for (int jdn = 1758000; jdn < 5373484; jdn += 7919) {
        CPDate r;
        ASSERT_EQ(r.SetDayNumber(jdn), 1);
        ASSERT_EQ(r.GetDayNumber(), jdn);
    }
    // The empty CPDateEx is day number 0, both ways.
    CPDateEx ex(CPDate(2024, 1, 1));
    EXPECT_EQ(ex.SetDayNumber(0), 1);
    EXPECT_TRUE(ex.IsEmpty());
    EXPECT_EQ(ex.GetDayNumber(), 0);
    ex.SetText("not a date");
    EXPECT_EQ(ex.GetDayNumber(), -1);
}

TEST(CPDate, AddMonthsClampsToTheMonthEnd) {
    struct Case {
        // Direction 1 counts forward, and the other values used here, 0, 2 and -5, count back. A
        // count of 0 gives a date that is not set, while -3 with direction 1 goes three months
        // back.
        int y, m, d, direction, count;
        const char* expected;  // nullptr: not set
    } cases[] = {
        {2024, 1, 31, 1, 1, "2024-02-29"},  {2023, 1, 31, 1, 1, "2023-02-28"},
        {2024, 1, 15, 2, 13, "2022-12-15"}, {2024, 5, 31, 0, 1, "2024-04-30"},
        {2024, 1, 15, 1, 0, nullptr},       {2024, 12, 15, 1, 1, "2025-01-15"},
        {2024, 1, 15, 1, 24, "2026-01-15"}, {2024, 1, 15, 2, 12, "2023-01-15"},
        {2024, 1, 15, 2, 1, "2023-12-15"},  {2024, 3, 31, -5, 1, "2024-02-29"},
        {9999, 12, 1, 1, 1, nullptr},       {100, 1, 1, 2, 1, nullptr},
        {2024, 1, 15, 1, INT_MAX, nullptr}, {2024, 1, 15, 2, INT_MAX, nullptr},
        {2024, 1, 15, 1, INT_MIN, nullptr}, {2024, 1, 15, 2, INT_MIN, nullptr},
        {2024, 6, 15, 1, -3, "2024-03-15"},
    };
    for (const auto& c : cases) {
        // The day is kept unless the target month is too short: 31 March 2024 less one month is 29
        // February.
        const CPDate r = CPDate(c.y, c.m, c.d).AddMonths(c.direction, c.count);
        if (c.expected) {
            EXPECT_EQ(Ymd(r), c.expected) << c.y << "-" << c.m << "-" << c.d << " " << c.count;
        } else {
            EXPECT_FALSE(r.IsSet()) << c.y << "-" << c.m << "-" << c.d << " " << c.count;
        }
    }
    EXPECT_FALSE(CPDate().AddMonths(1, 1).IsSet());
}

TEST(CPDate, PeriodEndsAndClampedDates) {
    // A period ends the day before the next one starts: twelve months on is 2025-01-01, less one
    // day 2024-12-31. Backwards the day is added instead, so 2024-12-31 goes to 2023-12-31 and
    // then to 2024-01-01.
    EXPECT_EQ(Ymd(CPDate(2024, 1, 1).GetPeriodEnd(1, 12)), "2024-12-31");
    EXPECT_EQ(Ymd(CPDate(2024, 5, 1).GetPeriodEnd(1, 18)), "2025-10-31");
    EXPECT_EQ(Ymd(CPDate(2024, 12, 31).GetPeriodEnd(0, 12)), "2024-01-01");
    // 29 February does not exist in 2025, so the date is first held at 28 February and then moved
    // back one day.
    EXPECT_EQ(Ymd(CPDate(2024, 2, 29).GetPeriodEndYears(1, 1)), "2025-02-27");
    EXPECT_EQ(Ymd(CPDate(2024, 6, 30).GetPeriodEndYears(2, 2)), "2022-07-01");
    EXPECT_FALSE(CPDate(2024, 1, 1).GetPeriodEnd(1, 0).IsSet());
    EXPECT_FALSE(CPDate(2024, 1, 1).GetPeriodEndYears(1, INT_MAX).IsSet());

    // A day up to 31 is cut to the length of the month; a day of 0 or 32, or a month or year out
    // of range, is refused.
    EXPECT_EQ(Ymd(CPDate::MakeClampedDate(2023, 2, 31)), "2023-02-28");
    EXPECT_EQ(Ymd(CPDate::MakeClampedDate(2024, 2, 30)), "2024-02-29");
    EXPECT_EQ(Ymd(CPDate::MakeClampedDate(2024, 4, 31)), "2024-04-30");
    EXPECT_FALSE(CPDate::MakeClampedDate(2024, 13, 1).IsSet());
    EXPECT_FALSE(CPDate::MakeClampedDate(2024, 1, 32).IsSet());
    EXPECT_FALSE(CPDate::MakeClampedDate(2024, 1, 0).IsSet());
    EXPECT_FALSE(CPDate::MakeClampedDate(99, 1, 1).IsSet());
}

TEST(CPDate, WeekStart) {
    // Arguments are week, then year. The Monday of week 1 can fall in the year before, and in 2021
    // it falls on 4 January because the first three days belong to week 53 of 2020.
    EXPECT_EQ(Ymd(CPDate::GetWeekStart(1, 2025)), "2024-12-30");
    EXPECT_EQ(Ymd(CPDate::GetWeekStart(1, 2021)), "2021-01-04");
    EXPECT_EQ(Ymd(CPDate::GetWeekStart(53, 2020)), "2020-12-28");
    EXPECT_EQ(Ymd(CPDate::GetWeekStart(10, 2024)), "2024-03-04");
    EXPECT_FALSE(CPDate::GetWeekStart(53, 2021).IsSet());
    EXPECT_FALSE(CPDate::GetWeekStart(54, 2020).IsSet());
    EXPECT_FALSE(CPDate::GetWeekStart(0, 2024).IsSet());
    EXPECT_FALSE(CPDate::GetWeekStart(INT_MAX, 2024).IsSet());
    EXPECT_FALSE(CPDate::GetWeekStart(1, 99).IsSet());
    for (int year = 1990; year <= 2030; ++year) {
        for (int week = 1; week <= 53; ++week) {
            const CPDate monday = CPDate::GetWeekStart(week, year);
            if (!monday.IsSet()) {
                // Only years without a week 53 may leave a gap; weeks 1 to 52 must all exist.
                EXPECT_EQ(week, 53);
                continue;
            }
            EXPECT_EQ(monday.GetWeekday(), 0);
            EXPECT_EQ(monday.GetWeekNumber(), week);
        }
    }
}

TEST(CPDate, ComparisonsAndTheEmptyDate) {
    const CPDate a(2024, 1, 15), b(2024, 1, 16), notSet;
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a <= CPDate(2024, 1, 15));
    EXPECT_TRUE(a >= CPDate(2024, 1, 15));
    EXPECT_FALSE(a < CPDate(2024, 1, 15));
    EXPECT_TRUE(CPDate(2023, 12, 31) < a);
    EXPECT_TRUE(CPDate(2024, 1, 31) < CPDate(2024, 2, 1));
    // Nothing compares with a date that is not set; two such dates are unequal.
    EXPECT_FALSE(notSet < a);
    EXPECT_FALSE(a < notSet);
    EXPECT_FALSE(notSet <= a);
    EXPECT_FALSE(a >= notSet);
    EXPECT_FALSE(a > notSet);
    // A comparison with CPDate() can never find a date that is not set; that takes IsSet. For the
    // same reason a false < does not mean that >= holds.
    EXPECT_FALSE(notSet == CPDate());
    EXPECT_TRUE(notSet != CPDate());
    // Two empty dates are equal; an empty one sorts first.
    const CPDateEx e1, e2;
    const CPDateEx ea(a);
    EXPECT_TRUE(e1 == e2);
    EXPECT_TRUE(e1 < ea);
    EXPECT_FALSE(ea < e1);
    EXPECT_TRUE(e1 <= e2);
    EXPECT_FALSE(e1 < e2);
    EXPECT_TRUE(ea > e1);
    EXPECT_FALSE(e1 == ea);
    // The empty value answers IsSet through its own class, whatever the other
    // operand is.
    EXPECT_TRUE(e1 < a);
    EXPECT_FALSE(a < e1);
    EXPECT_FALSE(e1 < notSet);
}

TEST(CPDate, CopyingAndTheChangeHook) {
    CountingDate d;
    d.SetDate(2024, 1, 15);
    d.SetDate(2024, 2, 30);
    EXPECT_EQ(d.changes, 2);
    EXPECT_FALSE(d.IsSet());
    // The fields of a date that is not set are not copied.
    CountingDate target(2020, 5, 5);
    target.changes = 0;
    target = CPDate(2024, 3, 1);
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(Ymd(target), "2024-03-01");
    target = CPDate();
    EXPECT_FALSE(target.IsSet());
    EXPECT_EQ(target.GetYear(), 2024);  // fields kept while not set
    // An empty CPDateEx copied into a CPDate gives a date that is not set.
    const CPDateEx empty;
    // A plain CPDate has no empty state to copy into, so empty becomes not set.
    const CPDate fromEmpty(empty);
    EXPECT_FALSE(fromEmpty.IsSet());
    // The extra parentheses keep this from being read as a function declaration.
    CPDateEx fromPlain((CPDate()));
    EXPECT_FALSE(fromPlain.IsSet());
    EXPECT_FALSE(fromPlain.IsEmpty());
    // CPDateEx copies keep both flags.
    CountingDateEx ex;
    ex = empty;
    EXPECT_TRUE(ex.IsEmpty());
    EXPECT_EQ(ex.changes, 1);
    ex = CPDate(2024, 1, 15);
    EXPECT_EQ(ex.changes, 2);
    EXPECT_FALSE(ex.IsEmpty());
    const CPDateEx copy(ex);
    EXPECT_EQ(Ymd(copy), "2024-01-15");
    ex.SetEmpty();
    EXPECT_EQ(ex.changes, 3);
    ex.CopyFrom(CPDateEx(CPDate(2025, 2, 2)));
    EXPECT_EQ(Ymd(ex), "2025-02-02");
    EXPECT_EQ(ex.changes, 4);
}

TEST(CPDate, SqlRange) {
    EXPECT_TRUE(CPDate(1900, 1, 1).IsInSqlRange());
    EXPECT_TRUE(CPDate(2078, 12, 31).IsInSqlRange());
    EXPECT_FALSE(CPDate(1899, 12, 31).IsInSqlRange());
    EXPECT_FALSE(CPDate(2079, 1, 1).IsInSqlRange());
    EXPECT_FALSE(CPDate().IsInSqlRange());
    EXPECT_FALSE(CPDateEx().IsInSqlRange());
    // The check leaves every later check at the full range.
    CPDate d;
    EXPECT_EQ(d.SetDate(2100, 1, 1), 1);
}

TEST(CPDate, TodayComesFromTheProgramClock) {
    {
        FixedClock clock(2024, 6, 15);
        const CPDate today(CPDate::kToday);
        EXPECT_EQ(Ymd(today), "2024-06-15");
        EXPECT_EQ(CPDate::GetCurrentYear(), 2024);
        EXPECT_EQ(CPDate::GetTodayMonth(), 6);
        EXPECT_EQ(CPDate::GetTodayDay(), 15);
        // The century is the year divided by 100, 2024 giving 20, not the ordinal twenty-first.
        EXPECT_EQ(CPDate::GetCurrentCentury(), 20);
        EXPECT_EQ(CPDate::GetTodayWeekday(), 5);
        EXPECT_EQ(CPDate::GetTodayWeekdaySundayFirst(), 6);
        EXPECT_EQ(CPDate::GetTodayDayOfYear(), 167);
    }
    // Any year of the valid range is today's year, also after 2035 and
    // before 1970.
    for (int year : {1950, 2036, 2100, 9999}) {
        FixedClock clock(year, 3, 1);
        CountingDate d;
        EXPECT_EQ(d.SetToday(), 1) << year;
        EXPECT_EQ(d.GetYear(), year);
        EXPECT_EQ(d.changes, 1);
        EXPECT_EQ(CPDate::GetCurrentYear(), year);
    }
    // A clock that shows no valid date gives 1969-12-31, not set.
    for (const ClockTime broken : {ClockTime{10000, 1, 1}, ClockTime{0, 0, 0}, ClockTime{2024, 2, 30}}) {
        FixedClock clock(broken);
        // Starts from a valid date, so that a SetToday that changed nothing would be noticed.
        CountingDate d(2024, 1, 1);
        d.changes = 0;
        EXPECT_EQ(d.SetToday(), 0);
        EXPECT_FALSE(d.IsSet());
        EXPECT_EQ(d.changes, 1);
        EXPECT_EQ(CPDate::GetCurrentYear(), 1969);
        EXPECT_EQ(CPDate::GetTodayMonth(), 12);
        EXPECT_EQ(CPDate::GetTodayDay(), 31);
        // Year, month and day are answered above although the date is not set; the weekday is not.
        EXPECT_EQ(CPDate::GetTodayWeekday(), -1);
    }
}
