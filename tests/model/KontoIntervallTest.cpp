/*
 * Checks the functions that read account numbers and interval texts and that compare accounts with
 * them. Texts are read from left to right, and reading ends at the first item or separator that
 * cannot be understood, while what was found before it still counts. Two ways of comparing occur:
 * a number can be reduced to its first four digits, or be held against a long range as it stands.
 * The cases therefore mix four-, five- and six-digit accounts.
 */
#include <gtest/gtest.h>

#include "model/accounts/KontoIntervall.h"

namespace {

// Digits are dropped from the right until four remain: 19300 gives 1930 and 191012 gives 1910.
// Numbers below 10000 are unchanged, so 10000 is the first that is cut.
TEST(NormalizeKontoNr, ShortNumbersStayLongOnesLoseTheirTail) {
    struct Case {
        int nr;
        int expected;
    };
    const Case cases[] = {
        {0, 0}, {850, 850}, {1930, 1930}, {9999, 9999}, {10000, 1000}, {19300, 1930}, {101010, 1010},
        {191012, 1910}, {1234567, 1234},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeKontoNr(c.nr), c.expected) << c.nr;
}

TEST(IsKontoInIntervall, ItemsRangesAndSeparators) {
    struct Case {
        int nr;
        const char* intervals;
        bool expected;
    };
    // Account 191012 lies in 191000..191099 only because its full number is compared. A match
    // found before a faulty ending stands, so "2010," holds 2010 but not 1930.
    const Case cases[] = {
        {1930, "1910..1979, 2010", true},
        {2010, "1910..1979,2010", true},
        {1930, "1910-1979", false},  // '-' is no separator
        {1910, "1910..1979", true},
        {1979, "1910..1979", true},
        {1980, "1910..1979", false},
        {2010, "  2010  ", true},
        {2010, "1910 .. 1979 , 2010", true},
        {2011, "1910..1979, 2010", false},  // the end of the text ends the test
        {1930, "1979..1910", false},        // an inverted range holds nothing
        {1930, "", false},
        {850, "850", false},                // fewer than four digits is no account number
        {1234567, "1234567", false},        // nor more than six
        {191012, "191000..191099", true},
        {1930, "abc, 1930", false},         // an unreadable item ends the test
        {1930, "2010; 1930", false},
        {1930, "2010,", false},
        {2010, "2010,", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsKontoInIntervall(c.nr, c.intervals), c.expected) << c.nr << " in '" << c.intervals << "'";
    EXPECT_FALSE(IsKontoInIntervall(1930, nullptr));
}

// On success the pointer moves past the number and its blanks, ready for the separator. On failure
// it stays where it was, so the caller can still see the unread text.
TEST(ParseKontoNr, TakesFourToSixDigitsAndTheBlanksAround) {
    const char* text = "  1910  ..1979";
    int nr = 0;
    ASSERT_TRUE(ParseKontoNr(text, nr));
    EXPECT_EQ(nr, 1910);
    EXPECT_STREQ(text, "..1979");

    const char* shortText = "193";
    EXPECT_FALSE(ParseKontoNr(shortText, nr));
    EXPECT_STREQ(shortText, "193");
}

}  // namespace

namespace {

// The verdict starts as assets, and each readable item replaces it, judged by its upper end:
// 1010..2010 counts as liabilities although it starts among the assets. An inverted range is
// passed over. Judged by its end, 2500..1500 after 2010 would have turned the verdict to assets.
TEST(IsTillgangsIntervall, TheLastReadableItemDecides) {
    struct Case {
        const char* name;
        const char* intervals;
        bool expected;
    };
    const Case cases[] = {
        {"a range below 2000", "1010..1999", true},
        {"a range reaching 2010", "1010..2010", false},
        {"the last item decides", "2010, 1510", true},
        {"the last item decides the other way", "1510, 2010", false},
        {"the empty text", "", true},
        {"one liability account", "2010", false},
        {"an inverted range keeps the assets verdict", "1510, 2500..1500", true},
        {"an inverted range keeps the liabilities verdict", "2010, 2500..1500", false},
        {"an unreadable item stops the reading", "1510, abc, 2010", true},
        {"a bad separator stops the reading", "1510; 2010", true},
        {"a range ending at 1999 with blanks", " 1000 .. 1999 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTillgangsIntervall(c.intervals), c.expected);
    }
    EXPECT_TRUE(IsTillgangsIntervall(nullptr));
}

// The bounds are taken as given and only the middle argument is reduced, so they should have four
// digits: 201000 becomes 2010 and falls above 1999.
TEST(IsKontoNrInRange, ComparesTheReducedNumber) {
    struct Case {
        const char* name;
        int low, nr, high;
        bool expected;
    };
    const Case cases[] = {
        {"a six-digit account counts as its first four digits", 1910, 191012, 1979, true},
        {"below the range", 1910, 1909, 1979, false},
        {"five digits", 1000, 19300, 1999, true},
        {"both bounds are inside", 1910, 1910, 1910, true},
        {"above the range after reducing", 1000, 201000, 1999, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsKontoNrInRange(c.low, c.nr, c.high), c.expected);
    }
}

}  // namespace
