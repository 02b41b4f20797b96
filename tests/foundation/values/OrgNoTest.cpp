/*
 * Feeds texts to the number classes and checks the return value, the state and the written form
 * that come out. A ten-digit personal number carries no century, so tests that depend on today's
 * date put a FixedClock in place first and keep it alive through their checks. Stored shows what
 * was kept as plain digits, and written forms are read back to show that they still name the same
 * number. CPOrgNo refuses a text that is no number, whereas CPOrgNoEx can keep it as unchecked.
 * Seeded random input adds combinations that the tables do not list.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "foundation/FixedClock.h"
#include "foundation/format/StrUtil.h"
#include "foundation/values/OrgNo.h"

namespace {

// OnChange adds one to a public counter, so a test can tell a setter that reports from one that
// stays quiet, and can reset the count between steps.
class CountingOrgNo : public CPOrgNo {
public:
    void OnChange() override { ++changes; }
    int changes = 0;
};

// The text stored for a number: its digits, read through the plain style.
CString Stored(const CPOrgNo& n) { return n.Format(2); }

}  // namespace

TEST(CPOrgNo, TypeIdAndInitialState) {
    const CPOrgNo n;
    EXPECT_EQ(n.GetTypeId(), 16);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_TRUE(n.IsValid());
    EXPECT_FALSE(n.IsSet());
    EXPECT_EQ(n.Format(), "");
    EXPECT_EQ(CPOrgNoEx().GetTypeId(), 16);
}

TEST(CPOrgNo, ParsesAndNormalises) {
    // With today at 15 June 2024, 240616-1238 would be born tomorrow and so falls in 1924, while
    // 2406151239 is born today and stays in 2024. A century that is written out is never moved:
    // 202406161238 is refused instead.
    FixedClock clock(2024, 6, 15);
    // The check digit of 700101-1233: doubling every other digit from the first, and adding the
    // digits of a product such as 14, gives 5+0+0+2+6 = 13. The remaining digits add 0+1+1+2+3 =
    // 7, and the total 20 ends in 0. With a 4 last the total is 21, and the text is refused.
    const struct {
        const char* text;
        const char* stored;  // nullptr: rejected
    } cases[] = {
        {"700101-1233", "197001011233"},
        {"700101+1233", "187001011233"},
        {"7001011233", "197001011233"},
        {"19700101-1233", "197001011233"},
        {"197001011233", "197001011233"},
        {"240616-1238", "192406161238"},  // a birthday later this year: last century
        {"240616+1238", "192406161238"},
        {"2406151239", "202406151239"},
        {"5599000014", "5599000014"},
        {"559900-0014", "5599000014"},
        {"559900+0014", "5599000014"},
        {"165599000014", nullptr},  // an organisation number cannot have twelve digits
        {"197001751234", "197001751234"},
        {"197000151238", "197000151238"},
        {"197000001234", nullptr},
        {"177001011233", nullptr},   // century 17
        {"212401011230", nullptr},   // century 21
        {"202406161238", nullptr},   // born after today
        {"700101-1234", nullptr},    // check digit
        {"700101 1233", nullptr},
        {"7001-011233", nullptr},
        {"70010-11233", nullptr},
        {"700101--1233", nullptr},
        {"700101123", nullptr},
        {"19700101123300", nullptr},
        {"19700101-123", nullptr},
        {"700132-1236", nullptr},    // 32 January
        {"x700101-123", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        CPOrgNo n;
        EXPECT_EQ(n.SetText(c.text, 0), c.stored ? 1 : 0) << c.text;
        if (c.stored) {
            EXPECT_TRUE(n.IsSet()) << c.text;
            EXPECT_EQ(Stored(n), c.stored) << c.text;
        } else {
            EXPECT_FALSE(n.IsValid()) << c.text;
            EXPECT_EQ(n.Format(), "#") << c.text;
        }
    }
}

TEST(CPOrgNo, CenturyOfTenDigitPersonalNumbers) {
    // The separator shifts a century found from the year. 24 is not past 2024, so 240615-1239 is
    // 2024 and the plus makes it 1924; 25 is past, so 250101-1239 is 1925 and the plus makes it
    // 1825.
    FixedClock clock(2024, 6, 15);
    const struct {
        const char* text;
        const char* stored;
    } cases[] = {
        {"240615-1239", "202406151239"},  // today: this century
        {"240615+1239", "192406151239"},
        {"240101-1230", "202401011230"},
        {"250101-1239", "192501011239"},  // next year's number: last century
        {"250101+1239", "182501011239"},
        {"000101-1238", "200001011238"},
        {"000101+1238", "190001011238"},
    };
    for (const auto& c : cases) {
        CPOrgNo n;
        EXPECT_EQ(n.SetText(c.text, 0), 1) << c.text;
        EXPECT_EQ(Stored(n), c.stored) << c.text;
    }
    // Only the centuries 18, 19 and 20 are taken.
    CPOrgNo n;
    {
        // In 2150 the digits 25 stand for 2125, and the plus takes them back to 2025, inside the
        // accepted centuries. The block ends this clock before the next one is set.
        FixedClock later(2150, 1, 1);
        EXPECT_EQ(n.SetText("250101+1239", 0), 1);
        EXPECT_EQ(Stored(n), "202501011239");
        EXPECT_EQ(n.SetText("250101-1239", 0), 0);  // century 21
    }
    // In 1950 the year 60 is still to come, so the hyphen gives 1860 and the plus would give 1760.
    FixedClock earlier(1950, 1, 1);
    EXPECT_EQ(n.SetText("600101-1235", 0), 1);
    EXPECT_EQ(Stored(n), "186001011235");
    EXPECT_EQ(n.SetText("600101+1235", 0), 0);  // century 17
}

TEST(CPOrgNo, KindsBirthDateAndAge) {
    FixedClock clock(2024, 6, 15);
    CPOrgNo person, coordination, company, group1;
    ASSERT_EQ(person.SetText("700101-1233", 0), 1);
    ASSERT_EQ(coordination.SetText("197001751234", 0), 1);
    ASSERT_EQ(company.SetText("5599000014", 0), 1);
    ASSERT_EQ(group1.SetText("1234567897", 0), 1);
    EXPECT_TRUE(person.IsPersonalNo());
    EXPECT_FALSE(person.IsOrgNo());
    EXPECT_FALSE(person.IsCoordinationNo());
    EXPECT_TRUE(person.HasOddGenderDigit());
    EXPECT_TRUE(coordination.IsCoordinationNo());
    CPOrgNo even;
    ASSERT_EQ(even.SetText("700101-1241", 0), 1);
    EXPECT_FALSE(even.HasOddGenderDigit());
    // A coordination number has 60 added to the day of birth: 75 - 60 = 15.
    EXPECT_EQ(coordination.GetBirthDate(), CPDate(1970, 1, 15));
    EXPECT_TRUE(company.IsOrgNo());
    EXPECT_FALSE(company.IsPersonalNo());
    EXPECT_FALSE(company.IsOrgNoGroup1());
    EXPECT_FALSE(company.HasOddGenderDigit());
    EXPECT_FALSE(company.GetBirthDate().IsSet());
    EXPECT_EQ(company.GetAge(), -1);
    EXPECT_TRUE(group1.IsOrgNoGroup1());

    CPOrgNo monthZero;
    ASSERT_EQ(monthZero.SetText("197000151238", 0), 1);
    // Month 00 is accepted when the day is not 00, but it names no date; the birth date then falls
    // back to 1 January of the year and the day 15 is dropped.
    EXPECT_EQ(monthZero.GetBirthDate(), CPDate(1970, 1, 1));

    EXPECT_EQ(person.GetBirthDate(), CPDate(1970, 1, 1));
    EXPECT_EQ(person.GetAge(), 54);
    EXPECT_EQ(person.GetAgeOn(CPDate(2023, 12, 31)), 53);
    EXPECT_EQ(person.GetAgeOn(CPDate(2024, 1, 1)), 54);
    EXPECT_EQ(person.GetAgeOn(CPDate()), -1);
    CPOrgNo june;
    ASSERT_EQ(june.SetText("19800616-1239", 0), 1);
    // The age steps up on the birthday itself: 2024 - 1980 = 44 holds from 16 June, and the day
    // before it is one less.
    EXPECT_EQ(june.GetAgeOn(CPDate(2024, 6, 15)), 43);
    EXPECT_EQ(june.GetAgeOn(CPDate(2024, 6, 16)), 44);
}

TEST(CPOrgNo, FormatStyles) {
    FixedClock clock(2024, 6, 15);
    CPOrgNo young, old, ancient, company;
    ASSERT_EQ(young.SetText("197001011233", 0), 1);
    ASSERT_EQ(old.SetText("192001011234", 0), 1);
    ASSERT_EQ(ancient.SetText("18200101-1234", 0), 1);
    ASSERT_EQ(company.SetText("5599000014", 0), 1);
    // Style 0 drops the century and uses a plus for the person born in 1920, aged 104 here. The
    // 1820 number has the same last ten digits, and 200101+1234 would read back as 1920, so it
    // keeps its century even in style 0. Styles 3 and 4 put 16 before an organisation number; the
    // unknown styles 9 and -1 come out as style 1.
    const struct {
        const CPOrgNo* number;
        int style;
        const char* expected;
    } cases[] = {
        {&young, 0, "700101-1233"},      {&young, 1, "19700101-1233"},  {&young, 2, "197001011233"},
        {&young, 3, "19700101-1233"},    {&young, 4, "197001011233"},   {&young, 9, "19700101-1233"},
        {&old, 0, "200101+1234"},        {&old, 1, "19200101+1234"},    {&old, 2, "192001011234"},
        {&ancient, 0, "18200101+1234"},  {&ancient, 1, "18200101+1234"},
        {&company, 0, "559900-0014"},    {&company, 1, "559900-0014"},  {&company, 2, "5599000014"},
        {&company, 3, "16559900-0014"},  {&company, 4, "165599000014"}, {&company, -1, "559900-0014"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.number->Format(c.style), c.expected) << c.expected;
    // The written forms read back to the same number.
    for (const CPOrgNo* n : {&young, &old, &ancient, &company}) {
        // The loop stops at style 2 because style 4 writes the company as 165599000014, which
        // CPOrgNo refuses to read. The short personal forms regain their century from the clock
        // set above.
        for (int style = 0; style <= 2; ++style) {
            CPOrgNo back;
            EXPECT_EQ(back.SetText(n->Format(style), 0), 1) << n->Format(style).c_str();
            EXPECT_TRUE(back == *n) << n->Format(style).c_str();
        }
    }
}

TEST(CPOrgNo, EmptyNullAndInvalid) {
    CountingOrgNo n;
    // The second argument tells whether an empty text is acceptable: with 1 the number becomes
    // empty and the call succeeds, with 0 it fails and leaves the number invalid. A null pointer
    // fails even with 1.
    EXPECT_EQ(n.SetText("", 1), 1);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(n.changes, 1);
    EXPECT_EQ(n.SetText("", 0), 0);
    EXPECT_FALSE(n.IsValid());
    EXPECT_EQ(n.SetText(nullptr, 1), 0);
    EXPECT_FALSE(n.IsValid());
    EXPECT_EQ(n.SetText("5599000014", 0), 1);
    EXPECT_TRUE(n.IsSet());
    n.changes = 0;
    n.SetEmpty();
    n.SetInvalid();
    n.SetState(CPOrgNo::kEmpty);
    EXPECT_EQ(n.changes, 3);
    n.SetState(CPOrgNo::kInvalid, false);
    EXPECT_EQ(n.changes, 3);
    EXPECT_EQ(n.GetState(), CPOrgNo::kInvalid);
    // Assignment copies quietly.
    CountingOrgNo target;
    // The cast assigns the base part alone. Between two CountingOrgNo objects the implicit
    // assignment would copy the counter as well, and target would show 3 although nothing was
    // reported.
    static_cast<CPOrgNo&>(target) = n;
    EXPECT_EQ(target.changes, 0);
}

TEST(CPOrgNo, Equality) {
    CPOrgNo a, b, invalid;
    EXPECT_TRUE(a == b);  // two empty numbers
    invalid.SetInvalid();
    // An invalid number equals nothing, itself included, so a comparison cannot be used to ask
    // whether a number is invalid.
    EXPECT_FALSE(invalid == invalid);
    EXPECT_TRUE(invalid != invalid);
    a.SetText("559900-0014", 0);
    b.SetText("5599000014", 0);
    EXPECT_TRUE(a == b);
    b.SetText("212000-0142", 0);
    EXPECT_TRUE(a != b);
}

TEST(CPOrgNo, FormatterLetterO) {
    FixedClock clock(2024, 6, 15);
    CPOrgNo n;
    n.SetText("197001011233", 0);
    EXPECT_EQ(FormatString("Org.nr %O", n), "Org.nr 700101-1233");
    EXPECT_EQ(FormatString("%5O", n), "###");
    EXPECT_EQ(FormatString("%hO", n), "###");
    EXPECT_EQ(FormatString("%D", n), "###");
    EXPECT_EQ(FormatString("[%O]", CPOrgNo()), "[]");
    CPOrgNo invalid;
    invalid.SetInvalid();
    EXPECT_EQ(FormatString("%O", invalid), "###");
    CPOrgNoEx unchecked;
    unchecked.SetText("ABC 123", 0);
    EXPECT_EQ(FormatString("%O", unchecked), "ABC 123");
}

TEST(CPOrgNoEx, KeepsTextsThatAreNoNumber) {
    FixedClock clock(2024, 6, 15);
    CPOrgNoEx n;
    // CPOrgNo refuses this form; here it is kept as typed. Unchecked counts as valid and set but
    // belongs to no kind, so code that needs a real number must ask for kValid. Twelve characters
    // fit, the thirteen further down do not.
    EXPECT_EQ(n.SetText("165599000014", 0), 1);
    EXPECT_EQ(n.GetState(), CPOrgNo::kUnchecked);
    EXPECT_EQ(n.Format(), "165599000014");
    EXPECT_EQ(n.Format(2), "165599000014");
    EXPECT_TRUE(n.IsValid());
    EXPECT_TRUE(n.IsSet());
    EXPECT_FALSE(n.IsPersonalNo());
    // An unchecked text is never taken for an organisation number, also
    // when it has ten characters.
    EXPECT_EQ(n.SetText("ABCDEFGHIJ", 0), 1);
    EXPECT_TRUE(n.IsSet());
    EXPECT_FALSE(n.IsOrgNo());
    EXPECT_FALSE(n.IsOrgNoGroup1());
    EXPECT_EQ(n.SetText("1234567890", 0), 1);  // check digit wrong
    EXPECT_FALSE(n.IsOrgNo());
    EXPECT_EQ(n.SetText("5599000014", 0), 1);
    EXPECT_TRUE(n.IsOrgNo());
    EXPECT_EQ(n.GetState(), CPOrgNo::kValid);
    // Too long: invalid, shown as the empty text.
    EXPECT_EQ(n.SetText("1234567890123", 0), 0);
    EXPECT_FALSE(n.IsValid());
    EXPECT_EQ(n.Format(), "");
    EXPECT_EQ(n.SetText("", 0), 0);
    EXPECT_FALSE(n.IsValid());
    EXPECT_EQ(n.SetText("", 1), 1);
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_EQ(n.SetText(nullptr, 1), 0);
    EXPECT_FALSE(n.IsValid());
    // Two equal unchecked texts are equal.
    CPOrgNoEx a, b;
    a.SetText("okänt", 0);
    b.SetText("okänt", 0);
    EXPECT_TRUE(a == b);
}

TEST(CPOrgNo, LuhnFunctions) {
    // The second argument is the required count of digits, with separators left out of the count;
    // 0 asks for no particular count.
    EXPECT_TRUE(CPOrgNo::LuhnCheck("559900-0014", 10));
    EXPECT_FALSE(CPOrgNo::LuhnCheck("5599000015", 10));
    EXPECT_TRUE(CPOrgNo::LuhnCheck("", 0));
    EXPECT_FALSE(CPOrgNo::LuhnCheck("", 1));
    EXPECT_FALSE(CPOrgNo::LuhnCheck("0000000000", 11));
    EXPECT_TRUE(CPOrgNo::LuhnCheck(nullptr, 0));
    EXPECT_FALSE(CPOrgNo::LuhnCheck(std::string(32768, '0').c_str(), 0));
    EXPECT_TRUE(CPOrgNo::LuhnCheck(std::string(32767, '0').c_str(), 0));
    EXPECT_EQ(CPOrgNo::LuhnCheckDigit("559900001"), '4');
    EXPECT_EQ(CPOrgNo::LuhnCheckDigit("700101123"), '3');
    EXPECT_EQ(CPOrgNo::LuhnCheckDigit(""), '0');
    std::mt19937 random(17);
    for (int i = 0; i < 2000; ++i) {
        std::string digits;
        const int length = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < length; ++k) digits += char('0' + random() % 10);
        const char check = CPOrgNo::LuhnCheckDigit(digits.c_str());
        ASSERT_TRUE(CPOrgNo::LuhnCheck((digits + check).c_str(), 0)) << digits;
        // The offset lies between 1 and 9, so the digit modulo 10 always differs from the right
        // one: check 4 with offset 9 gives 3. One prefix has a single fitting check digit, so this
        // one must fail.
        const char wrong = char('0' + (check - '0' + 1 + random() % 9) % 10);
        ASSERT_FALSE(CPOrgNo::LuhnCheck((digits + wrong).c_str(), 0)) << digits;
    }
    EXPECT_EQ(CPOrgNo::KeepDigits("55 99-00/0014x"), "5599000014");
    EXPECT_EQ(CPOrgNo::KeepDigits(nullptr), "");
}

TEST(CPMod10String, CheckAndFormat) {
    CPMod10String s;
    EXPECT_FALSE(s.IsValid());
    EXPECT_EQ(s.Format(true), "");
    EXPECT_TRUE(s.SetText("5599000014"));
    EXPECT_EQ(s.Format(true), "5599000014");
    EXPECT_EQ(s.Format(false), "5599000014");
    // A refused text is still kept for GetText, and Format(true) shows it as empty. The hyphen
    // refused below is one that LuhnCheck would skip.
    EXPECT_FALSE(s.SetText("5599000015"));
    EXPECT_EQ(s.GetText(), "5599000015");
    EXPECT_EQ(s.Format(true), "");
    EXPECT_FALSE(s.SetText("559900-0014"));
    EXPECT_EQ(s.GetText(), "559900-0014");
    CPMod10String a, b;
    a.SetText("18");
    b.SetText("18");
    EXPECT_TRUE(a == b);
    b.SetText("19");
    EXPECT_TRUE(a != b);
}

TEST(CPOrgNo, ArbitraryInputNeverBreaksTheParser) {
    FixedClock clock(2024, 6, 15);
    std::mt19937 random(99);
    // The last character is a byte above 127, which is negative where char is signed; a parser
    // that passes it unconverted to the character functions of the C library would be in undefined
    // behaviour.
    const std::string alphabet = "0123456789-+ x\xE5";
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        CPOrgNoEx n;
        const int result = n.SetText(text.c_str(), static_cast<int>(random() % 2));
        ASSERT_EQ(result == 1, n.IsValid()) << text;
        if (n.GetState() == CPOrgNo::kValid) {
            // Whatever was taken passes the check and reads back.
            ASSERT_TRUE(CPOrgNo::LuhnCheck(n.Format(2).Right(10), 10)) << text;
            CPOrgNo back;
            ASSERT_EQ(back.SetText(n.Format(1), 0), 1) << text;
        }
    }
}
