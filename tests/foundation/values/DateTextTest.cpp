/*
 * Checks the way from text to date and back: what SetText accepts, how Format, FormatFull,
 * GetSQLText and FormatString write dates, and which day and month names are given. A two-digit
 * year gets its century from a process-wide rule and the program clock, so tests pin these with
 * CenturyRule and FixedClock. A CPDateEx also remembers text it could not read and returns it from
 * GetDisplayText. The last test feeds random text through the parser and reads back whatever was
 * accepted.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/FixedClock.h"
#include "foundation/values/FormatterCases.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/Date.h"
#include "foundation/values/DateTestUtil.h"

namespace {

// Sets the parser's century rule for one test and puts the default back.
class CenturyRule {
public:
    CenturyRule(int mode, int cutoff) { CPDate::SetCenturyRule(mode, cutoff); }
    // Puts back a fixed setting rather than the one found, so two of these must not be nested: the
    // outer rule would be lost.
    ~CenturyRule() { CPDate::SetCenturyRule(0, 2050); }
};

}  // namespace

TEST(DateText, CenturyRuleOfTheRunningProgram) {
    FixedClock clock(2024, 1, 15);
    // With mode 2 the cutoff decides: 25 becomes 2025, below 2026, while 26 has reached it and
    // becomes 1926.
    CenturyRule rule(2, 2026);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"251231", "2025-12-31"}, {"260101", "1926-01-01"}, {"99-12-31", "1999-12-31"},
        {"000101", "2000-01-01"}, {"24/02/29", "2024-02-29"}, {"20240115", "2024-01-15"},
    };
    for (const auto& c : cases) {
        CPDate d;
        EXPECT_EQ(d.SetText(c.text), 1) << c.text;
        EXPECT_EQ(Ymd(d), c.expected) << c.text;
    }
}

TEST(DateText, CenturyModesZeroAndOne) {
    FixedClock clock(2024, 1, 15);
    {
        // Mode 1 allows no date after today: 240116 is one day past the clock's 2024-01-15 and
        // becomes 1924, while 240115 stays in 2024. The whole date counts, not just the year.
        CenturyRule rule(1, 2050);
        CPDate d;
        EXPECT_EQ(d.SetText("240116"), 1);
        EXPECT_EQ(Ymd(d), "1924-01-16");
        EXPECT_EQ(d.SetText("240115"), 1);
        EXPECT_EQ(Ymd(d), "2024-01-15");
        EXPECT_EQ(d.SetText("231231"), 1);
        EXPECT_EQ(Ymd(d), "2023-12-31");
        EXPECT_EQ(d.SetText("250101"), 1);
        EXPECT_EQ(Ymd(d), "1925-01-01");
    }
    {
        // Mode 0 takes the clock's century as it is, so 99 becomes 2099 although that lies ahead.
        CenturyRule rule(0, 2050);
        CPDate d;
        EXPECT_EQ(d.SetText("990101"), 1);
        EXPECT_EQ(Ymd(d), "2099-01-01");
    }
    {
        // No rule answers to mode 3, so a two-digit year is refused.
        CenturyRule rule(3, 2050);
        CPDate d;
        EXPECT_EQ(d.SetText("990101"), 0);
        EXPECT_EQ(d.SetText("19990101"), 1);  // four-digit years need no rule
    }
    // The current century comes from the clock.
    FixedClock later(2150, 6, 1);
    CPDate d;
    // The blocks above have put mode 0 back, and the newer clock gives the century: 99 becomes
    // 2199.
    EXPECT_EQ(d.SetText("990101"), 1);
    EXPECT_EQ(Ymd(d), "2199-01-01");
}

TEST(DateText, ParserAcceptsOnlyTheDateForms) {
    FixedClock clock(2024, 1, 15);
    // Month and day need two digits and the year two or four; - and / may be mixed, but there must
    // be two separators or none. 00240115 fails because it names the year 24, below 100. The text
    // with \xE5 is written in two parts, since the digits after it would otherwise be read into
    // the hex escape.
    const struct {
        const char* text;
        const char* expected;  // nullptr: fails
    } cases[] = {
        {"2024-02-30", nullptr},   {"2024-1-15", nullptr},     {"2024.01.15", nullptr},
        {" 20240115", nullptr},    {"20240115 ", nullptr},     {"20240115", "2024-01-15"},
        {"2024/01/15", "2024-01-15"}, {"2024-01/15", "2024-01-15"}, {"00240115", nullptr},
        {"2024-01-155", nullptr},  {"2024-01-1", nullptr},     {"2024-0115", nullptr},
        {"202401-15", nullptr},    {"2024--01-15", nullptr},   {"-", nullptr},
        {"--", nullptr},           {"2024", nullptr},          {"2024011", nullptr},
        {"202401151", nullptr},    {"20241315", nullptr},      {"20240015", nullptr},
        {"20240100", nullptr},     {"24-01-15", "2024-01-15"}, {"240115", "2024-01-15"},
        {"2024-01-15-", nullptr},  {"+20240115", nullptr},     {"2024\xE5" "1015", nullptr},
        {"0100-01-01", "0100-01-01"}, {"99991231", "9999-12-31"}, {"12-31-2024", nullptr},
    };
    for (const auto& c : cases) {
        CPDate d;
        EXPECT_EQ(d.SetText(c.text), c.expected ? 1 : 0) << c.text;
        if (c.expected) {
            EXPECT_EQ(Ymd(d), c.expected) << c.text;
        } else {
            EXPECT_FALSE(d.IsSet()) << c.text;
        }
    }
}

TEST(DateText, LengthAndRangeArguments) {
    CPDate d;
    // Only the first ten characters are read, so what follows does not matter.
    EXPECT_EQ(d.SetText("2024-01-15 and more", 10), 1);
    EXPECT_EQ(Ymd(d), "2024-01-15");
    EXPECT_EQ(d.SetText("20240115", 8, kDateRangeSql), 1);
    EXPECT_EQ(d.SetText("20790101", -1, kDateRangeSql), 0);
    EXPECT_EQ(d.SetText("20790101", -1, kDateRangeDefault), 1);
    // A length that passes the end of the text stops at its end.
    EXPECT_EQ(d.SetText("240115", 9), 0);
    EXPECT_EQ(d.SetText("20240115", 11), 0);  // more than ten characters
    EXPECT_EQ(d.SetDateText(CString("20240116")), 1);
    EXPECT_EQ(Ymd(d), "2024-01-16");
    EXPECT_EQ(d.SetText(CString("2024-01-17")), 1);
    EXPECT_EQ(d.SetDateText("2024-01-18", -1), 1);
    EXPECT_EQ(Ymd(d), "2024-01-18");
    // A text with a NUL inside is no date.
    EXPECT_EQ(d.SetText(CString("2024\0" "0115", 9)), 0);
    EXPECT_EQ(CPDate("2024-02-29").GetDay(), 29u);
}

TEST(DateText, NullAndEmptyTexts) {
    CPDate plain(2024, 1, 15);
    EXPECT_EQ(plain.SetText(""), 0);
    EXPECT_FALSE(plain.IsSet());
    EXPECT_EQ(plain.Format(), "");
    EXPECT_EQ(plain.GetSQLText(), "NULL");
    EXPECT_EQ(FormatString("%D", plain), "###");

    CountingDateEx ex;
    ex.SetDate(2024, 1, 15);
    ex.changes = 0;
    EXPECT_EQ(ex.SetText(""), 1);
    EXPECT_EQ(ex.changes, 1);
    EXPECT_TRUE(ex.IsEmpty());
    EXPECT_TRUE(ex.IsSet());
    EXPECT_EQ(ex.Format(), "");
    EXPECT_EQ(ex.GetSQLText(), "NULL");
    EXPECT_EQ(FormatString("%D", ex), "");
    EXPECT_EQ(ex.GetDisplayText(), "");

    // A null text fails and keeps what was typed before.
    EXPECT_EQ(ex.SetText("31/02/2024"), 0);
    EXPECT_EQ(ex.SetText(static_cast<const char*>(nullptr)), 0);
    // The empty text, the refused text and the null text have each notified once.
    EXPECT_EQ(ex.changes, 3);
    EXPECT_FALSE(ex.IsSet());
    EXPECT_FALSE(ex.IsEmpty());
    EXPECT_EQ(ex.GetDisplayText(), "31/02/2024");
}

TEST(DateText, InvalidCPDateExShowsWhatWasTyped) {
    CPDateEx d;
    EXPECT_EQ(d.SetText("31/02/2024"), 0);
    EXPECT_EQ(d.Format(), "#");
    EXPECT_EQ(d.Format(0, 0), "#");
    EXPECT_EQ(d.GetDisplayText(), "31/02/2024");
    EXPECT_EQ(d.GetSQLText(), "NULL");
    EXPECT_EQ(FormatString("%D", d), "###");
    // The m flag writes nothing where ### would stand for a missing date.
    EXPECT_EQ(FormatString("%mD", d), "");
    // A good date empties the typed text; a failed SetDate leaves "#".
    EXPECT_EQ(d.SetText("2024-03-01"), 1);
    EXPECT_EQ(d.GetDisplayText(), "2024-03-01");
    // The good date above cleared the typed text, so # is all that is left to show.
    d.SetDate(2024, 2, 30);
    EXPECT_EQ(d.GetDisplayText(), "#");
    // The constructor from a CPDate that is not set gives an invalid date.
    const CPDateEx fromNotSet((CPDate()));
    EXPECT_EQ(fromNotSet.GetDisplayText(), "#");
}

TEST(DateText, FormatYearStyles) {
    FixedClock clock(2024, 6, 1);
    const CPDate end1999(1999, 12, 31), jan2024(2024, 1, 5);
    // Styles 2 and 3 write four year digits, 1 and 7 two. Style 0 chooses by the date: with the
    // clock in 2024, 1999 is written in full and 2024 as 24. A separator of 0 means none.
    const struct {
        const CPDate* date;
        int style;
        char separator;
        const char* expected;
    } cases[] = {
        {&end1999, 0, '-', "1999-12-31"}, {&jan2024, 0, '-', "24-01-05"}, {&end1999, 1, 0, "991231"},
        {&end1999, 2, '/', "1999/12/31"}, {&end1999, 3, 0, "19991231"},   {&end1999, 7, '.', "99.12.31"},
        {&jan2024, -1, '-', "24-01-05"},  {&jan2024, 2, 0, "20240105"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.date->Format(c.style, c.separator), c.expected) << c.expected;
    }
    EXPECT_EQ(CPDate(2024, 1, 15).GetSQLText(), "'20240115'");
    EXPECT_EQ(CPDateEx(CPDate(2024, 1, 15)).GetSQLText(), "'20240115'");
    EXPECT_EQ(CPDate(2024, 1, 15).FormatFull('.'), "2024.01.15");
    EXPECT_EQ(CPDate().FormatFull('-'), "");
}

TEST(DateText, YearsBelowOneThousandReadBack) {
    for (int year : {100, 999, 1000}) {
        const CPDate d(year, 7, 4);
        for (const CString& text : {d.Format(2, '-'), d.Format(3, 0), d.FormatFull('/')}) {
            CPDate back;
            EXPECT_EQ(back.SetText(text), 1) << text.c_str();
            EXPECT_EQ(back, d) << text.c_str();
        }
    }
    // Padded to four digits, because the parser takes only two or four for the year.
    EXPECT_EQ(CPDate(999, 1, 2).Format(2, '-'), "0999-01-02");
}

TEST(DateText, FormatterLetterD) {
    FixedClock clock(2024, 6, 1);
    const CPDate date(2024, 1, 15);
    CPDate notSet;
    CPDateEx invalid;
    invalid.SetText("x");
    const CPDateEx empty;
    // The expected columns are for a set date, one that is not set or invalid, and an empty one. 0
    // drops the separators and h the century, in that order only; with a pattern that is not
    // understood even the empty date gives ###.
    ExpectFormatterCases(
        {
            {"%D", "2024-01-15", "###", ""},  {"%0D", "20240115", "###", ""}, {"%hD", "24-01-15", "###", ""},
            {"%0hD", "240115", "###", ""},    {"%mD", "2024-01-15", "", ""},  {"%5D", "###", "###", "###"},
            {"%lD", "###", "###", "###"},     {"%h0D", "###", "###", "###"},  {"%00D", "###", "###", "###"},
            {"%-D", "###", "###", "###"},     {"%0mD", "2024-01-15", "", ""},
        },
        date, notSet, invalid, empty);
    EXPECT_EQ(FormatString("%N", date), "###");
    EXPECT_EQ(FormatString("Bokslut %D till %D.", CPDate(2024, 1, 1), CPDate(2024, 12, 31)),
              "Bokslut 2024-01-01 till 2024-12-31.");
}

TEST(DateText, DayAndMonthNames) {
    const char* days[] = {"mån", "tis", "ons", "tor", "fre", "lör", "sön"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CPDate::GetDayName(i), days[i]);
    // Compares raw bytes, since the literals above would follow the encoding of this source file.
    EXPECT_EQ(CPDate::GetDayName(0), "m\xE5n");  // cp1252 bytes
    EXPECT_EQ(CPDate::GetMonthName(1), "januari");
    EXPECT_EQ(CPDate::GetMonthName(3), "mars");
    EXPECT_EQ(CPDate::GetMonthName(12), "december");
    EXPECT_EQ(CPDate::GetDayName(7), "");
    EXPECT_EQ(CPDate::GetDayName(-1), "");
    EXPECT_EQ(CPDate::GetMonthName(0), "");
    EXPECT_EQ(CPDate::GetMonthName(13), "");
}

TEST(DateText, ArbitraryInputNeverBreaksTheParser) {
    FixedClock clock(2024, 1, 15);
    CenturyRule rule(2, 2026);
    std::mt19937 random(4711);
    const std::string alphabet = "0123456789-/ .+\xE5x";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // Lengths 0 to 12 go past the ten characters a date can have.
        const int length = static_cast<int>(random() % 13);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        CPDateEx d;
        const int result = d.SetText(text.c_str());
        ASSERT_EQ(result == 1, d.IsSet()) << text;
        // An empty date formats as an empty text, which CPDate refuses, so it is left out of the
        // round trip.
        if (d.IsSet() && !d.IsEmpty()) {
            // Whatever was taken is a real date that reads back the same.
            CPDate back;
            // Style 3 writes the year with four digits, so the century rule plays no part in
            // reading it back.
            ASSERT_EQ(back.SetText(d.Format(3, 0)), 1) << text;
            ASSERT_EQ(back, d) << text;
        } else if (!d.IsSet()) {
            ASSERT_EQ(d.GetDisplayText(), text.empty() ? CString("#") : CString(text)) << text;
        }
    }
}
