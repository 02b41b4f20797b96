// The formatting dialogs' lists and texts: reading a chosen entry back
// (inherit markers, yes/no, leading integers at the edges of int), the
// inherited-value texts, the alignment list's last entry and the cell-type
// entries against the report's value types.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "annualreport/document/RepValueType.h"
#include "areditor/format/ArFormatChoices.h"

namespace {

// Checks the functions between the combo boxes and the stored values, without any dialog or
// report. Some read a chosen entry back into a number or a text, others build the entries, the
// lists and the mapping between cell-type entries and value types. The directions depend on each
// other: FormatInherited writes "Standard (10)", and ParseIntChoice has to read it back as -1. A
// change of the words on one side therefore needs the same change on the other.
struct IntChoiceCase {
    const char* choice;
    int expected;
};

TEST(ArFormatChoices, ParseIntChoiceReadsInheritYesNoAndTheLeadingInteger) {
    // A text beginning with "Standard" or "Rad", in just that letter case, means inherit and gives
    // -1, so "Radhöjd" does too while "standard (10)" gives 0. "Ja" and "Nej" count in any letter
    // case but only as the whole text: "Jaha" gives 0. Otherwise the leading integer is read,
    // after spaces and a sign, and a number too large or too small stops at the limits of int.
    const IntChoiceCase cases[] = {
        {"Standard (10)", -1}, {"Standard", -1},   {"Rad (12)", -1},   {"Radhöjd", -1},  {"Ja", 1},
        {"ja", 1},             {"NEJ", 0},         {"Nej", 0},         {"Jaha", 0},      {"14", 14},
        {" 9 pt", 9},          {"12abc", 12},      {"abc", 0},         {"", 0},          {"-5", -5},
        {"-1", -1},            {"+3", 3},          {"0", 0},           {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"99999999999999999999", INT_MAX}, {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN}, {"standard (10)", 0},
    };
    for (const IntChoiceCase& c : cases) EXPECT_EQ(ParseIntChoice(c.choice), c.expected) << c.choice;
}

struct TextChoiceCase {
    const char* choice;
    const char* expected;
};

TEST(ArFormatChoices, ParseTextChoiceGivesTheEmptyTextForInheritedEntries) {
    const TextChoiceCase cases[] = {
        {"Standard (Arial)", ""},
        {"Rad (Times New Roman)", ""},
        {"Radiant", ""},  // a font beginning with "Rad" cannot be chosen
        {"Enligt kolumntyp", ""},
        {"enligt kolumntyp", "enligt kolumntyp"},  // only the exact word
        {"Enligt kolumntyp ", "Enligt kolumntyp "},
        {"Arial", "Arial"},
        {"Höger", "Höger"},
        {"", ""},
    };
    for (const TextChoiceCase& c : cases) EXPECT_EQ(ParseTextChoice(c.choice), c.expected) << c.choice;
}

struct InheritedCase {
    const char* label;
    const char* value;
    const char* ownLevel;
    const char* inherited;  // FormatInherited
    const char* shown;      // ArChoiceText at the level
};

TEST(ArFormatChoices, InheritedValuesShowTheirSourceUnlessItIsTheDialogsOwnLevel) {
    // An empty value gives an empty text even with a label, so no "Standard ()" appears. An empty
    // label leaves the value alone. ArChoiceText differs from FormatInherited only where the label
    // equals the dialog's own level: "Rad (Arial)" is shown as "Arial" in the row dialog.
    const InheritedCase cases[] = {
        {"Standard", "Arial", "Rad", "Standard (Arial)", "Standard (Arial)"},
        {"Rad", "Arial", "Rad", "Rad (Arial)", "Arial"},
        {"Rad", "12", "", "Rad (12)", "Rad (12)"},
        {"", "Höger", "", "Höger", "Höger"},
        {"", "Höger", "Rad", "Höger", "Höger"},
        {"Standard", "", "", "", ""},
    };
    for (const InheritedCase& c : cases) {
        EXPECT_EQ(FormatInherited(c.label, c.value), c.inherited) << c.label << "/" << c.value;
        EXPECT_EQ(ArChoiceText(c.label, c.value, c.ownLevel), c.shown) << c.label << "/" << c.value;
    }
    EXPECT_EQ(YesNoText(1), "Ja");
    // The not-decided marker -1 also reads as "Ja", so the text is meaningful only for a resolved
    // value.
    EXPECT_EQ(YesNoText(-1), "Ja");
    EXPECT_EQ(YesNoText(0), "Nej");
}

TEST(ArFormatChoices, TheListsEndWithTheExtraEntry) {
    EXPECT_EQ(ArWithExtra(ArFontSizeChoices(), "Standard (10)"),
              (std::vector<CString>{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36",
                                    "48", "72", "Standard (10)"}));
    EXPECT_EQ(ArLineSpacingChoices(), (std::vector<CString>{"80", "90", "95", "100", "105", "110", "120"}));
    const std::vector<CString> heights = ArRowHeightChoices();
    // An assertion that stops the test, as the lines below would read outside a shorter list.
    ASSERT_EQ(heights.size(), 20u);
    EXPECT_EQ(heights.front(), "30");
    EXPECT_EQ(heights[5], "75");
    EXPECT_EQ(heights.back(), "200");
    // No extra entry when there is no inherited value.
    EXPECT_EQ(ArWithExtra(ArYesNoChoices(), ""), (std::vector<CString>{"Ja", "Nej"}));
}

struct AlignmentListCase {
    const char* extra;
    std::vector<CString> expected;
};

TEST(ArFormatChoices, TheAlignmentListAddsTheColumnTypeEntryOnce) {
    // The extra entry goes before the column-type entry, which stays last in every case.
    const AlignmentListCase cases[] = {
        {"", {"Vänster", "Centrerad", "Höger", "Enligt kolumntyp"}},
        {"Rad (Höger)", {"Vänster", "Centrerad", "Höger", "Rad (Höger)", "Enligt kolumntyp"}},
        // The settings' alignment carries no label: the extra entry is
        // the word itself and is not repeated.
        {"Enligt kolumntyp", {"Vänster", "Centrerad", "Höger", "Enligt kolumntyp"}},
    };
    for (const AlignmentListCase& c : cases) EXPECT_EQ(ArAlignmentList(c.extra), c.expected) << c.extra;
}

TEST(ArFormatChoices, CellTypeEntriesMapToTheReportsValueTypes) {
    EXPECT_EQ(ArCellTypeChoices(),
              (std::vector<CString>{"Standard (Enligt kolumn)", "Text", "Tal", "Tal ingen decimal", "Tal 1 decimal",
                                    "Tal 2 decimaler", "Belopp ingen decimal", "TalText", "NotRef"}));
    // In the same order as the texts above: place i here is entry i of the list. An entry added to
    // one has to be added at the same place in the other.
    const int types[] = {kRepTypNone, kRepTypText, kRepTypTal,    kRepTypTal0,  kRepTypTal1,
                         kRepTypTal2, kRepTypBelopp, kRepTypTalText, kRepTypNotRef};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(GetCellTypeChoice(i), types[i]) << i;
        EXPECT_EQ(SelectCellTypeChoice(types[i]), i) << types[i];
    }
    // Outside the list: the column's type, and the first entry.
    EXPECT_EQ(GetCellTypeChoice(-1), kRepTypNone);
    // The list has nine entries, so 9 is the first index past its end.
    EXPECT_EQ(GetCellTypeChoice(9), kRepTypNone);
    // A value type without an entry of its own selects the first one.
    EXPECT_EQ(SelectCellTypeChoice(kRepTypTalSumma), 0);
    EXPECT_EQ(SelectCellTypeChoice(0), 0);
}

TEST(ArFormatChoices, FontFamiliesAreThoseTheProgramsTextsCanHold) {
    const std::vector<CString> fonts = ArInstalledFontFamilies();
    // The fonts depend on the machine, so no name or number of them is expected; the loop checks
    // rules that hold for whatever is installed.
    for (const CString& font : fonts) {
        EXPECT_FALSE(font.IsEmpty());
        // A question mark would be the trace of a character lost when the name was converted to
        // the program's text.
        EXPECT_EQ(font.Find('?'), -1) << font.str();
        // A maker's bracket ("C059 [UKWN]") is no face the printer finds.
        EXPECT_FALSE(font.view().ends_with(']')) << font.str();
        EXPECT_EQ(1, std::count(fonts.begin(), fonts.end(), font)) << font.str();
    }
}

}  // namespace
