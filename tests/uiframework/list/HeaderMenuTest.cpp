// The entries of the header's right-button menu.
#include <gtest/gtest.h>

#include "uiframework/list/ListHeader.h"

namespace {

// Turns a menu into one line, so that a case compares order, texts and states at once. Each entry
// ends with a bar and command 0 is a separator: a checked entry 502 reads "502 Fallande sortering
// [x]|".
std::string Describe(const std::vector<HeaderMenuEntry>& menu) {
    std::string text;
    for (const HeaderMenuEntry& e : menu) {
        if (e.command == 0) {
            text += "---|";
            continue;
        }
        text += std::to_string(e.command) + " " + e.text.str();
        if (e.checked) text += " [x]";
        if (!e.enabled) text += " (off)";
        text += "|";
    }
    return text;
}

TEST(HeaderMenu, EntriesBySortabilityMarkStyleAndWidths) {
    // The ampersand must not show up in the menu, where the search entry reads "Sök på Namn".
    CPColumn sortable("&Namn");
    sortable.SetSortMark(kSortDescending);
    CPColumn plain("Belopp");
    plain.SetSortable(false);
    struct Case {
        const char* name;
        const CPColumn* column;
        unsigned style;
        bool defaultWidths;
        std::string menu;
    };
    // Passed through CString so that the Swedish letters have the same form as in the menu's own
    // texts.
    const std::string search = CString("503 Sök på Namn\t<Tkn>").str();
    const std::string reset = CString("504 Återställ kolumnbredder").str();
    // A separator stands only between groups that are present: without the search entry one of the
    // two goes, and an unsortable column has none.
    const Case cases[] = {
        {"sortable, set widths", &sortable, 0, false,
         "501 Stigande sortering|502 Fallande sortering [x]|---|" + search + "|---|" + reset + "|"},
        {"sortable, default widths", &sortable, 0, true,
         "501 Stigande sortering|502 Fallande sortering [x]|---|" + search + "|---|" + reset + " (off)|"},
        {"sortable, no search (0x200)", &sortable, LHS_NOSEARCH, false,
         "501 Stigande sortering|502 Fallande sortering [x]|---|" + reset + "|"},
        {"not sortable", &plain, 0, false, reset + "|"},
        {"not sortable, default widths", &plain, 0, true, reset + " (off)|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Describe(BuildHeaderMenu(*c.column, c.style, c.defaultWidths)), c.menu);
    }
}

TEST(HeaderMenu, TheAscendingMarkIsChecked) {
    CPColumn column("Konto");
    column.SetSortMark(kSortAscending);
    const std::vector<HeaderMenuEntry> menu = BuildHeaderMenu(column, 0, true);
    // Stops the test before menu[0] and menu[1] are read from a shorter menu.
    ASSERT_GE(menu.size(), 2u);
    EXPECT_TRUE(menu[0].checked);
    EXPECT_FALSE(menu[1].checked);
}

TEST(HeaderMenu, HeightOfTheHeaderFromTheListFont) {
    // Both heights are the font's pixel height plus 11: 11 gives 22 and 13 gives 24.
    EXPECT_EQ(HeaderHeightForFont(-11), 22);
    EXPECT_EQ(HeaderHeightForFont(-13), 24);
    EXPECT_EQ(HeaderHeightForFont(0), 22);  // a list without a font
}

}  // namespace
