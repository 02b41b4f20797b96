// The rules of the edit fields without a window: keys and characters, the
// character filter, validity, the identity number's dash, spin steps, paste
// cleaning and whole numbers.
#include <gtest/gtest.h>

#include "foundation/FixedClock.h"
#include "uiframework/controls/EditKeys.h"

namespace {

// Each constant joins the editable flag with one kind. Further flags, such as the one that refuses
// a minus, are added where a case needs them.
constexpr unsigned kAmount = PEF_EDITABLE | PEF_NUM2;
constexpr unsigned kInt = PEF_EDITABLE | PEF_INT;
constexpr unsigned kText = PEF_EDITABLE | PEF_TEXT;
constexpr unsigned kDate = PEF_EDITABLE | PEF_DATE;
constexpr unsigned kTime = PEF_EDITABLE | PEF_TIME;
constexpr unsigned kOrgNo = PEF_EDITABLE | PEF_ORGNO;
// Kept as a single char and joined to the digits at run time, since digits written after the hex
// escape in one literal would be read as part of it.
const char kNbsp = '\xA0';  // the Swedish thousands separator

// Sorts keys into copying, changing by character, changing by key, and harmless. The field's text
// plays no part; besides the key itself, the undo state and the key mode decide.
TEST(EditKeys, ClassifyKeysAndCharacters) {
    struct Case {
        const char* name;
        PEditKey key;
        bool canUndo;
        int keyMode;
        PEditKeyClass expected;
    };
    // Ctrl with a letter arrives either as a control code or as the letter with the Ctrl flag, and
    // both forms must give the same class: Ctrl+C is 3 typed, 67 - 64, or C pressed. Undo counts
    // as a change when there is something to undo. Up and F4 count as changes in key mode 1, and
    // Insert does together with Shift.
    const Case cases[] = {
        {"Ctrl+C typed: copy", PEditKey::Typed(3, true), false, 0, kEditKeyCopy},
        {"Ctrl+C pressed: copy", PEditKey::Pressed('C', true), false, 0, kEditKeyCopy},
        {"Ctrl+V typed", PEditKey::Typed(22, true), false, 0, kEditCharChanges},
        {"Ctrl+X pressed", PEditKey::Pressed('X', true), false, 0, kEditCharChanges},
        {"Ctrl+Z with undo", PEditKey::Typed(26, true), true, 0, kEditCharChanges},
        {"Ctrl+Z without undo", PEditKey::Pressed('Z', true), false, 0, kEditKeyNone},
        {"Up in a plain field", PEditKey::Pressed(kKeyUp), false, 0, kEditKeyNone},
        {"Up in a drop-down's field", PEditKey::Pressed(kKeyUp), false, 1, kEditKeyChanges},
        {"F4 in a drop-down's field", PEditKey::Pressed(kKeyF4), false, 1, kEditKeyChanges},
        {"Insert", PEditKey::Pressed(kKeyInsert), false, 0, kEditKeyNone},
        {"Shift+Insert", PEditKey::Pressed(kKeyInsert, false, true), false, 0, kEditKeyChanges},
        {"Delete", PEditKey::Pressed(kKeyDelete), false, 0, kEditKeyChanges},
        {"Left", PEditKey::Pressed(kKeyLeft), false, 0, kEditKeyNone},
        {"a letter", PEditKey::Typed('a'), false, 0, kEditCharChanges},
        {"a letter above 127", PEditKey::Typed(0xE5), false, 0, kEditCharChanges},
        {"Backspace", PEditKey::Typed(8), false, 0, kEditCharChanges},
        {"line feed", PEditKey::Typed(10), false, 0, kEditCharChanges},
        {"carriage return", PEditKey::Typed(13), false, 0, kEditCharChanges},
        {"Ctrl+A", PEditKey::Typed(1, true), false, 0, kEditKeyNone},
        {"Escape", PEditKey::Typed(27), false, 0, kEditKeyNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyEditKey(c.canUndo, c.key, c.keyMode), c.expected);
    }
}

TEST(EditKeys, CharacterFilterByKind) {
    struct Case {
        const char* name;
        unsigned flags;
        const char* text;
        PEditKey key;
        bool canUndo;
        bool allowed;
    };
    // Tab and copy pass even on a read-only field; all other keys tried there are refused,
    // whatever the kind. On an editable field the editing keys pass next, and after that the kind
    // decides about the character. The text matters for the identity number, where a second dash
    // is refused but a plus beside a dash is let through.
    const Case cases[] = {
        {"tab always", PEF_READONLY | PEF_INT, "", PEditKey::Typed(9), false, true},
        {"copy on a read-only field", PEF_READONLY | PEF_INT, "", PEditKey::Typed(3, true), false, true},
        {"backspace on a read-only field", PEF_READONLY | PEF_TEXT, "", PEditKey::Typed(8), false, false},
        {"a letter on a read-only text field", PEF_READONLY | PEF_TEXT, "", PEditKey::Typed('a'), false, false},
        {"backspace", kInt, "", PEditKey::Typed(8), false, true},
        {"paste", kInt, "", PEditKey::Typed(22, true), false, true},
        {"undo with something to undo", kInt, "", PEditKey::Typed(26, true), true, true},
        {"undo with nothing to undo", kInt, "", PEditKey::Typed(26, true), false, false},
        {"text takes everything", kText, "", PEditKey::Typed('{'), false, true},
        {"digit in an integer", kInt, "", PEditKey::Typed('7'), false, true},
        {"letter in an amount", kAmount, "", PEditKey::Typed('a'), false, false},
        {"minus in an amount", kAmount, "", PEditKey::Typed('-'), false, true},
        {"minus refused with 0x40", kAmount | PEF_NO_MINUS, "", PEditKey::Typed('-'), false, false},
        {"plus only with 0x80", kAmount, "", PEditKey::Typed('+'), false, false},
        {"plus with 0x80", kAmount | PEF_PLUS, "", PEditKey::Typed('+'), false, true},
        {"decimal comma in an amount", kAmount, "", PEditKey::Typed(','), false, true},
        {"decimal comma in an integer", kInt, "", PEditKey::Typed(','), false, false},
        {"colon in a decimal number of kind 19", PEF_EDITABLE | PEF_DECIMAL_COLON, "", PEditKey::Typed(':'), false, true},
        {"slash in a date", kDate, "", PEditKey::Typed('/'), false, true},
        {"colon in a date", kDate, "", PEditKey::Typed(':'), false, false},
        {"colon in a time", kTime, "", PEditKey::Typed(':'), false, true},
        {"first dash in an identity number", kOrgNo, "556677", PEditKey::Typed('-'), false, true},
        {"second dash in an identity number", kOrgNo, "556677-", PEditKey::Typed('-'), false, false},
        {"plus beside a dash", kOrgNo, "556677-", PEditKey::Typed('+'), false, true},
        {"letter in an identity number", kOrgNo, "", PEditKey::Typed('x'), false, false},
        {"an unknown kind takes nothing", PEF_EDITABLE | 5, "", PEditKey::Typed('1'), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsEditCharAllowed(c.canUndo, c.flags, c.text, c.key), c.allowed);
    }
}

TEST(EditKeys, Validity) {
    struct Case {
        const char* name;
        unsigned flags;
        std::string text;
        bool valid;
    };
    // Unfinished input counts as valid: an empty amount and a lone minus pass, so the check does
    // not promise that a number can be read. Separators are accepted in amounts but not in
    // integers. Identity numbers have ten digits with an optional sign after the sixth, or twelve
    // with an optional dash after the eighth; text after a blank is ignored. Dates pass here even
    // when unreadable.
    const Case cases[] = {
        {"empty amount", kAmount, "", true},
        {"lone minus", kAmount, "-", true},
        {"amount with decimals", kAmount, "-1234,50", true},
        {"letters in an amount", kAmount, "12a", false},
        {"two commas", kAmount, "1,2,3", false},
        {"unfocused amount with thousands separators", kAmount, std::string("1") + kNbsp + "234,50", true},
        {"minus refused with 0x40", kAmount | PEF_NO_MINUS, "-5", false},
        {"plus without 0x80", kAmount, "+5", false},
        {"plus with 0x80", kAmount | PEF_PLUS, "+5", true},
        {"decimals in an integer", kInt, "1,5", false},
        {"separators in an integer", kInt, std::string("1") + kNbsp + "234", false},
        {"ten digits", kOrgNo, "5566778899", true},
        {"ten digits with a dash", kOrgNo, "556677-8899", true},
        {"ten digits with a plus", kOrgNo, "121212+1212", true},
        {"six digits, a dash and three", kOrgNo, "556677-889", false},
        {"twelve digits", kOrgNo, "196612121234", true},
        {"twelve digits with a dash after the eighth", kOrgNo, "19661212-1234", true},
        {"thirteen digits", kOrgNo, "1966121212345", false},
        {"dash in the wrong place", kOrgNo, "5566-778899", false},
        {"ten digits and text after", kOrgNo, "5566778899 AB", true},
        {"a date is not checked here", kDate, "x", true},
        {"text", kText, "{}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsEditTextValid(c.flags, c.text.c_str()), c.valid);
    }
    // Separators are removed for the amount, which is why its display form passes the check above.
    // In a text field the same character is content and stays.
    EXPECT_EQ(EditTextOf(kAmount, (std::string("1") + kNbsp + "234,50").c_str()), CString("1234,50"));
    EXPECT_EQ(EditTextOf(kText, (std::string("1") + kNbsp + "234").c_str()), CString((std::string("1") + kNbsp + "234").c_str()));
}

TEST(EditKeys, TheIdentityNumbersDash) {
    struct Case {
        const char* name;
        const char* text;
        int caret;
        bool dash;
    };
    // The dash comes after exactly six digits, with the caret at the end and no dash yet. Numbers
    // starting with 18, 19 or 20 are left alone, because those may be the century of a
    // twelve-digit number; 21 gets its dash.
    const Case cases[] = {
        {"six digits starting 55", "556677", 6, true},
        {"six digits starting 19", "191212", 6, false},
        {"starting 18", "181212", 6, false},
        {"starting 20", "201212", 6, false},
        {"starting 21", "211212", 6, true},
        {"five digits", "55667", 5, false},
        {"caret inside", "556677", 3, false},
        {"a dash already", "55667-", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caret fills both position arguments, as in a field with nothing selected.
        EXPECT_EQ(WantsOrgNoDash(c.text, c.caret, c.caret), c.dash);
    }
}

TEST(EditKeys, WholeNumbersFromText) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<int> value;
    };
    // Reading stops at the decimal comma, so 12,50 gives 12 without rounding. Text without digits
    // gives 0, but a number outside the int range gives no value; the sixty nines make sure that a
    // very long text is caught as well. The smallest int is written as a subtraction because
    // 2147483648 itself does not fit an int.
    const Case cases[] = {
        {"plain", "42", 42},
        {"blanks and a sign", "  -17", -17},
        {"decimals dropped", "12,50", 12},
        {"thousands separators removed", std::string("1") + kNbsp + "234" + kNbsp + "567", 1234567},
        {"no digits", "abc", 0},
        {"empty", "", 0},
        {"the largest", "2147483647", 2147483647},
        {"the smallest", "-2147483648", -2147483647 - 1},
        {"too large", "2147483648", std::nullopt},
        {"far too large", std::string(60, '9'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextToIntChecked(c.text.c_str()), c.value);
        // The unchecked form returns 0 for an overflow as well, so a caller that must tell too
        // large from zero needs the checked one.
        EXPECT_EQ(TextToInt(c.text.c_str()), c.value.value_or(0));
    }
}

TEST(EditKeys, SpinSteps) {
    struct Case {
        const char* name;
        unsigned flags;
        const char* text;
        int step;
        int limit;
        // No value means that the step leaves the text alone, which is different from a step that
        // produces an empty text.
        std::optional<CString> result;
    };
    // Numbers lose their decimals before the step: 12,50 up is 12 + 1 = 13. A result below zero is
    // refused with or without the minus flag, while -5 + 6 = 1 is fine. A limit of 2 refuses 99 +
    // 1 because 100 has three characters; 0 sets no limit. A text field steps when it is empty or
    // holds a whole number, but not for other words. A date that cannot be read becomes today,
    // whatever the step.
    const Case cases[] = {
        {"amount up drops the decimals", kAmount, "12,50", 1, 0, CString("13")},
        {"amount 0,75 down would go below zero", kAmount, "0,75", -1, 0, std::nullopt},
        {"amount 0,75 up", kAmount, "0,75", 1, 0, CString("1")},
        {"below zero also when minus may be typed", kInt, "0", -1, 0, std::nullopt},
        {"below zero with 0x40", kInt | PEF_NO_MINUS, "0", -1, 0, std::nullopt},
        {"a negative number steps up", kInt, "-5", 6, 0, CString("1")},
        {"step 0 changes nothing", kInt, "5", 0, 0, std::nullopt},
        {"the text limit", kInt, "99", 1, 2, std::nullopt},
        {"within the text limit", kInt, "98", 1, 2, CString("99")},
        {"out of range", kInt, "2147483647", 1, 0, std::nullopt},
        {"an overflowing text", kInt, "99999999999999999999", 1, 0, std::nullopt},
        {"text holding a number", kText, "41", 1, 0, CString("42")},
        {"empty text", kText, "", 3, 0, CString("3")},
        {"text holding words", kText, "4 st", 1, 0, std::nullopt},
        {"text holding a lone minus", kText, "-", 1, 0, std::nullopt},
        {"date a day on", kDate, "2014-03-05", 1, 0, CString("2014-03-06")},
        {"date over the year's end", kDate, "2014-12-31", 1, 0, CString("2015-01-01")},
        {"date back", kDate, "20140301", -1, 0, CString("2014-02-28")},
        {"no date: today", kDate, "", 1, 0, CString("2024-06-30")},
        {"rubbish: today", kDate, "2014-13-45", -1, 0, CString("2024-06-30")},
        {"an identity number does not step", kOrgNo, "5566778899", 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Today is passed in as text, so this rule needs no fixed clock.
        EXPECT_EQ(SpinEditText(c.flags, c.text, c.step, c.limit, "2024-06-30"), c.result);
    }
}

TEST(EditKeys, PasteCleaning) {
    // With false each break character becomes a blank of its own, so a carriage return and line
    // feed leave two. With true they are kept as they are. The tab turns into four blanks in every
    // mode.
    EXPECT_EQ(CleanPasteText("a\tb\r\nc", false), CString("a    b  c"));
    EXPECT_EQ(CleanPasteText("a\tb\r\nc", true), CString("a    b\r\nc"));
    EXPECT_EQ(CleanPasteText("", false), CString());
    // A single-line grid cell drops the breaks instead.
    EXPECT_EQ(CleanPasteText("a\tb\r\nc", PasteLineBreaks::kDrop), CString("a    bc"));
    // A text of nothing but breaks ends up empty here, so a paste can come to nothing although the
    // clipboard was not empty.
    EXPECT_EQ(CleanPasteText("\r\n\n", PasteLineBreaks::kDrop), CString());
}

TEST(EditKeys, DatesInTheirFullForm) {
    const FixedClock clock(2024, 6, 30);
    EXPECT_EQ(NormalizedDateText("2014-3-5"), CString("2014-03-05"));
    EXPECT_EQ(NormalizedDateText("20140305"), CString("2014-03-05"));
    // A date already in full form comes back unchanged instead of giving no value.
    EXPECT_EQ(NormalizedDateText("2014-03-05"), CString("2014-03-05"));
    // Unreadable or empty text gives no value, so the caller can leave the field as it is. The
    // spin step differs here: it falls back to today.
    EXPECT_EQ(NormalizedDateText("5 mars"), std::nullopt);
    EXPECT_EQ(NormalizedDateText(""), std::nullopt);
}

}  // namespace
