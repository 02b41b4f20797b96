/*
 * Pins down how the time-of-day and date-time values parse, format, calculate, compare and read
 * the clock. Values are built through their setters and then turned into padded text by Hms and
 * Stamp, so one string comparison checks every field at once. Two counting subclasses record
 * OnChange calls, and a FixedClock object must be alive while a test reads the current time. Much
 * of the checking concerns values without content: plain types are set or not set, while the Ex
 * types also have an empty state that counts as set.
 */
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>

#include "foundation/FixedClock.h"
#include "foundation/values/FormatterCases.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Time.h"

namespace {

// Type 4 pads the hour and writes colons whatever separator is passed, so 9:05:07 compares as
// "09:05:07".
CString Hms(const CPTime& t) { return t.Format(4, ':'); }

// Date type 2 gives a four-digit year and time type 2 pads the hour, so stamps always show full
// fields.
CString Stamp(const CPDateTime& v) { return v.Format(2, '-', 2, ':', " "); }

// The result of SetTime is dropped, so out-of-range arguments give a value that is not set rather
// than a test failure here.
CPTime At(unsigned h, unsigned m, unsigned s) {
    CPTime t;
    t.SetTime(h, m, s);
    return t;
}

CPDateTime Moment(int y, int mo, int d, int h, int mi, int s) {
    CPDateTime v;
    v.SetDateTime(y, mo, d, h, mi, s);
    return v;
}

// The using-declaration is needed because the implicit assignment of the subclass hides those of
// CPTime; without it, assigning a plain CPTime to a CountingTime would not compile.
class CountingTime : public CPTime {
public:
    using CPTime::operator=;
    void OnChange() override { ++changes; }
    int changes = 0;
};

class CountingDateTimeEx : public CPDateTimeEx {
public:
    using CPDateTimeEx::operator=;
    void OnChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

// A default CPTime is not set, while a default CPTimeEx is set and empty. IsSet alone therefore
// does not prove that an Ex value holds a time.
TEST(CPTime, TypeIdAndStates) {
    CPTime t;
    EXPECT_EQ(t.GetTypeId(), 7);
    EXPECT_FALSE(t.IsSet());
    EXPECT_EQ(t.Format(), "");
    CPTimeEx e;
    EXPECT_EQ(e.GetTypeId(), 7);
    EXPECT_TRUE(e.IsSet());
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.Format(), "");
    CPDateTimeEx dt;
    EXPECT_EQ(dt.GetTypeId(), 18);
    EXPECT_TRUE(dt.IsSet());
}

// The hour may have one digit only when a separator or the end of the text follows; minutes and
// seconds need two. So "9:30" passes, while "930" and "9.5" fail. Separators may be left out, as
// in "1230:15", but two different ones in the same text, as in "12:30.15", are refused, and so are
// doubled or trailing ones.
TEST(CPTime, ParserForms) {
    const struct {
        const char* text;
        const char* expected;  // nullptr: fails
    } cases[] = {
        {"9:30", "09:30:00"},   {"0930", "09:30:00"},  {"09.30.15", "09:30:15"}, {"1230:15", "12:30:15"},
        {"12 30", "12:30:00"},  {"9", "09:00:00"},     {"09", "09:00:00"},       {"123015", "12:30:15"},
        {"12:3015", "12:30:15"}, {"23:59:59", "23:59:59"}, {"0:00", "00:00:00"},
        {"12:30.15", nullptr},  {"930", nullptr},      {"9.5", nullptr},         {"12:3", nullptr},
        {"12:", nullptr},       {"x12", nullptr},      {"12:30:1", nullptr},     {"123456789", nullptr},
        {"24:00", nullptr},     {"12:60", nullptr},    {"12:30:60", nullptr},    {"12:30:15x", nullptr},
        {"1:2:3", nullptr},     {":30", nullptr},      {"12::30", nullptr},      {"12:30:", nullptr},
    };
    for (const auto& c : cases) {
        CountingTime t;
        EXPECT_EQ(t.SetText(c.text), c.expected ? 1 : 0) << c.text;
        // OnChange must fire exactly once per SetText call, also when the text is refused.
        EXPECT_EQ(t.changes, 1) << c.text;
        if (c.expected) {
            EXPECT_EQ(Hms(t), c.expected) << c.text;
        } else {
            EXPECT_FALSE(t.IsSet()) << c.text;
        }
    }
    // Starts from a real time to show that a failed parse wipes the old value instead of keeping
    // it.
    CPTime t = At(1, 2, 3);
    EXPECT_EQ(t.SetText(nullptr), 0);
    EXPECT_FALSE(t.IsSet());
    EXPECT_EQ(t.GetSeconds(), 0);
    EXPECT_EQ(t.GetHour(), 0u);  // an unreadable text leaves 00:00:00
    EXPECT_EQ(t.SetText(""), 0);
    CPTimeEx e;
    e.SetTime(1, 2, 3);
    EXPECT_EQ(e.SetText(""), 1);
    EXPECT_TRUE(e.IsEmpty());
    // An hour of 25 makes the Ex value invalid, which is different from empty and is shown as "#".
    EXPECT_EQ(e.SetText("25"), 0);
    EXPECT_FALSE(e.IsSet());
    EXPECT_EQ(e.Format(), "#");
    EXPECT_EQ(e.GetRoundedText(), "#");
}

TEST(CPTime, SetTimeRanges) {
    CountingTime t;
    EXPECT_EQ(t.SetTime(23, 59, 59), 1);
    EXPECT_EQ(t.SetTime(24, 0, 0), 0);
    EXPECT_EQ(t.SetTime(0, 60, 0), 0);
    EXPECT_EQ(t.SetTime(0, 0, 60), 0);
    // As unsigned, -1 becomes the largest value, so the upper limit on hours has to catch it.
    EXPECT_EQ(t.SetTime(static_cast<unsigned>(-1), 0, 0), 0);
    // Five SetTime calls, four of them refused, give five notifications; SetInvalid then adds the
    // sixth.
    EXPECT_EQ(t.changes, 5);
    t.SetInvalid();
    EXPECT_EQ(t.changes, 6);
    EXPECT_FALSE(t.IsSet());
}

TEST(CPTime, Formats) {
    const CPTime a = At(9, 5, 7), b = At(14, 30, 0);
    // Types 0 and 1 leave the hour unpadded, 2 and 3 pad it, and 1 and 3 drop the seconds. Type 4
    // ignores the separator argument, and 7 gives the same text as 2. A separator of 0 joins the
    // digits, so 14:30:00 becomes "143000".
    const struct {
        int type;
        const char* withDot;
        const char* withoutSeparator;
    } cases[] = {
        {0, "9.05.07", "143000"}, {1, "9.05", "1430"}, {2, "09.05.07", "143000"},
        {3, "09.05", "1430"},     {4, "09:05:07", "14:30:00"}, {7, "09.05.07", "143000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Format(c.type, '.'), c.withDot) << c.type;
        EXPECT_EQ(b.Format(c.type, 0), c.withoutSeparator) << c.type;
    }
    // Rounding goes to the nearest minute with 30 seconds going up: 9:05:29 stays at 9.05 while
    // 9:59:30 carries into the hour. 23:59:30 wraps to 0:00, and no date is there to take the
    // carry.
    EXPECT_EQ(At(9, 5, 40).FormatRounded('.'), "9.06");
    EXPECT_EQ(At(9, 5, 29).FormatRounded('.'), "9.05");
    EXPECT_EQ(At(9, 59, 30).FormatRounded(':'), "10:00");
    EXPECT_EQ(At(23, 59, 30).FormatRounded(':'), "0:00");
    EXPECT_EQ(CPTime().FormatRounded(':'), "");
    CPTimeEx empty;
    EXPECT_EQ(empty.GetRoundedText(), "");
    EXPECT_EQ(CPTimeEx(At(8, 0, 31)).GetRoundedText(), "8:01");
}

TEST(CPTime, FormatterLetterT) {
    const CPTime t = At(9, 5, 7);
    CPTimeEx invalid;
    invalid.SetText("x");
    const CPTimeEx empty;
    // A colon flag replaces the dots, h drops the seconds and 0 drops the separators without
    // padding the hour, so 9:05:07 becomes "90507". Flag order matters: "%:hT" is accepted but
    // "%h:T" is refused with "###".
    ExpectFormatterCases(
        {
            {"%T", "9.05.07", "###", ""},   {"%:T", "9:05:07", "###", ""}, {"%0T", "90507", "###", ""},
            {"%hT", "9.05", "###", ""},     {"%:hT", "9:05", "###", ""},   {"%.T", "9.05.07", "###", ""},
            {"%0hT", "905", "###", ""},     {"%-T", "###", "###", "###"},  {"%lT", "###", "###", "###"},
            {"%mT", "###", "###", "###"},   {"%::T", "###", "###", "###"}, {"%h:T", "###", "###", "###"},
        },
        t, CPTime(), invalid, empty);
    // A time has no date to show, so the date letter is refused.
    EXPECT_EQ(FormatString("%D", t), "###");
}

TEST(CPTime, ArithmeticOnTheClock) {
    EXPECT_EQ(Hms(At(23, 59, 50) + 20), "00:00:10");
    EXPECT_EQ(Hms(At(0, 0, 10) - 20), "23:59:50");
    // A difference is the number of seconds forward from the right operand to the left one and is
    // never negative. From 23:50 to 00:10 is 1200 seconds; the other way round is 85200, and the
    // two add up to 86400.
    EXPECT_EQ(At(0, 10, 0) - At(23, 50, 0), 1200);
    EXPECT_EQ(At(23, 50, 0) - At(0, 10, 0), 85200);
    EXPECT_EQ(At(5, 0, 0) - At(5, 0, 0), 0);
    EXPECT_EQ(Hms(At(12, 0, 0) + 86400 * 3 + 1), "12:00:01");
    EXPECT_EQ(Hms(At(12, 0, 0) - 86400 * 3 - 1), "11:59:59");
    // INT_MAX leaves 11647 seconds after whole days are removed, so noon becomes 15:14:07. Adding
    // before reducing would overflow an int.
    EXPECT_EQ(Hms(At(12, 0, 0) + INT_MAX), Hms(At(12, 0, 0) + INT_MAX % 86400));
    // INT_MIN has no positive counterpart in an int, so subtraction cannot simply negate its
    // argument and add. The expected values are worked out in long long for the same reason.
    EXPECT_EQ(Hms(At(12, 0, 0) - INT_MIN), Hms(At(12, 0, 0) + 2147483648LL % 86400));
    EXPECT_EQ(Hms(At(12, 0, 0) + INT_MIN), Hms(At(12, 0, 0) - 2147483648LL % 86400));
    // Adding to an unset time leaves it unset but still notifies.
    CountingTime t;
    t += 5;
    EXPECT_FALSE(t.IsSet());
    EXPECT_EQ(t.changes, 1);
    // Adding seconds to an empty CPTimeEx makes it invalid. CPDateTimeEx behaves differently:
    // there an empty value stays empty.
    CPTimeEx empty;
    empty += 5;
    EXPECT_FALSE(empty.IsSet());
    EXPECT_FALSE(empty.IsEmpty());
}

TEST(CPTime, Comparisons) {
    EXPECT_TRUE(At(9, 0, 0) < At(9, 0, 1));
    EXPECT_TRUE(At(9, 0, 0) <= At(9, 0, 0));
    EXPECT_TRUE(At(10, 0, 0) > At(9, 59, 59));
    EXPECT_TRUE(At(10, 0, 0) >= At(10, 0, 0));
    // An unset value makes both < and == false, even against another unset value, so such values
    // cannot be found by comparing. Empty Ex values do equal each other and sort before every real
    // time, including 00:00:00.
    EXPECT_FALSE(CPTime() < At(1, 0, 0));
    EXPECT_FALSE(CPTime() == CPTime());
    EXPECT_TRUE(CPTimeEx() == CPTimeEx());
    EXPECT_TRUE(CPTimeEx() < CPTimeEx(At(0, 0, 0)));
    EXPECT_FALSE(CPTimeEx(At(0, 0, 0)) < CPTimeEx());
    EXPECT_TRUE(At(7, 0, 0) != At(7, 0, 1));
}

TEST(CPTime, CopiesAndTheClock) {
    FixedClock clock(ClockTime{2024, 1, 15, 9, 5, 40});
    // The first argument is local time and the second is UTC; they differ by an hour here so that
    // a mix-up would show.
    clock.Set(ClockTime{2024, 1, 15, 9, 5, 40}, ClockTime{2024, 1, 15, 8, 5, 40});
    EXPECT_EQ(Hms(CPTime(CPTime::kNow)), "09:05:40");
    EXPECT_EQ(Hms(CPTime(CPTime::kNowUtc)), "08:05:40");
    EXPECT_EQ(Hms(CPTime(CPTime::kNowRounded)), "09:06:00");
    // Only the UTC side gets an impossible hour, so local reads must still work while the UTC read
    // gives an unset value.
    clock.Set(ClockTime{2024, 1, 15, 23, 59, 30}, ClockTime{2024, 1, 15, 25, 0, 0});
    EXPECT_EQ(Hms(CPTime(CPTime::kNowRounded)), "00:00:00");
    EXPECT_FALSE(CPTime(CPTime::kNowUtc).IsSet());  // a broken clock
    CountingTime t;
    EXPECT_EQ(t.SetNow(), 1);
    EXPECT_EQ(t.changes, 1);
    EXPECT_EQ(Hms(t), "23:59:30");

    CountingTime target;
    target = At(1, 2, 3);
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(Hms(target), "01:02:03");
    CPTimeEx ex;
    // Assigning a plain time to an empty Ex value must also clear the empty state, or the new time
    // would stay hidden.
    ex = At(4, 5, 6);
    EXPECT_FALSE(ex.IsEmpty());
    EXPECT_EQ(Hms(ex), "04:05:06");
    CPTimeEx other;
    ex.CopyFrom(other);
    EXPECT_TRUE(ex.IsEmpty());
    const CPTimeEx copy(ex);
    EXPECT_TRUE(copy.IsEmpty());
    // The same copied state answers IsSet differently: CPTimeEx counts empty as set, CPTime does
    // not.
    const CPTime plainCopy(ex);  // the plain copy keeps both flags
    EXPECT_FALSE(plainCopy.IsSet());
}

TEST(CPDateTime, ArithmeticAcrossMidnight) {
    EXPECT_EQ(Stamp(Moment(2024, 1, 15, 23, 0, 0) + 7200), "2024-01-16 01:00:00");
    CPDateTime v = Moment(2024, 1, 15, 23, 0, 0);
    v += 7200;
    EXPECT_EQ(Stamp(v), "2024-01-16 01:00:00");
    EXPECT_EQ(Stamp(Moment(2024, 1, 15, 0, 0, 0) - 1), "2024-01-14 23:59:59");
    // Unlike times of day, date-time differences carry a sign and do not wrap at midnight.
    EXPECT_EQ(Moment(2024, 1, 15, 0, 0, 0) - Moment(2024, 1, 14, 23, 0, 0), 3600);
    EXPECT_EQ(Moment(2024, 1, 14, 23, 0, 0) - Moment(2024, 1, 15, 0, 0, 0), -3600);
    // 2025 has 365 days, so 366 days from the last day of 2024 end on the first day of 2026.
    EXPECT_EQ(Stamp(Moment(2024, 12, 31, 12, 0, 0) + 86400 * 366), "2026-01-01 12:00:00");
    EXPECT_EQ(Stamp(Moment(2024, 3, 1, 0, 0, 0) - 86400), "2024-02-29 00:00:00");
    // INT_MAX seconds are 24855 days and 03:14:07. Subtracting INT_MIN must land one second later,
    // which again rules out negating the int.
    EXPECT_EQ(Stamp(Moment(2024, 1, 1, 0, 0, 0) + INT_MAX), "2092-01-19 03:14:07");
    EXPECT_EQ(Stamp(Moment(2024, 1, 1, 0, 0, 0) - INT_MIN), "2092-01-19 03:14:08");
    EXPECT_EQ(Stamp(Moment(2024, 1, 1, 0, 0, 0) + INT_MIN), "1955-12-13 20:45:52");
    // Differences of more than 68 years.
    EXPECT_EQ(Moment(2100, 1, 1, 0, 0, 0) - Moment(1900, 1, 1, 0, 0, 0), int64_t{73049} * 86400);
    // A purely Gregorian count gives 3615899 days between these dates; the expected 3615901 is
    // what results when the year 100 is counted in the Julian calendar. The total is far beyond 32
    // bits, so the difference has to be 64-bit.
    EXPECT_EQ(Moment(9999, 12, 31, 23, 59, 59) - Moment(100, 1, 1, 0, 0, 0), int64_t{3615901} * 86400 + 86399);
    // Values that are not set.
    EXPECT_EQ(CPDateTime() - Moment(2024, 1, 1, 0, 0, 0), INT64_MIN);
    // INT64_MIN marks a difference that cannot be formed, whichever side is unset. Callers must
    // test for it before using the result as seconds.
    EXPECT_EQ(Moment(2024, 1, 1, 0, 0, 0) - CPDateTime(), INT64_MIN);
    CPDateTime unset;
    unset += 10;
    EXPECT_FALSE(unset.IsSet());
    // Two hours past 23:00 on the last day of 9999 would need the year 10000, so the date becomes
    // unset.
    EXPECT_FALSE((Moment(9999, 12, 31, 23, 0, 0) + 7200).GetDate().IsSet());
}

TEST(CPDateTime, SettersAndComparisons) {
    CPDateTime v;
    EXPECT_EQ(v.SetDateTime(2024, 2, 29, 12, 0, 0), 1);
    EXPECT_EQ(v.SetDateTime(2023, 2, 29, 12, 0, 0), 0);
    EXPECT_EQ(v.SetDateTime(2024, 2, 29, 24, 0, 0), 0);
    EXPECT_EQ(v.SetDateTime(2024, 2, 29, -1, 0, 0), 0);
    EXPECT_FALSE(v.IsSet());
    EXPECT_EQ(v.SetDateTimeText("2024-01-15", "9.05"), 1);
    EXPECT_EQ(Stamp(v), "2024-01-15 09:05:00");
    EXPECT_EQ(v.SetDateTimeText("2024-01-32", "9.05"), 0);
    // The time part follows the same digit rule as CPTime, so the one-digit minute in "9.5" makes
    // the whole call fail.
    EXPECT_EQ(v.SetDateTimeText("2024-01-15", "9.5"), 0);
    EXPECT_EQ(v.SetParts(CPDate(2024, 5, 5), At(5, 5, 5)), 1);
    EXPECT_EQ(Stamp(v), "2024-05-05 05:05:05");
    // One unset part is enough to fail the call, and the date left from the previous line must not
    // survive.
    EXPECT_EQ(v.SetParts(CPDate(), At(5, 5, 5)), 0);
    EXPECT_FALSE(v.GetDate().IsSet());
    EXPECT_EQ(v.SetParts(CPDateEx(), CPTimeEx()), 0);  // empty parts give parts that are not set
    EXPECT_FALSE(v.GetTime().IsSet());

    const CPDateTime a = Moment(2024, 1, 15, 9, 0, 0), b = Moment(2024, 1, 15, 10, 0, 0),
                     c = Moment(2024, 1, 16, 8, 0, 0);
    EXPECT_TRUE(a < b);
    // The date decides before the time: b has the later clock time, 10:00 against 8:00, yet comes
    // first because its day is earlier.
    EXPECT_TRUE(b < c);
    EXPECT_TRUE(a <= a);
    EXPECT_TRUE(c > a);
    EXPECT_TRUE(c >= c);
    EXPECT_TRUE(a == Moment(2024, 1, 15, 9, 0, 0));
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(CPDateTime() == CPDateTime());
    // With an unset operand <= and >= are false as well, so neither can be written as the negation
    // of the opposite comparison.
    EXPECT_FALSE(CPDateTime() <= a);
    EXPECT_FALSE(a >= CPDateTime());
}

TEST(CPDateTime, TextsAndTheFormatter) {
    FixedClock clock(2024, 6, 1);
    const CPDateTime v = Moment(2024, 1, 15, 9, 5, 7);
    // Passing true asks for the date alone in compact form. An unset value gives NULL without
    // quotes, so the text can stand directly in a statement.
    EXPECT_EQ(v.GetSQLText(false), " CONVERT(datetime, '2024-01-15 09:05:07', 120) ");
    EXPECT_EQ(v.GetSQLText(true), "'20240115'");
    EXPECT_EQ(CPDateTime().GetSQLText(false), "NULL");
    EXPECT_EQ(v.Format(0, '-', 1, ':', " kl. "), "24-01-15 kl. 9:05");
    EXPECT_EQ(CPDateTime().Format(), "");
    // T prints date and time together here, and its m form uses the ISO layout with a T between
    // them. The h, 0 and dot flags that CPTime accepts are refused.
    const struct {
        const char* spec;
        const char* expected;
    } cases[] = {
        {"%D", "2024-01-15"}, {"%T", "2024-01-15 09.05.07"}, {"%mT", "2024-01-15T09:05:07"},
        {"%mD", "###"},       {"%0D", "###"},                {"%hT", "###"},
        {"%N", "###"},        {"%.T", "###"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatString(c.spec, v), c.expected) << c.spec;
    EXPECT_EQ(FormatString("%T", CPDateTime()), "###");
    EXPECT_EQ(FormatString("%mT", CPDateTime()), "");
}

TEST(CPDateTime, NowFromTheClock) {
    FixedClock clock(2024, 1, 15, 9, 5, 7);
    EXPECT_EQ(Stamp(CPDateTime::Now()), "2024-01-15 09:05:07");
    // 1950 lies before the 1970 epoch and 2099 beyond the reach of a signed 32-bit time_t, so a
    // conversion through such a type would lose the year. The inner clock takes over from the
    // outer one, which still says 2024.
    for (int year : {1950, 2036, 2099}) {
        FixedClock other(year, 6, 1, 12, 0, 0);
        CPDateTime v;
        EXPECT_EQ(v.SetNow(), 1) << year;
        EXPECT_EQ(v.GetDate().GetYear(), year);
    }
    // The year 10000 is out of range. SetNow must then clear both parts, although midnight on its
    // own is a valid time.
    FixedClock broken(ClockTime{10000, 1, 1, 0, 0, 0});
    CPDateTime v = Moment(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(v.SetNow(), 0);
    EXPECT_FALSE(v.GetDate().IsSet());
    EXPECT_FALSE(v.GetTime().IsSet());
    CPDateTimeEx ex;
    EXPECT_EQ(ex.SetNow(), 0);
    EXPECT_FALSE(ex.IsSet());
}

TEST(CPDateTimeEx, TextForms) {
    CountingDateTimeEx v;
    EXPECT_EQ(v.SetIsoText("2024-01-15T09:05:07+01:00"), 1);
    EXPECT_EQ(v.Format(), "2024-01-15 09:05:07");
    EXPECT_EQ(v.SetIsoText("2024-01-15T09:05:07-05:00"), 1);
    EXPECT_EQ(v.Format(), "2024-01-15 09:05:07");  // the zone is not used
    EXPECT_EQ(v.SetIsoText("2024-01-15T09:05:07"), 1);
    // A date without a time is accepted: the date is filled, the time is empty and the value as a
    // whole is set.
    EXPECT_EQ(v.SetIsoText("2024-01-15"), 1);
    EXPECT_FALSE(v.GetDate().IsEmpty());
    EXPECT_TRUE(v.GetTime().IsEmpty());
    EXPECT_EQ(v.Format(), "2024-01-15 ");
    // With an empty time the SQL text falls back to the date-only form, even though the full form
    // was asked for.
    EXPECT_EQ(v.GetSQLText(false), "'20240115'");
    // A numeric offset is accepted and ignored, but the letter Z makes the parse fail and clears
    // both parts.
    EXPECT_EQ(v.SetIsoText("2024-01-15T09:05:07Z"), 0);
    EXPECT_FALSE(v.IsSet());
    EXPECT_FALSE(v.GetDate().IsSet());
    EXPECT_EQ(v.Format(), "");
    EXPECT_EQ(v.SetIsoText(nullptr), 0);
    EXPECT_EQ(v.SetIsoText(""), 1);
    EXPECT_TRUE(v.GetDate().IsEmpty());
    EXPECT_EQ(v.GetSQLText(false), "NULL");
    EXPECT_EQ(v.SetIsoText("2024-13-15T09:05:07"), 0);

    EXPECT_EQ(v.SetText("2024-01-15 9.05"), 1);
    EXPECT_EQ(v.Format(2, '-', 2, ':', "T"), "2024-01-15T09:05:00");
    EXPECT_EQ(v.GetSQLText(false), " CONVERT(datetime, '2024-01-15 09:05:00', 120) ");
    EXPECT_EQ(v.GetSQLText(true), "'20240115'");
    EXPECT_EQ(v.SetText("2024-01-15 9.5"), 0);
    EXPECT_FALSE(v.GetDate().IsSet());
    EXPECT_EQ(v.SetText(""), 1);
    EXPECT_TRUE(v.GetDate().IsEmpty());
    EXPECT_TRUE(v.GetTime().IsEmpty());
    EXPECT_EQ(v.Format(), "");
    // Earlier calls have already raised the counter, so it is reset to isolate the single
    // notification of a failing call.
    v.changes = 0;
    EXPECT_EQ(v.SetText(nullptr), 0);
    EXPECT_EQ(v.changes, 1);
}

TEST(CPDateTimeEx, PartsAndConversions) {
    CountingDateTimeEx v;
    EXPECT_EQ(v.SetDateTime(2024, 1, 15, 9, 5, 7), 1);
    // Date and time both change, but listeners are to be told once, after the whole value.
    EXPECT_EQ(v.changes, 1);
    const CPDateTime plain = v.ToDateTime();
    EXPECT_EQ(Stamp(plain), "2024-01-15 09:05:07");
    EXPECT_EQ(v.SetDateTime(2024, 1, 15, 25, 0, 0), 0);
    EXPECT_FALSE(v.GetDate().IsSet());
    EXPECT_FALSE(v.ToDateTime().IsSet());
    v.SetEmpty();
    EXPECT_TRUE(v.IsSet());
    // CPDateTime has no empty state, so converting an empty value gives parts that are not set.
    EXPECT_FALSE(v.ToDateTime().GetDate().IsSet());
    // A real date with an empty time is a valid pair; an invalid date on the next line makes the
    // call fail and spoils the time too.
    EXPECT_EQ(v.SetParts(CPDateEx(CPDate(2024, 1, 1)), CPTimeEx()), 1);
    EXPECT_EQ(v.SetParts(CPDateEx(CPDate()), CPTimeEx()), 0);
    EXPECT_FALSE(v.GetTime().IsSet());  // both parts invalid
    v.SetInvalid();
    EXPECT_FALSE(v.IsSet());
    EXPECT_EQ(FormatString("%T", v), "###");
    CPDateTimeEx copy;
    copy.SetDateTime(2024, 1, 15, 9, 5, 7);
    EXPECT_EQ(FormatString("%D|%T|%mT", copy, copy, copy), "2024-01-15|2024-01-15 09.05.07|2024-01-15T09:05:07");
    const CPDateTimeEx copied(copy);
    EXPECT_TRUE(copied == copy);
    CountingDateTimeEx target;
    target = copy;
    EXPECT_EQ(target.changes, 1);
    EXPECT_EQ(FormatString("[%T]", CPDateTimeEx()), "[]");
}

TEST(CPDateTimeEx, ArithmeticAndComparisons) {
    CPDateTimeEx a, b, emptyA, emptyB;
    a.SetDateTime(2024, 1, 15, 23, 0, 0);
    b = a + 7200;
    EXPECT_EQ(b.Format(), "2024-01-16 01:00:00");
    EXPECT_EQ(b - a, 7200);
    EXPECT_EQ(a - b, -7200);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(emptyA == emptyB);
    EXPECT_TRUE(emptyA < a);
    // An empty operand gives the same INT64_MIN marker as an unset one.
    EXPECT_EQ(a - emptyA, INT64_MIN);
    // An empty value stays empty when seconds are added.
    emptyA += 60;
    EXPECT_TRUE(emptyA.GetDate().IsEmpty());
    EXPECT_TRUE(emptyA.GetTime().IsEmpty());
    CPDateTimeEx invalid;
    invalid.SetInvalid();
    // An invalid value is not even equal to itself, unlike two empty values.
    EXPECT_FALSE(invalid == invalid);
    EXPECT_FALSE(invalid < a);
}

TEST(CPDateTimeEx, ArbitraryIsoTextNeverBreaksTheParser) {
    // The fixed seed makes each run try the same texts, so a failure can be repeated.
    std::mt19937 random(2024);
    // Only characters that occur in dates and times, so that random texts get past the first
    // checks more often.
    const std::string alphabet = "0123456789-+:T Z.";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths run from 0 to 25, and 25 is exactly the length of a full form such as
        // "2024-01-15T09:05:07+01:00".
        const int length = static_cast<int>(random() % 26);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        CPDateTimeEx v;
        const int result = v.SetIsoText(text.c_str());
        // No particular result is expected for random text; the rule checked is that the return
        // value and IsSet agree.
        ASSERT_EQ(result == 1, v.IsSet()) << text;
        CPDateTimeEx w;
        const int typed = w.SetText(text.c_str());
        ASSERT_EQ(typed == 1, w.IsSet()) << text;
    }
}
