// The drop-down combo's rules without a window: the key table, the filter,
// row moves, placement, the automatic-open setting and the guards.
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "uiframework/SettingsAppSupport.h"
#include "TempFolder.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/combo/DialogCombo.h"

namespace {

// The base state is a text of four characters with the caret in the middle and nothing selected.
// The caret touches neither end, so a case that depends on an end must move it there itself.
ComboKeyState KeyState(int key) {
    ComboKeyState s;
    s.key = key;
    s.textLength = 4;
    s.selStart = 2;
    s.selEnd = 2;
    return s;
}

}  // namespace

// A row is one string whose columns are parted by tabs, and each column is tried from its own
// start. "ka" finds "Bank\tKASSA" through the second column, but not "Bank\tSkatt", where the
// letters lie inside the word.
TEST(ComboFilter, AColumnMustBeginWithTheFilterInAnyCase) {
    struct FilterCase {
        const char* name;
        const char* row;
        const char* filter;
        bool matches;
    };
    // The wildcards widen a prefix, they do not move its start: "k*a" and "?assa" both fit "Kassa"
    // from its first letter, while "ka*" still fails on "Skatt". The last case guards the end of a
    // column: a filter of three letters cannot fit a column of two.
    const FilterCase cases[] = {
        {"second column begins with it", "Bank\tKASSA", "ka", true},
        {"only inside a column", "Bank\tSkatt", "ka", false},
        {"empty filter matches all", "Bank\tSkatt", "", true},
        {"empty row, empty filter", "", "", true},
        {"empty row, a filter", "", "a", false},
        {"first column", "1910\tKassa", "19", true},
        {"wildcard inside the prefix", "1910\tKassa", "k*a", true},
        {"question mark", "1910\tKassa", "?assa", true},
        {"a wildcard is no licence to start late", "Bank\tSkatt", "ka*", false},
        {"Swedish letters fold", "Ägare\tÖvrigt", "öv", true},
        {"longer than the column", "AB", "ABC", false},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesFilter(c.row, c.filter), c.matches);
    }
}

// Row -1 means no row, both as the current row and as the answer for an empty list. The
// lastFromEnd flag counts when no row is current: from -1 in five rows it gives row 4, but up from
// row 2 gives row 1 even with the flag set.
TEST(ComboRows, UpAndDownStayInsideTheListAndStartAsAsked) {
    struct RowCase {
        const char* name;
        bool down;
        int current;
        int count;
        bool lastFromEnd;
        int expected;
    };
    const RowCase cases[] = {
        {"down from none: first row", true, -1, 5, false, 0},
        {"down from none, last from end: last row", true, -1, 5, true, 4},
        {"up from none: first row", false, -1, 5, false, 0},
        {"up from none, last from end: last row", false, -1, 5, true, 4},
        {"down in the middle", true, 2, 5, false, 3},
        {"up in the middle", false, 2, 5, true, 1},
        {"down at the last row stays", true, 4, 5, false, 4},
        {"up at the first row stays", false, 0, 5, false, 0},
        {"one row", true, 0, 1, true, 0},
        {"empty list: nothing", true, -1, 0, false, -1},
        {"empty list up: nothing", false, -1, 0, true, -1},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = c.down ? ComboRowBelow(c.current, c.count, c.lastFromEnd)
                               : ComboRowAbove(c.current, c.count, c.lastFromEnd);
        EXPECT_EQ(row, c.expected);
    }
}

// The list and the calendar share the rules for below, above and shifting left, but differ in
// width: a list of 300 under a combo of 400 grows to 400, while a calendar of 260 stays 260.
TEST(ComboPlacement, ADropDownOpensBelowOrAboveAndStaysOnTheScreen) {
    const QRect monitor(0, 0, 1280, 1000);
    struct PlaceCase {
        const char* name;
        bool calendar;
        QRect anchor;
        QSize size;
        QRect expected;
    };
    // Below means anchor top plus height, 100 + 21 = 121. At 779 the list would end at 800 + 200 =
    // 1000, exactly the screen's height, and stays below. At 900 it would end at 1121, so it goes
    // above, to 900 - 200 = 700. At the right edge x becomes 1280 - 300 = 980. A list of 1400
    // would land at -120 and is held at 0.
    const PlaceCase cases[] = {
        {"list below the combo", false, QRect(100, 100, 200, 21), QSize(300, 200), QRect(100, 121, 300, 200)},
        {"list widened to the combo", false, QRect(100, 100, 400, 21), QSize(300, 200), QRect(100, 121, 400, 200)},
        {"list above near the bottom", false, QRect(100, 900, 200, 21), QSize(300, 200), QRect(100, 700, 300, 200)},
        {"list just fits below", false, QRect(100, 779, 200, 21), QSize(300, 200), QRect(100, 800, 300, 200)},
        {"list shifted left near the right edge", false, QRect(1100, 100, 150, 21), QSize(300, 200),
         QRect(980, 121, 300, 200)},
        {"list wider than the screen starts at its left", false, QRect(100, 100, 150, 21), QSize(1400, 200),
         QRect(0, 121, 1400, 200)},
        {"calendar below", true, QRect(100, 100, 100, 21), QSize(260, 180), QRect(100, 121, 260, 180)},
        {"calendar keeps its width", true, QRect(100, 100, 400, 21), QSize(260, 180), QRect(100, 121, 260, 180)},
        {"calendar above near the bottom", true, QRect(10, 950, 100, 21), QSize(260, 180), QRect(10, 770, 260, 180)},
        {"calendar shifted left", true, QRect(1200, 100, 100, 21), QSize(260, 180), QRect(1020, 121, 260, 180)},
        {"calendar never left of 0", true, QRect(50, 100, 100, 21), QSize(1500, 180), QRect(0, 121, 1500, 180)},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = c.calendar ? PlaceCalendarDropDown(c.anchor, c.size, monitor)
                                        : PlaceListDropDown(c.anchor, c.size, monitor);
        EXPECT_EQ(placed, c.expected);
    }
    // A second screen to the right: the list keeps inside its left edge.
    const QRect second(1280, 0, 1280, 1000);
    // The combo starts at x 1200, left of this screen's edge at 1280, so the list is moved right
    // to 1280. The calendar below keeps 1200 with the same input.
    EXPECT_EQ(PlaceListDropDown(QRect(1200, 100, 100, 21), QSize(300, 100), second), QRect(1280, 121, 300, 100));
    // The calendar is only kept off negative x, whatever the screen.
    EXPECT_EQ(PlaceCalendarDropDown(QRect(1200, 100, 100, 21), QSize(300, 100), second), QRect(1200, 121, 300, 100));
}

// The fourth argument is the edit's top and tells which side the drop-down hangs on. A rect from
// 121 with the edit at 100 lies below and keeps its top. A rect from 700 with the edit at 900 lies
// above, so cutting its height from 200 to 100 moves the top to 800.
TEST(ComboPlacement, AResizedDropDownKeepsToTheScreenAndToItsEdit) {
    const QRect monitor(0, 0, 1280, 1000);
    // Below the edit: the top stays.
    EXPECT_EQ(ResizeDropDownRect(QRect(100, 121, 300, 200), 400, 300, 100, monitor), QRect(100, 121, 400, 300));
    // -1 keeps a side.
    EXPECT_EQ(ResizeDropDownRect(QRect(100, 121, 300, 200), -1, 250, 100, monitor), QRect(100, 121, 300, 250));
    // Too tall for the room below: it goes up.
    EXPECT_EQ(ResizeDropDownRect(QRect(100, 800, 300, 100), -1, 300, 779, monitor), QRect(100, 500, 300, 300));
    // Above the edit: the bottom stays on the edit.
    EXPECT_EQ(ResizeDropDownRect(QRect(100, 700, 300, 200), -1, 100, 900, monitor), QRect(100, 800, 300, 100));
    // Past the right edge: shifted left.
    EXPECT_EQ(ResizeDropDownRect(QRect(1000, 121, 200, 100), 400, -1, 100, monitor), QRect(880, 121, 400, 100));
}

// ClassifyComboKey gets the whole state in one struct and answers with an action, so each row of
// the table can be checked without a window or a real key event.
TEST(ComboKeys, EveryKeyOfTheEditFollowsTheTable) {
    struct KeyCase {
        const char* name;
        ComboKeyState state;
        ComboKeyAction expected;
    };
    // Each case starts from a fresh KeyState and changes its own copy, so no case can influence
    // another.
    auto with = [](int key, auto change) {
        ComboKeyState s = KeyState(key);
        change(s);
        return s;
    };
    auto plain = [](ComboKeyState&) {};
    auto open = [](ComboKeyState& s) { s.dropDownOpen = true; };
    auto multi = [](ComboKeyState& s) { s.multiLine = true; };
    auto readOnly = [](ComboKeyState& s) { s.readOnly = true; };
    auto atStart = [](ComboKeyState& s) { s.selStart = s.selEnd = 0; };
    // The value 4 is the textLength set by KeyState; the two must change together, or the caret
    // would no longer stand at the end.
    auto atEnd = [](ComboKeyState& s) { s.selStart = s.selEnd = 4; };
    // A full selection touches both ends of the text, so Left and Right both count as standing at
    // the edge.
    auto allSelected = [](ComboKeyState& s) {
        s.selStart = 0;
        s.selEnd = 4;
    };
    auto date = [](ComboKeyState& s) { s.dateMode = true; };
    auto ctrl = [](ComboKeyState& s) { s.ctrl = true; };
    auto alt = [](ComboKeyState& s) { s.alt = true; };
    // Left and Right leave the field when the caret is at that end and no drop-down is open; with
    // one open they stay editing keys even at the end. Modifiers outrank the key's plain meaning:
    // Ctrl+Down edits instead of opening, and Alt+Down toggles where plain Down would ask first.
    const KeyCase cases[] = {
        {"Tab", with(kComboKeyTab, plain), ComboKeyAction::CloseTakingThenNavigate},
        {"Tab, drop-down open", with(kComboKeyTab, open), ComboKeyAction::CloseTakingThenNavigate},
        {"Enter", with(kComboKeyEnter, open), ComboKeyAction::CloseTakingThenNavigate},
        {"Escape, open", with(kComboKeyEscape, open), ComboKeyAction::CloseCancelling},
        {"Escape, none open", with(kComboKeyEscape, plain), ComboKeyAction::Navigate},
        {"Left, open", with(kComboKeyLeft, [](ComboKeyState& s) { s.dropDownOpen = true, s.selStart = s.selEnd = 0; }),
         ComboKeyAction::Edit},
        {"Left inside the text", with(kComboKeyLeft, plain), ComboKeyAction::Edit},
        {"Left at the start", with(kComboKeyLeft, atStart), ComboKeyAction::NavigateThenEdit},
        {"Left, all selected", with(kComboKeyLeft, allSelected), ComboKeyAction::NavigateThenEdit},
        {"Right inside the text", with(kComboKeyRight, plain), ComboKeyAction::Edit},
        {"Right at the end", with(kComboKeyRight, atEnd), ComboKeyAction::NavigateThenEdit},
        {"Right, all selected", with(kComboKeyRight, allSelected), ComboKeyAction::NavigateThenEdit},
        {"Right, open", with(kComboKeyRight, [](ComboKeyState& s) { s.dropDownOpen = true, s.selStart = s.selEnd = 4; }),
         ComboKeyAction::Edit},
        {"Up", with(kComboKeyUp, plain), ComboKeyAction::NavigateElseDropDown},
        {"Up, read-only", with(kComboKeyUp, readOnly), ComboKeyAction::Refuse},
        {"Up, open", with(kComboKeyUp, open), ComboKeyAction::SelectPrevious},
        {"Up, multi-line", with(kComboKeyUp, multi), ComboKeyAction::Edit},
        {"Down", with(kComboKeyDown, plain), ComboKeyAction::QueryThenDropDown},
        {"Down, read-only", with(kComboKeyDown, readOnly), ComboKeyAction::Refuse},
        {"Down, open", with(kComboKeyDown, open), ComboKeyAction::QueryThenSelectNext},
        {"Down, multi-line", with(kComboKeyDown, multi), ComboKeyAction::QueryThenEdit},
        {"Delete", with(kComboKeyDelete, plain), ComboKeyAction::TypeAsCharacter},
        {"Delete in a date", with(kComboKeyDelete, date), ComboKeyAction::Edit},
        {"another key", with(0x24, plain), ComboKeyAction::Edit},
        {"Ctrl+Down", with(kComboKeyDown, ctrl), ComboKeyAction::Edit},
        {"Ctrl+Escape", with(kComboKeyEscape, ctrl), ComboKeyAction::Edit},
        {"Alt+Down", with(kComboKeyDown, alt), ComboKeyAction::ToggleDropDown},
        {"Alt+Up", with(kComboKeyUp, alt), ComboKeyAction::ToggleDropDown},
        {"Alt+Left", with(kComboKeyLeft, alt), ComboKeyAction::SystemDefault},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyComboKey(c.state), c.expected);
    }
}

// A stored 99 counts as no setting, which leaves the caller's flag in charge. Other stored numbers
// decide by being zero or not, so "7" turns opening on although the caller has it off.
TEST(ComboAutoDropDown, TheSettingsFileForcesTheCombosOwnChoiceUnless99) {
    struct ForceCase {
        const char* name;
        const char* stored;  // null: not in the file
        bool caller;
        bool expected;
        bool usesCaller;
    };
    const ForceCase cases[] = {
        {"absent, caller on", nullptr, true, true, true},
        {"absent, caller off", nullptr, false, false, true},
        {"99 as absent", "99", false, false, true},
        {"0 forces off", "0", true, false, false},
        {"1 forces on", "1", false, true, false},
        {"any other non-zero forces on", "7", false, true, false},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so a value stored by one case is not found by the next.
        // The support object uses the folder and is declared after it, which makes it go first.
        TempFolder temp;
        SettingsAppSupport support{temp};
        if (c.stored) {
            ASSERT_TRUE(support.Set("ForceAutoDropDownSetting", c.stored));
        }
        // The case table is const and the combo writes through the pointer it is given, so it
        // works on a copy. The copy is declared before the combo and therefore outlives it.
        bool caller = c.caller;
        CPDialogCombo combo;
        combo.ReadAutoDropDownSetting(&caller);
        EXPECT_TRUE(combo.HasAutoDropDownSetting());
        EXPECT_EQ(combo.ShouldAutoDropDown(), c.expected);
        // The check box writes where the choice lives.
        combo.SetAutoDropDown(!c.expected);
        // The opposite of the present choice was just written. Without a forced value it lands in
        // the caller's flag. With "0" stored and the caller on, the flag stays on and the combo
        // holds the new choice itself.
        EXPECT_EQ(caller, c.usesCaller ? !c.expected : c.caller);
        EXPECT_EQ(combo.GetAutoDropDown(), !c.expected);
    }
    // Without a setting the combo always opens.
    CPDialogCombo always;
    EXPECT_FALSE(always.HasAutoDropDownSetting());
    EXPECT_TRUE(always.ShouldAutoDropDown());
    // With no setting read, turning automatic opening off has no effect on whether the combo
    // opens.
    always.SetAutoDropDown(false);
    EXPECT_TRUE(always.ShouldAutoDropDown());
}

TEST(ComboGuards, AGuardedStepDoesNotRunWithinItselfAndIsFreedOnEveryExit) {
    bool flag = false;
    int runs = 0;
    // The step calls itself up to depth 3, so without the guard one call would count four runs.
    // The inner call finds the flag taken and returns, which leaves one. It is a std::function
    // captured by reference because a lambda cannot name itself.
    std::function<void(int)> step = [&](int depth) {
        const CComboReentryGuard guard(flag);
        if (!guard.Entered()) return;
        ++runs;
        if (depth < 3) step(depth + 1);
    };
    step(0);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(flag);
    // An exception leaves the flag free too.
    try {
        // The throw leaves the block while the guard holds the flag, so the guard's destructor has
        // to release it during unwinding.
        const CComboReentryGuard guard(flag);
        throw std::runtime_error("avbrott");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(flag);
    // A second outer call must get in again, which raises the count from 1 to 2; a flag left set
    // would keep it at 1.
    step(0);
    EXPECT_EQ(runs, 2);
}

TEST(ComboColumns, TheDefaultIsTwoUntitledColumns) {
    const ListColumnSpan columns = DefaultComboColumns();
    // The size is asserted first because the loop would pass without a single check on an empty
    // span.
    ASSERT_EQ(columns.size(), 2u);
    for (const ListColumnDesc& c : columns) {
        EXPECT_EQ(c.alignment, kColumnAlignLeft);
        EXPECT_EQ(c.widthShare, 50);
        EXPECT_TRUE(c.resizable);
        EXPECT_TRUE(c.sortable);
        EXPECT_EQ(c.title, nullptr);
    }
}
