/*
 * Checks how CPTimeEx turns typed clock text into decimal hours and how ReconcileTimes keeps a
 * start, an end and an amount of hours in step. The last argument of ReconcileTimes tells which
 * one was changed: 0 the start, 1 the end, 2 the hours. The function works on its arguments in
 * place, so each block builds new values and reads them back afterwards. SeparatorScope sets the
 * separators that HoursText writes with.
 */
#include <gtest/gtest.h>

#include "foundation/values/NumTestUtil.h"
#include "foundation/values/Time.h"

namespace {

CPTimeEx At(unsigned h, unsigned m) {
    CPTimeEx t;
    t.SetTime(h, m, 0);
    return t;
}

// Parses with a point whatever separators the test has set, so the amounts below read the same in
// each test.
CNum2 Hours(const char* text) {
    CNum2 n;
    n.Parse(text, '.', CNum::kCharNone);
    return n;
}

}  // namespace

TEST(DecimalHours, HoursText) {
    SeparatorScope separators(',', '\xA0');
    // Minutes become hundredths of an hour, rounded: 7:20 is 7 + 20/60 = 7.333, so 7,33. A single
    // minute digit counts as tens (7:5 is 7:50, so 7,83) and a third one changes nothing. Without
    // a colon the text is read as a number, in which the point is no decimal character here: 7.20
    // gives 720,00.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"1:30", "1,50"},  {"0:05", "0,08"},  {"7:20", "7,33"},  {"8", "8,00"},    {"abc:", "#"},
        {"7:5", "7,83"},   {"7:305", "7,50"}, {":45", "0,75"},   {"2:", "2,00"},   {"7.20", "720,00"},
        {"", ""},          {"1h 30m:", "1,50"}, {"0:01", "0,02"}, {"0:03", "0,05"}, {"x", "#"},
        {"12:59", "12,98"}, {"7,5", "7,50"},
    };
    for (const auto& c : cases) EXPECT_EQ(CPTimeEx::HoursText(c.typed), c.expected) << c.typed;
    EXPECT_EQ(CPTimeEx::HoursText(nullptr), "");
}

TEST(DecimalHours, HoursTextUsesTheProgramsDecimalCharacter) {
    SeparatorScope separators('.', ',');
    EXPECT_EQ(CPTimeEx::HoursText("7:20"), "7.33");
    EXPECT_EQ(CPTimeEx::HoursText("1234"), "1234.00");
}

TEST(DecimalHours, ChangedStartOrEnd) {
    SeparatorScope separators;
    {
        CPTimeEx start = At(22, 0), end = At(2, 0);
        CNum2 hours;
        // With both times given, an end before the start means the next day: from 22:00 to 02:00
        // is 4 hours.
        CPTimeEx::ReconcileTimes(start, end, hours, 1);
        EXPECT_EQ(hours.Format(0, '.', 0), "4.00");
        EXPECT_EQ(end.Format(4, ':'), "02:00:00");
    }
    {
        CPTimeEx start = At(22, 0), end;
        CNum2 hours = Hours("4.00");
        // A time derived from the hours may not cross midnight, unlike two given times; the hours
        // are emptied instead.
        CPTimeEx::ReconcileTimes(start, end, hours, 0);
        EXPECT_TRUE(hours.IsEmptyState());  // 02:00 lies before 22:00
        EXPECT_TRUE(end.IsEmpty());
    }
    {
        CPTimeEx start, end;
        start.SetTime(8, 15, 42);
        CNum2 hours = Hours("1.50");
        CPTimeEx::ReconcileTimes(start, end, hours, 0);
        EXPECT_EQ(start.Format(4, ':'), "08:15:00");  // seconds dropped
        EXPECT_EQ(end.Format(4, ':'), "09:45:00");
        EXPECT_EQ(hours.Format(0, '.', 0), "1.50");
    }
    {
        CPTimeEx start, end = At(17, 0);
        CNum2 hours = Hours("7.33");
        CPTimeEx::ReconcileTimes(start, end, hours, 1);
        // 7.33 hours are 26388 seconds, or 7:19:48, and 17:00:00 less that is 09:40:12. A derived
        // time keeps its seconds.
        EXPECT_EQ(start.Format(4, ':'), "09:40:12");
    }
    {
        CPTimeEx start, end = At(3, 0);
        CNum2 hours = Hours("4.00");
        CPTimeEx::ReconcileTimes(start, end, hours, 1);
        EXPECT_TRUE(hours.IsEmptyState());  // the start would fall on the day before
        EXPECT_TRUE(start.IsEmpty());
    }
    {
        CPTimeEx start = At(8, 0), end = At(16, 30);
        CNum2 hours = Hours("1.00");
        // When both times are set they win over the old hours: 08:00 to 16:30 replaces 1.00 with
        // 8.50.
        CPTimeEx::ReconcileTimes(start, end, hours, 0);
        EXPECT_EQ(hours.Format(0, '.', 0), "8.50");
    }
    {
        // A start without a value becomes empty; nothing else changes.
        CPTimeEx start, end = At(16, 0);
        start.SetText("x");
        CNum2 hours = Hours("2.00");
        CPTimeEx::ReconcileTimes(start, end, hours, 0);
        EXPECT_TRUE(start.IsEmpty());
        EXPECT_EQ(end.Format(4, ':'), "16:00:00");
        EXPECT_EQ(hours.Format(0, '.', 0), "2.00");
    }
    {
        // Without an end and without hours only the start's seconds go.
        CPTimeEx start, end;
        start.SetTime(9, 0, 59);
        CNum2 hours;
        hours.SetEmpty();
        CPTimeEx::ReconcileTimes(start, end, hours, 0);
        EXPECT_EQ(start.Format(4, ':'), "09:00:00");
        EXPECT_TRUE(end.IsEmpty());
        EXPECT_TRUE(hours.IsEmptyState());
    }
}

TEST(DecimalHours, ChangedHours) {
    SeparatorScope separators;
    {
        CPTimeEx start = At(8, 0), end = At(9, 0);
        CNum2 hours = Hours("2.25");
        // Changed hours move the end and leave the start as the anchor; the end is the anchor only
        // when there is no start, as in the next block.
        CPTimeEx::ReconcileTimes(start, end, hours, 2);
        EXPECT_EQ(end.Format(4, ':'), "10:15:00");
    }
    {
        CPTimeEx start, end = At(12, 0);
        CNum2 hours = Hours("2.25");
        CPTimeEx::ReconcileTimes(start, end, hours, 2);
        EXPECT_EQ(start.Format(4, ':'), "09:45:00");
    }
    {
        // Past midnight the start would be later than the end: both empty.
        CPTimeEx start = At(22, 0), end;
        CNum2 hours = Hours("4.00");
        CPTimeEx::ReconcileTimes(start, end, hours, 2);
        EXPECT_TRUE(start.IsEmpty());
        EXPECT_TRUE(end.IsEmpty());
    }
    {
        CPTimeEx start, end;
        CNum2 hours = Hours("4.00");
        CPTimeEx::ReconcileTimes(start, end, hours, 7);
        EXPECT_TRUE(start.IsEmpty());
        EXPECT_TRUE(end.IsEmpty());
    }
    {
        // Hours of many days wrap on the clock; no overflow on the largest amount.
        CPTimeEx start = At(0, 0), end;
        // The largest count cut to whole hundredths, since a CNum2 holds millionths but has two
        // decimals.
        CNum2 hours = Raw<CNum2>(INT64_MAX / 10000 * 10000);
        CPTimeEx::ReconcileTimes(start, end, hours, 2);
        EXPECT_TRUE(end.IsSet());
        CPTimeEx midnight = At(0, 0), next;
        CNum2 day = Hours("24.00");
        CPTimeEx::ReconcileTimes(midnight, next, day, 2);
        // A full day lands on the starting time itself, which is not earlier than the start and so
        // is kept.
        EXPECT_EQ(next.Format(4, ':'), "00:00:00");
    }
}
