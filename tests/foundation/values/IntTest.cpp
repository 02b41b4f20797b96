/*
 * Checks the integer values CInt and CLong: parsing, the valid, empty and invalid states, change
 * notification and formatting. SetText sets state and number together, and the table runs the same
 * texts through both classes. CountingInt counts the calls to OnChange. The formatter test passes
 * values through their common base CPFormatBaseClass, so each value decides which format letters
 * it answers.
 */
#include <gtest/gtest.h>

#include "foundation/format/StrUtil.h"
#include "foundation/values/Int.h"

namespace {

class CountingInt : public CInt {
public:
    using CInt::operator=;
    // The using line above is needed because the class's own copy assignment would hide the base's
    // assignment from int.
    void OnChange() override { ++changes; }
    int changes = 0;
};

}  // namespace

TEST(Int, SetTextCases) {
    struct Case {
        const char* text;
        bool ok;
        int state;
        int value;
    };
    // Only digits with an optional leading minus are taken, within 32 bits; a plus sign, a space
    // or a separator makes the value invalid. Empty text succeeds and gives the empty state, a
    // null pointer fails, and a lone minus counts as 0.
    const Case cases[] = {
        {"-2147483648", true, CInt::kValid, INT32_MIN},
        {"2147483647", true, CInt::kValid, INT32_MAX},
        {"2147483648", false, CInt::kInvalid, 0},
        {"-2147483649", false, CInt::kInvalid, 0},
        {"1 000", false, CInt::kInvalid, 0},
        {"12.5", false, CInt::kInvalid, 0},
        {"12,5", false, CInt::kInvalid, 0},
        {"+5", false, CInt::kInvalid, 0},
        {" 5", false, CInt::kInvalid, 0},
        {"1000000000000", false, CInt::kInvalid, 0},
        {"007", true, CInt::kValid, 7},
        {"-", true, CInt::kValid, 0},
        {"", true, CInt::kEmpty, 0},
        {nullptr, false, CInt::kInvalid, 0},
    };
    for (const Case& c : cases) {
        CountingInt i;
        // Starts from 99 so that a number left over from before would show. The counter is reset
        // because this assignment notifies too.
        i.SetValue(99);
        i.changes = 0;
        EXPECT_EQ(i.SetText(c.text), c.ok) << (c.text ? c.text : "(null)");
        EXPECT_EQ(i.GetState(), c.state) << (c.text ? c.text : "(null)");
        EXPECT_EQ(static_cast<int>(i), c.value) << (c.text ? c.text : "(null)");
        // One notification for each SetText, also when the text is refused.
        EXPECT_EQ(i.changes, 1) << (c.text ? c.text : "(null)");

        CLong l(99);
        EXPECT_EQ(l.SetText(c.text), c.ok);
        EXPECT_EQ(l.GetState(), c.state);
        EXPECT_EQ(static_cast<int>(l), c.value);
    }
}

TEST(Int, TextsAndStates) {
    CInt i(-42);
    EXPECT_EQ(i.GetText(), "-42");
    i.SetEmpty();
    EXPECT_EQ(i.GetText(), "");
    EXPECT_TRUE(i.IsEmpty());
    // IsValid means only "not invalid", so an empty value passes; HasValue is the test for a
    // usable number.
    EXPECT_TRUE(i.IsValid());
    EXPECT_FALSE(i.HasValue());
    i.SetInvalid();
    EXPECT_EQ(i.GetText(), "#");
    EXPECT_FALSE(i.IsValid());
    EXPECT_FALSE(i.HasValue());
    i = 5;
    EXPECT_TRUE(i.HasValue());
    i.SetState(CInt::kValid);
    EXPECT_EQ(static_cast<int>(i), 5);  // the valid state keeps the value
    // Leaving the valid state clears the number, so the old 5 can't come back later.
    i.SetState(CInt::kEmpty);
    EXPECT_EQ(static_cast<int>(i), 0);
    EXPECT_EQ(CInt().GetTypeId(), 2);
    EXPECT_EQ(CLong().GetTypeId(), 4);
    EXPECT_FALSE(i.IsNull());
}

TEST(Int, ChangeNotification) {
    CountingInt a;
    a = 7;
    a.SetInvalid();
    a.SetEmpty();
    a.SetState(CInt::kValid);
    EXPECT_EQ(a.changes, 4);
    CountingInt b;
    b = a;  // copying never notifies
    EXPECT_EQ(b.changes, a.changes);
    CountingInt c(a);
    EXPECT_EQ(c.changes, a.changes);
}

TEST(Int, FormatterHook) {
    CInt valid(7);
    CInt bad;
    bad.SetInvalid();
    CInt empty;
    empty.SetEmpty();
    CLong longValue(-255);
    CLong longBad;
    longBad.SetInvalid();
    struct Case {
        const char* format;
        const CPFormatBaseClass* value;
        const char* expected;
    };
    // A letter or size the class does not answer gives ###, while an invalid CInt under %d gives
    // #. CInt takes %md, where invalid counts as 0, but refuses %ld; CLong takes %ld and %d but
    // refuses %md. Under %x and %u the number -255 shows as its 32-bit pattern: 2^32 - 255 =
    // 4294967041.
    const Case cases[] = {
        {"%d", &valid, "7"},
        {"%5d", &valid, "    7"},
        {"%-3d|", &valid, "7  |"},
        {"%03X", &valid, "007"},
        {"%md", &valid, "7"},
        {"%md", &bad, "0"},
        {"%md", &empty, "0"},
        {"%mx", &valid, "###"},
        {"%d", &bad, "#"},
        {"%d", &empty, "0"},
        {"%ld", &valid, "###"},
        {"%hd", &valid, "###"},
        {"%s", &valid, "###"},
        {"%N", &valid, "###"},
        {"%ld", &longValue, "-255"},
        {"%Ld", &longValue, "-255"},
        {"%d", &longValue, "-255"},
        {"%x", &longValue, "ffffff01"},
        {"%u", &longValue, "4294967041"},
        {"%ld", &longBad, "###"},
        {"%hd", &longValue, "###"},
        {"%md", &longValue, "###"},
        {"%s", &longValue, "###"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatString(c.format, *c.value), c.expected) << c.format;
    // The values pass to the formatter as typed values, not as plain ints.
    EXPECT_EQ(FormatString("%5d|%ld|%d", CInt(7), CLong(-3), bad), "    7|-3|#");
}
