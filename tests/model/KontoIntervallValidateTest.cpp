// The check of a typed base-account interval: each refusal with its own
// message, the bounds 1000 and 9998 hit exactly, and very long input.
#include <gtest/gtest.h>

#include "foundation/format/StrUtil.h"
#include "model/accounts/KontoIntervall.h"

namespace {

// The length of an item, without the blanks around it, decides how it is judged: four characters
// as an account, ten as a range, and other lengths get the message with the instruction. So
// "3000.-3099" and "3000-3099" are refused with different texts. An empty item is reported with
// the whole text, since the item itself has nothing to show.
TEST(ValidateKontoIntervall, AcceptsOrRefusesWithTheMessage) {
    struct Case {
        const char* name;
        const char* text;
        bool valid;
        const char* message;
    };
    // The common end of the message for items of other lengths. It follows directly on the quoted
    // item and so begins with the closing parenthesis.
    const char* const kOther =
        ").\n\nAnge ett eller flera konton eller kontointervall med kommatecken mellan, t ex "
        "1010..1079,1085,1090..1099";
    const Case cases[] = {
        {"an empty text", "", true, ""},
        {"the lowest account", "1000", true, ""},
        {"the highest account", "9998", true, ""},
        {"one below the lowest", "0999", false, "Felaktigt konto (0999)"},
        {"9999 is refused", "9999", false, "Felaktigt konto (9999)"},
        {"letters of four", "abcd", false, "Felaktigt konto (abcd)"},
        {"a whole range", "1000..9998", true, ""},
        {"a range of one account", "3000..3000", true, ""},
        {"a range below 1000", "0999..1000", false, "Felaktiga konton i kontointervall (0999..1000)"},
        {"a range up to 9999", "1000..9999", false, "Felaktiga konton i kontointervall (1000..9999)"},
        {"an inverted range", "3100..3000", false, "Felaktigt kontointervall (3100 är större än 3000)"},
        {"ten characters without the dots", "3000.-3099", false, "Felaktigt kontointervall (3000.-3099)"},
        {"blanks around items", " 1000 , 2000..2099 ", true, ""},
        {"a leading comma", ",1000", false, "Felaktigt (tomt) konto eller kontointervall (,1000)."},
        {"a trailing comma", "1000,", false, "Felaktigt (tomt) konto eller kontointervall (1000,)."},
        {"two commas with a blank between", "1000, ,2000", false,
         "Felaktigt (tomt) konto eller kontointervall (1000, ,2000)."},
        {"the second item is checked", "1000,12345", false, nullptr},
        {"a dash range", "3000-3099", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A text is put in beforehand to show that an accepted interval leaves the caller's
        // message untouched.
        CString message = "kept";
        EXPECT_EQ(ValidateKontoIntervall(c.text, message), c.valid);
        if (c.valid) {
            EXPECT_EQ(message, "kept");
        } else if (c.message) {
            // Cases with a null message check only the refusal here; their long texts are compared
            // in full after the loop.
            EXPECT_EQ(message, c.message);
        }
    }
    CString message;
    ASSERT_FALSE(ValidateKontoIntervall("1000,12345", message));
    EXPECT_EQ(message, CString("Felaktigt kontointervall (12345") + kOther);
    ASSERT_FALSE(ValidateKontoIntervall("3000-3099", message));
    EXPECT_EQ(message, CString("Felaktigt kontointervall (3000-3099") + kOther);
}

TEST(ValidateKontoIntervall, LongTextsAreCheckedWhole) {
    // 400 valid items (about 2,000 characters) pass; one bad item at the
    // end is found; a single 2,000-character item is refused with itself in
    // the message.
    CString many;
    // Gives the accounts 1000 to 1399, all within the permitted bounds, so only the item added
    // later can be refused.
    for (int i = 0; i < 400; ++i) {
        if (i) many += ",";
        many += FormatString("%d", 1000 + i);
    }
    CString message;
    EXPECT_TRUE(ValidateKontoIntervall(many, message));
    EXPECT_FALSE(ValidateKontoIntervall(many + ",99", message));
    // Only the start is compared, because the instruction follows: 26 characters lead up to the
    // item, and "99)" makes 29.
    EXPECT_EQ(message.Left(29), "Felaktigt kontointervall (99)");

    CString garbage('7', 2000);
    ASSERT_FALSE(ValidateKontoIntervall(garbage, message));
    // The 26 characters before the item plus its 2000 digits, which shows that the message does
    // not shorten a long item.
    EXPECT_EQ(message.Left(26 + 2000), "Felaktigt kontointervall (" + garbage);
}

}  // namespace
