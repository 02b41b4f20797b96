/*
 * Checks how amounts are read from text and written to it: parsing of typed text, the strict
 * stored form, the numbered styles, the separators taken from the locale and the formatter's
 * conversions. The decimal and thousands characters are process-wide, so tests that depend on them
 * hold a SeparatorScope or LocaleScope for as long as they call the amounts. Tables give the
 * expected state and millionths for each text, while a seeded random test compares the quick
 * reader of stored texts with the general one. In most calls a separator argument of 1 stands for
 * the process's own character.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "foundation/env/EnvFunctions.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/NumTestUtil.h"

namespace {

// One byte, as in Latin-1; the texts here are in a single-byte code page, not UTF-8, where a
// no-break space takes two bytes.
constexpr char kNbsp = '\xA0';

// A locale provider answering the two separator items with given texts.
class LocaleScope {
public:
    // '?' marks a separator as not yet determined, so the next query asks the provider installed
    // here instead of returning a character set by an earlier test.
    LocaleScope(const char* decimalText, const char* thousandsText) {
        CNum::SetDecimalSeparator('?');
        CNum::SetThousandsSeparator('?');
        const CString d(decimalText), t(thousandsText);
        // The provider outlives this constructor, so the lambda keeps its own copies of both
        // texts; references to the locals would dangle.
        SetUserLocaleProvider([d, t](int item) {
            if (item == LOCALE_SDECIMAL) return d;
            if (item == LOCALE_STHOUSAND) return t;
            return CString();
        });
    }
    // Taking the provider away and going back to '?' keeps this locale from reaching the next
    // test. Characters set before the scope began are not restored.
    ~LocaleScope() {
        SetUserLocaleProvider({});
        CNum::SetDecimalSeparator('?');
        CNum::SetThousandsSeparator('?');
    }
};

// One Parse call and its expected outcome. For decimalChar, 1 means the process's character and 0
// that none is accepted. For groupChar, 0 forbids grouping, 1 searches the known grouping
// characters, and another character is accepted in addition to them.
struct ParseCase {
    const char* text;
    char decimalChar;
    char groupChar;
    bool ok;
    int state;
    int64_t value;  // millionths
};

template <class T>
void CheckParse(const ParseCase& c) {
    T n;
    // Refused and empty texts expect the value 0, so a Parse that set just the state would be
    // caught by the 77 left over.
    n.m_Value = 77;  // something to overwrite
    EXPECT_EQ(n.Parse(c.text, c.decimalChar, c.groupChar), c.ok) << (c.text ? c.text : "(null)");
    EXPECT_EQ(n.m_State, c.state) << (c.text ? c.text : "(null)");
    EXPECT_EQ(n.m_Value, c.value) << (c.text ? c.text : "(null)");
}

}  // namespace

TEST(NumText, ParseEdgeCasesInATwoDecimalsAmount) {
    SeparatorScope separators(',', kNbsp);
    // Literals are split after \xA0 because a hex escape takes in every hex digit that follows. An
    // empty text succeeds and gives the empty state; a null pointer fails and gives the invalid
    // one.
    const ParseCase cases[] = {
        {"1.234,56", 1, 1, true, CNum::kValid, 1234560000},
        {"12 345,67", 1, 1, true, CNum::kValid, 12345670000},
        {"12\xA0" "345,67", 1, 1, true, CNum::kValid, 12345670000},
        {"12 345\xA0" "678", 1, 1, true, CNum::kValid, 12345678000000},  // blank and no-break space mixed
        {"1,234.56", 1, 1, false, CNum::kInvalid, 0},
        {"1.2.3.4", 1, 1, true, CNum::kValid, 1234000000},
        {"1 234,5", 1, 0, false, CNum::kInvalid, 0},
        {"0,005", 1, 1, true, CNum::kValid, 10000},
        {"0,0049", 1, 1, true, CNum::kValid, 0},
        {"-0,005", 1, 1, true, CNum::kValid, -10000},
        {"1,234567", 1, 1, true, CNum::kValid, 1230000},
        {"-", 1, 1, true, CNum::kValid, 0},
        {",", 1, 1, false, CNum::kInvalid, 0},
        {"-,", 1, 1, false, CNum::kInvalid, 0},
        {",5", 1, 1, true, CNum::kValid, 500000},
        {"5,", 1, 1, true, CNum::kValid, 5000000},
        {"+5", 1, 1, false, CNum::kInvalid, 0},
        {"5-", 1, 1, false, CNum::kInvalid, 0},
        {" 5", 1, 1, true, CNum::kValid, 5000000},  // a blank is the grouping character found
        {" 5", 1, '.', true, CNum::kValid, 5000000},   // the set is searched whatever groupChar says
        {" 5", 1, 0, false, CNum::kInvalid, 0},
        {" -5", 1, 1, false, CNum::kInvalid, 0},
        {"999999999999,99", 1, 1, true, CNum::kValid, 999999999999990000},
        {"1000000000000", 1, 1, false, CNum::kInvalid, 0},
        {"000000000000001", 1, 1, true, CNum::kValid, 1000000},
        {"1,2x", 1, 1, false, CNum::kInvalid, 0},
        {"1,2 3", 1, 1, false, CNum::kInvalid, 0},  // no grouping among the decimals
        {"abc", 1, 1, false, CNum::kInvalid, 0},
        {"12.5", '.', 0, true, CNum::kValid, 12500000},
        {"12,5", 0, 0, false, CNum::kInvalid, 0},
        {"12", 0, 0, true, CNum::kValid, 12000000},
        {"", 1, 1, true, CNum::kEmpty, 0},
        {nullptr, 1, 1, false, CNum::kInvalid, 0},
        {"1x234,5", 1, 'x', true, CNum::kValid, 1234500000},
    };
    for (const ParseCase& c : cases) CheckParse<CNum2>(c);
}

TEST(NumText, ParseRoundsToTheClassDecimals) {
    SeparatorScope separators;
    // Halves go away from zero at the last decimal of the class. "999999999999,5" becomes a
    // thirteen-digit amount, so the limit of twelve applies to the text and not to the rounded
    // result. With six decimals the seventh digit of the text still decides the rounding.
    CheckParse<CNum0>({"2,5", 1, 1, true, CNum::kValid, 3000000});
    CheckParse<CNum0>({"-2,49", 1, 1, true, CNum::kValid, -2000000});
    CheckParse<CNum0>({"999999999999,5", 1, 1, true, CNum::kValid, 1000000000000000000});
    CheckParse<CNum6>({"0,0000005", 1, 1, true, CNum::kValid, 1});
    CheckParse<CNum6>({"-1,2345674", 1, 1, true, CNum::kValid, -1234567});
}

TEST(NumText, ParseAlwaysNotifies) {
    CountingNum2 n;
    n.Parse("1,5", ',', 0);
    n.Parse("x", ',', 0);
    n.Parse(nullptr, ',', 0);
    n.Parse("", ',', 0);
    // A valid amount, a refused text, a null pointer and an empty text are each told exactly once.
    EXPECT_EQ(n.changes, 4);
}

TEST(NumText, ParseStoredReachesTheWholeRange) {
    struct Case {
        const char* text;
        int state;
        int64_t value;
    };
    // The stored form uses '.' and no grouping, and has no limit of twelve digits:
    // "1000000000000.25" is read although Parse refuses thirteen. The bound is INT64_MAX
    // millionths on both sides, so one millionth more is refused, also for the negative text,
    // whose value would be INT64_MIN.
    const Case cases[] = {
        {"9223372036854.775807", CNum::kValid, INT64_MAX},
        {"-9223372036854.775807", CNum::kValid, -INT64_MAX},
        {"9223372036854.775808", CNum::kInvalid, 0},
        {"-9223372036854.775808", CNum::kInvalid, 0},
        {"9223372036855", CNum::kInvalid, 0},
        {"1000000000000.25", CNum::kValid, 1000000000000250000},
        {"#", CNum::kInvalid, 0},
        {"", CNum::kEmpty, 0},
        {"1 000.00", CNum::kInvalid, 0},
        {"1,5", CNum::kInvalid, 0},
    };
    for (const Case& c : cases) {
        CNum6 n;
        // The return value is false just for an invalid outcome; an empty text counts as read.
        EXPECT_EQ(n.ParseStored(c.text), c.state != CNum::kInvalid) << c.text;
        EXPECT_EQ(n.m_State, c.state) << c.text;
        EXPECT_EQ(n.m_Value, c.value) << c.text;
    }
}

TEST(NumText, FormatStylesOfTheExamples) {
    SeparatorScope separators(',', kNbsp);
    const CNum2 a = Raw<CNum2>(-1234567890000);
    EXPECT_EQ(a.Format(0, 1, 0), "-1234567,89");
    EXPECT_EQ(a.Format(0, 1, ' '), "-1 234 567,89");
    // Style 1 groups with the process's thousands character even though the grouping argument is
    // 0. Style 0 above groups when a character is passed.
    EXPECT_EQ(a.Format(1, 1, 0), "-1\xA0" "234\xA0" "567,89");
    EXPECT_EQ(a.Format(2, 1, 0), "-1234567,89");
    EXPECT_EQ(a.Format(3, 1, ' '), "-1 234 567,89");
    EXPECT_EQ(a.Format(5, 1, ' '), "-1 234 567,89");
    EXPECT_EQ(a.Format(9, 1, ' '), "-123456789");

    // The last decimal is a zero here, which tells the styles apart. Styles 2 and 3 drop trailing
    // zeros, and the decimal character with them when nothing follows it, as for c below. Style 5
    // trims too but keeps at least two decimals: 1234567,50 here, 1234567,891 from six decimals
    // and 7,00 even from a class without decimals.
    const CNum2 b = Raw<CNum2>(1234567500000);
    EXPECT_EQ(b.Format(2, 1, 0), "1234567,5");
    EXPECT_EQ(b.Format(3, 1, ' '), "1 234 567,5");
    EXPECT_EQ(b.Format(5, 1, ' '), "1 234 567,50");

    const CNum2 c = Raw<CNum2>(1234567000000);
    EXPECT_EQ(c.Format(2, 1, 0), "1234567");
    EXPECT_EQ(c.Format(5, 1, ' '), "1 234 567,00");

    EXPECT_EQ(Raw<CNum0>(7000000).Format(5, 1, 0), "7,00");
    const CNum2 zero;
    EXPECT_EQ(zero.Format(0, 1, 0), "0,00");
    EXPECT_EQ(zero.Format(2, 1, 0), "0");
    // Style 9 writes the digits in units of the last decimal without separators and keeps one
    // whole digit, so 0,00 becomes 000. SetDigits with kind 9 reads this form.
    EXPECT_EQ(zero.Format(9, 1, 0), "000");

    const CNum6 d = Raw<CNum6>(-1234567891000);
    EXPECT_EQ(d.Format(2, 1, 0), "-1234567,891");
    EXPECT_EQ(d.Format(5, 1, ' '), "-1 234 567,891");
    EXPECT_EQ(d.Format(0, '.', 0), "-1234567.891000");
}

TEST(NumText, FormatOtherStylesAndTheDefaultStyle) {
    SeparatorScope separators(',', kNbsp);
    const CNum2 a = Raw<CNum2>(1234500000);
    // Numbers without a layout of their own, even ones out of range such as 99 and -1, give the
    // same text as style 0.
    for (int style : {0, 6, 7, 8, 10, 99, -1}) EXPECT_EQ(a.Format(style, 1, 0), "1234,50") << style;
    // Style 4 stands for the process-wide default style, which is why it gives another text after
    // the next call, and why 4 itself cannot become the default.
    EXPECT_EQ(a.Format(4, 1, 0), "1234,50");
    CNum::SetDefaultNumStyle(3);
    EXPECT_EQ(a.Format(4, 1, 0), "1\xA0" "234,5");
    CNum::SetDefaultNumStyle(4);  // ignored
    EXPECT_EQ(CNum::GetDefaultNumStyle(), 3);
    // Without a decimal character every style but the trimming ones gives
    // the digits in units of the last decimal.
    EXPECT_EQ(a.Format(0, 0, ' '), "123450");
    EXPECT_EQ(a.Format(1, 0, 0), "123450");
    EXPECT_EQ(a.Format(2, 0, 0), "123450");
    // Grouping of short and long whole parts.
    EXPECT_EQ(Raw<CNum0>(999000000).Format(1, 1, '.'), "999");
    // Groups are counted from the right, so the first may hold a single digit: 1000 gets a
    // separator and 999 none.
    EXPECT_EQ(Raw<CNum0>(1000000000).Format(1, 1, '.'), "1.000");
    EXPECT_EQ(Raw<CNum6>(INT64_MAX).Format(1, 1, ' '), "9 223 372 036 854,775807");
    // The class has no decimals, so the 775807 millionths are cut and style 5 fills in ",00"; the
    // whole part is not rounded up to 855.
    EXPECT_EQ(Raw<CNum0>(-INT64_MAX).Format(5, 1, ' '), "-9 223 372 036 854,00");
}

TEST(NumText, InvalidAndEmptyInEveryStyle) {
    SeparatorScope separators;
    for (int style = 0; style <= 10; ++style) {
        EXPECT_EQ(Invalid<CNum2>().Format(style, 1, 1), "#");
        EXPECT_EQ(Empty<CNum2>().Format(style, 1, 1), "");
    }
    // A CNum2E starts out empty, a CNum2 as a valid 0.
    EXPECT_EQ(CNum2E().Format(0, 1, 0), "");
    EXPECT_EQ(CNum2().Format(0, 1, 0), "0,00");
}

TEST(NumText, GetDigits) {
    SeparatorScope separators(',', kNbsp);
    char buffer[CNum::kDigitsBufferSize];
    // The sign stays although no digit other than 0 is left.
    Raw<CNum2>(-5).GetDigits(buffer, 1, 0);
    EXPECT_STREQ(buffer, "-0,00");  // finer digits are dropped, not rounded
    Raw<CNum3>(1999999).GetDigits(buffer, '.', 0);
    EXPECT_STREQ(buffer, "1.999");
    Raw<CNum6>(-INT64_MAX).GetDigits(buffer, 1, 1);
    EXPECT_STREQ(buffer, "-9\xA0" "223\xA0" "372\xA0" "036\xA0" "854,775807");
    // This is the longest text: a sign, 13 whole digits, 4 grouping characters, the decimal
    // character and 6 decimals make 25, and the terminating NUL fills the buffer exactly.
    EXPECT_EQ(std::strlen(buffer) + 1, static_cast<size_t>(CNum::kDigitsBufferSize));
    char text[24];
    // Int64ToText returns the length without the NUL. INT64_MIN needs care because its magnitude
    // does not fit an int64_t, so it cannot simply be negated first.
    EXPECT_EQ(Int64ToText(INT64_MIN, text), 20);
    EXPECT_STREQ(text, "-9223372036854775808");
    Int64ToText(0, text);
    EXPECT_STREQ(text, "0");
}

TEST(NumText, WrittenAndReadBackForEveryState) {
    for (const CNum2& n : {Raw<CNum2>(-500000), Raw<CNum2>(123456780000), Empty<CNum2>(), Invalid<CNum2>()}) {
        // Both directions name '.' and no grouping, so the process's separators play no part and
        // no scope is needed. The invalid amount is written as "#", which Parse refuses and so
        // turns back into the invalid state.
        const CString text = n.Format(0, '.', 0);
        CNum2 back;
        back.Parse(text.c_str(), '.', 0);
        EXPECT_EQ(back.m_State, n.m_State) << text.c_str();
        EXPECT_EQ(back.m_Value, n.m_Value) << text.c_str();
    }
}

TEST(NumText, SetDigits) {
    struct Case {
        const char* text;
        int kind;
        int state;
        int64_t value;
    };
    // Kind 0 wants exactly the decimals of the class after ',' or '.', kind 1 also wants grouping
    // in threes, and kind 9 takes bare digits whose last two are the decimals, so "12345" is
    // 123,45. A sign is accepted just once and in first place; unlike in Parse it may be '+'.
    const Case cases[] = {
        {"123,45", 0, CNum::kValid, 123450000},
        {"-123,45", 0, CNum::kValid, -123450000},
        {"+123.45", 0, CNum::kValid, 123450000},
        {"123,4", 0, CNum::kInvalid, 0},
        {"123,456", 0, CNum::kInvalid, 0},
        {"12345", 0, CNum::kInvalid, 0},
        {"1-23,45", 0, CNum::kInvalid, 0},
        {"--1,00", 0, CNum::kInvalid, 0},
        {"1+1,00", 0, CNum::kInvalid, 0},
        {"1 234 567,89", 1, CNum::kValid, 1234567890000},
        {"1 234 567,89", 0, CNum::kInvalid, 0},
        {"1 23 567,89", 1, CNum::kInvalid, 0},
        {"1,234,567,89", 1, CNum::kInvalid, 0},  // grouping equal to the decimal character
        {"12345", 9, CNum::kValid, 123450000},
        {"-5", 9, CNum::kInvalid, 0},  // fewer than three digits
        {"100", 9, CNum::kValid, 1000000},
        {"12,45", 9, CNum::kInvalid, 0},
        {"12345678901234567890,00", 0, CNum::kInvalid, 0},  // too long for the working buffer
        {"9223372036855,00", 0, CNum::kInvalid, 0},
        {",50", 0, CNum::kValid, 500000},
    };
    for (const Case& c : cases) {
        CountingNum2 n;
        EXPECT_EQ(n.SetDigits(c.text, c.kind), c.state == CNum::kValid) << c.text;
        EXPECT_EQ(n.m_State, c.state) << c.text;
        EXPECT_EQ(n.m_Value, c.value) << c.text;
        // Success and failure are both told once.
        EXPECT_EQ(n.changes, 1) << c.text;
    }
    CNum0 whole;
    // Without decimals in the class, the kind 0 text ends at its decimal character and the kind 9
    // digits are whole units.
    EXPECT_TRUE(whole.SetDigits("42,", 0));
    EXPECT_EQ(whole.m_Value, 42000000);
    EXPECT_TRUE(whole.SetDigits("42", 9));
    EXPECT_EQ(whole.m_Value, 42000000);
}

TEST(NumText, SeparatorsFromTheLocale) {
    struct Case {
        const char* decimalText;
        const char* thousandsText;
        char decimalChar;
        char thousandsChar;
    };
    // An unusable decimal text gives ','. An unusable thousands text gives the no-break space,
    // except that an empty one means no grouping. The thousands text must be a single character of
    // the accepted set and differ from the decimal character.
    const Case cases[] = {
        {",", "\xA0", ',', kNbsp},
        {".", ",", '.', ','},
        {",", ".", ',', '.'},
        {",", ",", ',', kNbsp},    // equal to the decimal character
        {",", " ", ',', kNbsp},    // a plain space
        {",", "  ", ',', kNbsp},   // two characters
        {",", "x", ',', kNbsp},    // outside the set
        {",", "'", ',', '\''},
        {",", "", ',', '\0'},      // no grouping
        {"", "", ',', '\0'},       // a failed query
        {";", "\xB4", ',', '\xB4'},
        {",,", "`", ',', '`'},
    };
    for (const Case& c : cases) {
        // A new scope for each case sets both characters back to '?', so the two queries below are
        // answered from this case's texts.
        LocaleScope locale(c.decimalText, c.thousandsText);
        EXPECT_EQ(CNum::GetDecimalSeparator(), c.decimalChar) << c.decimalText << "|" << c.thousandsText;
        EXPECT_EQ(CNum::GetThousandsSeparator(), c.thousandsChar) << c.decimalText << "|" << c.thousandsText;
    }
}

TEST(NumText, SwedishSeparatorsByDefaultAndSetCharactersStay) {
    {
        LocaleScope locale(",", "\xA0");
        // The provider goes away before the first query, while both characters are still
        // undetermined, so the built-in defaults show.
        SetUserLocaleProvider({});
        EXPECT_EQ(CNum::GetDecimalSeparator(), ',');
        EXPECT_EQ(CNum::GetThousandsSeparator(), kNbsp);
    }
    LocaleScope locale(".", ",");
    // The decimal character is set before the thousands character is first asked for, so the
    // locale's ',' is compared with this ',' and not with the locale's '.'.
    CNum::SetDecimalSeparator(',');
    EXPECT_EQ(CNum::GetDecimalSeparator(), ',');  // a set character is never replaced
    EXPECT_EQ(CNum::GetThousandsSeparator(), kNbsp);  // the locale's ',' equals the decimal character
}

TEST(NumText, FormatterHook) {
    SeparatorScope separators(',', kNbsp);
    const CNum2 a = Raw<CNum2>(1234567500000);
    struct Case {
        const char* format;
        const CNum* value;
        const char* expected;
    };
    // These two show how each conversion writes the states without a number; whole, below, has a
    // class without decimals, so its decimals can come only from the conversion.
    const CNum2 bad = Invalid<CNum2>();
    const CNum2 empty = Empty<CNum2>();
    const CNum0 whole = Raw<CNum0>(-42000000);
    // N writes without grouping and E with it. A ',' or '.' after the percent sign replaces the
    // decimal character, and for E a second character replaces the grouping; in "%;:hE" neither is
    // accepted and the process's characters stay. With h trailing zeros are dropped, and 2h keeps
    // two decimals, so -42 becomes -42,00. The m form of N uses '.', trims, and writes 0 for an
    // invalid or empty amount. Conversions that an amount does not answer give ###.
    const Case cases[] = {
        {"%N", &a, "1234567,50"},
        {"%hN", &a, "1234567,5"},
        {"%lN", &a, "1234567,50"},
        {"%.N", &a, "1234567.50"},
        {"%.hN", &a, "1234567.5"},
        {"%,hN", &a, "1234567,5"},
        {"%5N", &a, "1234567,50"},
        {"%mN", &a, "1234567.5"},
        {"%mN", &bad, "0"},
        {"%mN", &empty, "0"},
        {"%mE", &a, "###"},
        {"%N", &bad, "###"},
        {"%E", &bad, "###"},
        {"%N", &empty, ""},
        {"%E", &empty, ""},
        {"%E", &a, "1\xA0" "234\xA0" "567,50"},
        {"%hE", &a, "1\xA0" "234\xA0" "567,5"},
        {"%2hE", &a, "1\xA0" "234\xA0" "567,50"},
        {"%,.hE", &a, "1.234.567,5"},
        {"%, 2hE", &a, "1 234 567,50"},
        {"%.,hE", &a, "1,234,567.5"},
        {"%;:hE", &a, "1\xA0" "234\xA0" "567,5"},
        {"%2hE", &whole, "-42,00"},
        {"%hE", &whole, "-42"},
        {"%D", &a, "###"},
        {"%d", &a, "###"},
    };
    for (const Case& c : cases) {
        // The cast names the formatter's base class whatever amount class the pointer refers to,
        // so one table can mix CNum2 and CNum0.
        EXPECT_EQ(FormatString(c.format, *static_cast<const CPFormatBaseClass*>(c.value)), c.expected) << c.format;
    }
}

TEST(NumText, AmountsPassToTheFormatterDirectly) {
    SeparatorScope separators(',', kNbsp);
    // The CNum0E is empty and writes nothing, so the expected text ends with the blank after the
    // comma.
    EXPECT_EQ(FormatString("Summa: %N kr, %2hE", CNum2(1234.5), CNum0E()), "Summa: 1234,50 kr, ");
}

TEST(NumText, TypeIdsOfTheAmountClasses) {
    // The id is 8 plus the number of decimals, so it does not tell an E class from its plain one,
    // nor CNum from CNum6.
    EXPECT_EQ(CNum().GetTypeId(), 14);
    EXPECT_EQ(CNum0().GetTypeId(), 8);
    EXPECT_EQ(CNum1().GetTypeId(), 9);
    EXPECT_EQ(CNum2().GetTypeId(), 10);
    EXPECT_EQ(CNum3().GetTypeId(), 11);
    EXPECT_EQ(CNum4().GetTypeId(), 12);
    EXPECT_EQ(CNum5().GetTypeId(), 13);
    EXPECT_EQ(CNum6().GetTypeId(), 14);
    EXPECT_EQ(CNum0E().GetTypeId(), 8);
    EXPECT_EQ(CNum2E().GetTypeId(), 10);
    EXPECT_EQ(CNum6E().GetTypeId(), 14);
    EXPECT_EQ(CountingNum2().GetTypeId(), 10);  // a subclass keeps its base's id
    // IsNull does not report the state: an empty and an invalid amount both answer false.
    EXPECT_FALSE(Empty<CNum2>().IsNull());
    EXPECT_FALSE(Invalid<CNum0>().IsNull());
}

namespace {

// An amount of the class with these decimals, for comparing with the
// general reading of a stored text.
std::unique_ptr<CNum> NumTextNumOfDecimals(int decimals) {
    // The default branch takes 6 and anything out of range; the caller below passes 0 to 6.
    switch (decimals) {
        case 0: return std::make_unique<CNum0>();
        case 1: return std::make_unique<CNum1>();
        case 2: return std::make_unique<CNum2>();
        case 3: return std::make_unique<CNum3>();
        case 4: return std::make_unique<CNum4>();
        case 5: return std::make_unique<CNum5>();
        default: return std::make_unique<CNum6>();
    }
}

// Texts about the stored amounts' shape: the writer's forms of every size,
// the same cut, lengthened and with a character put in or changed, and
// short random texts over the characters that matter.
std::string NumTextStoredLike(std::mt19937& rng) {
    // Gives 0 to n - 1. n must be above 0, or the remainder divides by zero, hence the checks for
    // an empty text below.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string text;
    if (pick(3) == 0) text += '-';
    // Up to 14 whole digits here and up to 7 decimals below go past the 12 and 6 that the quick
    // reader takes, so texts fall on both sides of its limits.
    const int whole = pick(15);  // 0 to 14 whole digits
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + pick(10));
    if (pick(4) != 0) {
        text += '.';
        const int decimals = pick(8);
        for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + pick(10));
    }
    // '/' and ':' are the neighbours of '0' and '9' in ASCII and expose a digit test that is off
    // by one. '\0' shows whether the length or a NUL ends the reading, and '\xA0' is negative
    // where char is signed.
    static const char kOdd[] = {'-', '.', '+', ' ', ',', '#', 'e', '/', ':', '\0', '\xA0', '9', '0'};
    switch (pick(6)) {
        case 0: {
            // One more than the size, so that the character can also be put after the last one.
            const auto at = static_cast<size_t>(pick(static_cast<int>(text.size()) + 1));
            text.insert(at, 1, kOdd[pick(sizeof kOdd)]);
            break;
        }
        case 1:
            if (!text.empty()) text[static_cast<size_t>(pick(static_cast<int>(text.size())))] = kOdd[pick(sizeof kOdd)];
            break;
        case 2:
            if (!text.empty()) text.erase(static_cast<size_t>(pick(static_cast<int>(text.size()))), 1);
            break;
        case 3: {
            text.clear();
            const int length = pick(6);
            for (int i = 0; i < length; ++i) text += kOdd[pick(sizeof kOdd)];
            break;
        }
        // Both 4 and 5 end here, so about a third of the texts stay unchanged.
        default:
            break;  // as the writer forms it
    }
    return text;
}

}  // namespace

// The quick reading of the common shape gives what the general reading of
// the text gives, in every class; every other text is left to it. The
// reading of a stored text (ParseStored, ReadStored) is the one or the
// other.
TEST(NumText, StoredShapeReadsAsParseStored) {
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 rng(2026);
    int taken[7] = {};
    for (int round = 0; round < 200000; ++round) {
        const std::string text = NumTextStoredLike(rng);
        for (int decimals = 0; decimals <= 6; ++decimals) {
            // The start value shows whether a refused text left the output untouched.
            int64_t value = 4711;
            if (!CNum::ParseStoredShape(text.data(), text.size(), decimals, value)) {
                ASSERT_EQ(value, 4711) << text;
                continue;
            }
            ++taken[decimals];
            const rawamount::Amount general = CNum::ReadStoredGeneral(text.data(), text.size(), decimals);
            ASSERT_EQ(general.m_State, CNum::kValid) << text << " in " << decimals;
            ASSERT_EQ(general.m_Value, value) << text << " in " << decimals;
        }
        for (int decimals = 0; decimals <= 6; ++decimals) {
            const rawamount::Amount general = CNum::ReadStoredGeneral(text.data(), text.size(), decimals);
            ASSERT_EQ(CNum::ReadStored(text.data(), text.size(), decimals), general) << text << " in " << decimals;
            const auto parsed = NumTextNumOfDecimals(decimals);
            // c_str() passes no length, so a text with a NUL inside is read up to it, which agrees
            // with the general reading given the full size, since that also ends at the NUL.
            ASSERT_EQ(parsed->ParseStored(text.c_str()), general.m_State != CNum::kInvalid) << text;
            ASSERT_EQ(rawamount::Of(*parsed), general) << text << " in " << decimals;
        }
    }
    // The writer's forms of every class were among the texts.
    for (int decimals = 0; decimals <= 6; ++decimals) EXPECT_GT(taken[decimals], 2000) << decimals;
}

TEST(NumText, StoredShapeBounds) {
    struct Case {
        const char* text;
        int decimals;
        bool shape;
        int64_t value;
    };
    // The shape needs exactly the decimals of the class, so "7.5" fits one decimal but not two.
    // Twelve whole digits also keep the value in range: 999999999999.999999 is 10^18 - 1
    // millionths, well below INT64_MAX. "-0" gives plain 0, as an integer has no negative zero.
    const Case cases[] = {
        {"999999999999", 0, true, 999999999999000000},      // twelve whole digits
        {"-999999999999.99", 2, true, -999999999999990000},
        {"1000000000000", 0, false, 0},                     // thirteen: the general reading
        {"0", 0, true, 0},
        {"-0", 0, true, 0},
        {"-0.00", 2, true, 0},
        {"7.5", 1, true, 7500000},
        {"7.123456", 6, true, 7123456},
        {"7.50", 1, false, 0},                              // a decimal more than the class
        {"7.5", 2, false, 0},                               // a decimal fewer
        {"7.", 0, false, 0},
        {"7", 2, false, 0},
        {".50", 2, false, 0},                               // no whole digit
        {"-", 0, false, 0},
        {"", 0, false, 0},
        {"+7", 0, false, 0},
        {"7,50", 2, false, 0},
        {"7", 7, false, 0},                                 // decimals outside 0 to 6
        {"7", -1, false, 0},
    };
    for (const Case& c : cases) {
        // The refused rows expect 0 because the reader must leave this start value alone.
        int64_t value = 0;
        EXPECT_EQ(CNum::ParseStoredShape(c.text, std::strlen(c.text), c.decimals, value), c.shape) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The length decides: a NUL inside leaves the text to the general
    // reading, which ends at it.
    int64_t value = 0;
    // The literal is split so that \0 and 3 do not join into the octal escape \03. Length 4 takes
    // in the NUL and the 3 and is refused, while length 2 stops before them and reads 12.
    EXPECT_FALSE(CNum::ParseStoredShape("12\0" "3", 4, 0, value));
    EXPECT_TRUE(CNum::ParseStoredShape("12\0" "3", 2, 0, value));
    EXPECT_EQ(value, 12000000);
}
