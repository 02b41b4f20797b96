/*
 * Checks CPDate's Easter, holiday dates, holiday flag and business-day flag against a calendar
 * worked out here with std::chrono. EasterOf gives Easter, OnOrAfter the holidays tied to a
 * Saturday, and PublicHolidays joins both with the fixed dates into one year's set. The sweeps
 * from 1900 to 2100 compare the program with these helpers, so a rule changed in CPDate has to
 * change here too. The later tests pin single dates and the limits of the years that have an
 * Easter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "foundation/values/Date.h"
#include "foundation/values/DateTestUtil.h"

namespace {

using namespace std::chrono;

// Gregorian Easter by the Meeus/Jones/Butcher method, written apart from the
// one in the program.
sys_days EasterOf(int y) {
    // For 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 4, i = 6, k = 0, l = 5, m
    // = 0. Then h + l - 7 * m + 114 is 123, which gives month 3 and day 31.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    // The 32 keeps the dividend from going below zero, since h is at most 29 and k at most 3; %
    // would otherwise give a negative l.
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return Sys(y, month, day);
}

// The first day on or after start that falls on the weekday.
sys_days OnOrAfter(sys_days start, weekday wd) {
    while (weekday(start) != wd) start += days{1};
    return start;
}

// Sweden's public holidays of one year, from the law's own wording.
std::set<sys_days> PublicHolidays(int y) {
    const sys_days easter = EasterOf(y);
    // Easter Sunday and Whit Sunday are left out because the caller counts Sundays itself. Two
    // holidays may share a day, as when Ascension fell on 1 May in 2008; the set then holds the
    // day once.
    std::set<sys_days> h = {Sys(y, 1, 1), Sys(y, 1, 6), easter - days{2}, easter + days{1}, Sys(y, 5, 1),
                            easter + days{39}, OnOrAfter(Sys(y, 6, 20), Saturday),
                            OnOrAfter(Sys(y, 10, 31), Saturday), Sys(y, 12, 25), Sys(y, 12, 26)};
    if (y <= 2004) h.insert(easter + days{50});  // Whit Monday until 2004
    if (y >= 2005) h.insert(Sys(y, 6, 6));       // National Day from 2005
    return h;
}

}  // namespace

TEST(CPDateHolidays, EasterAndMovableHolidaysFrom1900To2100) {
    for (int y = 1900; y <= 2100; ++y) {
        const sys_days easter = EasterOf(y);
        ASSERT_EQ(CPDate::GetEasterSunday(y), FromSys(easter)) << y;
        // The Saturday lies from 20 to 26 June. In 2024 the 20th is a Thursday, so the loop moves
        // two days on, to the 22nd.
        const sys_days midsummerDay = OnOrAfter(Sys(y, 6, 20), Saturday);
        const sys_days allSaints = OnOrAfter(Sys(y, 10, 31), Saturday);
        // These are dates by holiday number, not days off: National Day must give 6 June even
        // before 2005, while IsHoliday counts it only from that year.
        const struct {
            int number;
            sys_days date;
        } expected[] = {
            {kHolidayGoodFriday, easter - days{2}},    {kHolidayHolySaturday, easter - days{1}},
            {kHolidayEasterSunday, easter},            {kHolidayEasterMonday, easter + days{1}},
            {kHolidayAscension, easter + days{39}},    {kHolidayWhitsunEve, easter + days{48}},
            {kHolidayWhitSunday, easter + days{49}},   {kHolidayWhitMonday, easter + days{50}},
            {kHolidayMaundyThursday, easter - days{3}}, {kHolidayBeforeAscension, easter + days{38}},
            {kHolidayAfterAscension, easter + days{40}}, {kHolidayMidsummerDay, midsummerDay},
            {kHolidayMidsummerEve, midsummerDay - days{1}}, {kHolidayBeforeMidsummerEve, midsummerDay - days{2}},
            {kHolidayAllSaints, allSaints},            {kHolidayAllSaintsEve, allSaints - days{1}},
            {kHolidayEpiphany, Sys(y, 1, 6)},          {kHolidayMayDay, Sys(y, 5, 1)},
            {kHolidayChristmasEve, Sys(y, 12, 24)},    {kHolidayChristmasDay, Sys(y, 12, 25)},
            {kHolidayBoxingDay, Sys(y, 12, 26)},       {kHolidayNewYearsEve, Sys(y, 12, 31)},
            {kHolidayNewYearsDay, Sys(y, 1, 1)},       {kHolidayTwelfthNight, Sys(y, 1, 5)},
            {kHolidayWalpurgisNight, Sys(y, 4, 30)},   {kHolidayBeforeChristmasEve, Sys(y, 12, 23)},
            {kHolidayBeforeNewYearsEve, Sys(y, 12, 30)}, {kHolidayNationalDay, Sys(y, 6, 6)},
            {kHolidayBeforeNationalDay, Sys(y, 6, 5)},
        };
        for (const auto& e : expected) {
            ASSERT_EQ(Ymd(CPDate::GetHolidayDate(e.number, y)), Ymd(FromSys(e.date))) << e.number << " " << y;
        }
        // Numbers without a holiday must give a date that is not set, rather than some default
        // day.
        for (int unused : {0, 28, 29, 32, -1}) EXPECT_FALSE(CPDate::GetHolidayDate(unused, y).IsSet());
    }
}

TEST(CPDateHolidays, PublicHolidaysAndBusinessDaysOfEveryDayFrom1900To2100) {
    for (int y = 1900; y <= 2100; ++y) {
        const std::set<sys_days> holidays = PublicHolidays(y);
        for (sys_days s = Sys(y, 1, 1); s <= Sys(y, 12, 31); s += days{1}) {
            const CPDate d = FromSys(s);
            const weekday wd(s);
            const bool holiday = wd == Sunday || holidays.count(s) != 0;
            ASSERT_EQ(d.IsHoliday(), holiday) << Ymd(d);
            const year_month_day ymd(s);
            // Midsummer Eve is no public holiday, so IsHoliday stays false unless another rule
            // applies, yet it is never a business day.
            const bool midsummerEve = s == OnOrAfter(Sys(y, 6, 20), Saturday) - days{1};
            const bool eve = ymd.month() == December && (ymd.day() == day{24} || ymd.day() == day{31});
            const bool working = !holiday && wd != Saturday && !midsummerEve;
            ASSERT_EQ(d.IsBusinessDay(false), working) << Ymd(d);
            // The argument decides only about 24 and 31 December: true takes them out of the
            // business days, false leaves them in when they are otherwise working days.
            ASSERT_EQ(d.IsBusinessDay(true), working && !eve) << Ymd(d);
        }
    }
}

TEST(CPDateHolidays, EdgeCases) {
    // Plain numbers instead of the constants, so renumbering the holidays fails here even if the
    // sweep above still passes.
    EXPECT_EQ(Ymd(CPDate::GetHolidayDate(12, 2024)), "2024-06-22");
    EXPECT_EQ(Ymd(CPDate::GetHolidayDate(13, 2024)), "2024-11-02");
    EXPECT_EQ(Ymd(CPDate::GetHolidayDate(4, 2025)), "2025-04-20");
    EXPECT_FALSE(CPDate::GetHolidayDate(28, 2025).IsSet());
    EXPECT_TRUE(CPDate(2004, 5, 31).IsHoliday());
    // Whit Monday of 2005, the first year in which it is an ordinary working day.
    EXPECT_FALSE(CPDate(2005, 5, 16).IsHoliday());
    EXPECT_TRUE(CPDate(2005, 6, 6).IsHoliday());
    EXPECT_FALSE(CPDate(2003, 6, 6).IsHoliday());
    EXPECT_TRUE(CPDate(2024, 6, 22).IsHoliday());
    EXPECT_TRUE(CPDate(2024, 11, 2).IsHoliday());
    EXPECT_TRUE(CPDate(2024, 1, 1).IsHoliday());
    EXPECT_FALSE(CPDate(2024, 6, 15).IsHoliday());  // an ordinary Saturday
    EXPECT_FALSE(CPDate(2024, 12, 24).IsHoliday());
    EXPECT_TRUE(CPDate(2024, 12, 24).IsBusinessDay(false));
    EXPECT_FALSE(CPDate(2024, 12, 24).IsBusinessDay(true));
    EXPECT_FALSE(CPDate(2024, 6, 21).IsBusinessDay(false));
    EXPECT_FALSE(CPDate(2024, 6, 21).IsBusinessDay(true));
    // A date that is not set is neither a holiday nor a business day, so one answer can't be had
    // by negating the other.
    EXPECT_FALSE(CPDate().IsHoliday());
    EXPECT_FALSE(CPDate().IsBusinessDay(false));
}

TEST(CPDateHolidays, EasterOutsideItsYearsAndTheFixedDateList) {
    // Years 326 to 4099 have an Easter, both ends included; the years just outside give a date
    // that is not set.
    EXPECT_FALSE(CPDate::GetEasterSunday(325).IsSet());
    EXPECT_FALSE(CPDate::GetEasterSunday(4100).IsSet());
    EXPECT_TRUE(CPDate::GetEasterSunday(326).IsSet());
    EXPECT_EQ(CPDate::GetEasterSunday(4099), FromSys(EasterOf(4099)));
    // The comparison starts at 1583, the first full Gregorian year, because EasterOf knows only
    // the Gregorian rule.
    for (int y = 1583; y <= 4099; ++y) ASSERT_EQ(CPDate::GetEasterSunday(y), FromSys(EasterOf(y))) << y;
    // Without Easter no holiday has a date.
    EXPECT_FALSE(CPDate::GetHolidayDate(kHolidayChristmasDay, 4100).IsSet());
    // Every Gregorian Easter falls on a Sunday between 22 March and 25 April.
    for (int y = 1583; y <= 4099; ++y) {
        const CPDate e = CPDate::GetEasterSunday(y);
        // GetWeekday gives 6 for Sunday.
        ASSERT_EQ(e.GetWeekday(), 6) << y;
        ASSERT_TRUE(e >= CPDate(y, 3, 22) && e <= CPDate(y, 4, 25)) << y;
    }
    // Only holidays with the same month and day each year belong here; those that follow Easter or
    // a Saturday do not. The loop also tries numbers past both ends of the list.
    const std::set<int> fixed = {1, 6, 14, 15, 16, 17, 18, 20, 21, 24, 25, 30, 31};
    for (int n = -1; n <= 33; ++n) EXPECT_EQ(CPDate::IsFixedDateHoliday(n), fixed.count(n) != 0) << n;
}
