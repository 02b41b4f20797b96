/*
 * Checks the grid data source as a screen grid uses it: the defaults of a minimal source, cell
 * colours, column widths in each width mode, the saved layout, the header menu, the prefix search
 * and the answers to moves and keys. A Table1 supplies the cells and settings and is bound to a
 * FakeGrid, whose current cell, focus and widths the tests set by hand and whose calls list shows
 * what the source asked of it. Rows and columns count from 0 here. Several tests change state of
 * the whole process, such as the screen resolution, the settings file or the shared menu, and put
 * it back at their end.
 */
#include "gridprint/grid/GridData.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "TempFolder.h"
#include "foundation/env/IniFile.h"
#include "foundation/env/ScreenMetrics.h"
#include "gridprint/ExportTestSupport.h"
#include "gridprint/GridTestSupport.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

using namespace gridtest;

namespace {

// A source that supplies only what it must.
class Bare : public CPGridData {
public:
    int GetRowCount() override { return 4; }
    int GetColumnCount() override { return 2; }
    CString GetCellText(int r, int c) override { return "x"; }
};

class GridData : public ::testing::Test {
protected:
    // Colours, menus and widgets come from Qt, which needs an application object before any of
    // them is used.
    void SetUp() override { exporttest::EnsureApplication(); }
};

// The defaults fixed here are what each source gets that overrides nothing more: read-only cells
// of type 1, the window colour, black text, no length limit and widths left to the kit's layout.
TEST_F(GridData, ASourceOfThreeOperationsIsAPlainReadOnlyTextTable) {
    Bare t;
    EXPECT_FALSE(t.HasColumnHeaders());
    EXPECT_FALSE(t.HasRowHeaders());
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            EXPECT_TRUE(t.IsCellReadOnly(r, c));
            EXPECT_EQ(t.GetCellType(r, c), 1);
            int alignment = -1;
            EXPECT_FALSE(t.GetCellHorzAlign(r, c, alignment));
            EXPECT_EQ(t.GetRowBackColor(r, c), window);
            EXPECT_EQ(t.GetCellTextColor(r, c), 0u);
            EXPECT_EQ(t.GetCellControlId(r, c), kGridEdit);
            EXPECT_EQ(t.GetCellMaxLength(r, c), -1);
        }
    EXPECT_EQ(t.GetWidthMode(), kWidthKitLayout);
    EXPECT_EQ(t.GetStretchColumn(), 0);
    EXPECT_TRUE(t.UsesKitLayout());
    EXPECT_FALSE(t.KeepsColumnWidths());
    EXPECT_EQ(t.GetLayoutText(), "");
    // The columns just outside the table, -1 and 2, are asked as well; they get an empty suffix.
    for (int c = -1; c < 3; ++c) EXPECT_EQ(t.GetSortSuffix(c), "");
    EXPECT_EQ(t.GetActivation(), kActivateOnClick);
}

// The default is read when a source is constructed. The first one keeps its stripes although the
// default is switched off before the second is made, so changing it does not affect tables already
// in use.
TEST_F(GridData, StripingPaintsEverySecondRowOnAWhiteWindow) {
    CPGridData::SetStripingDefault(true);
    Bare striped;
    CPGridData::SetStripingDefault(false);
    Bare plain;
    // The stripes are tested for a white window, so the test stops here if the window has another
    // colour.
    ASSERT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    EXPECT_EQ(striped.GetRowBackColor(0, 0), 0xFFFFFFu);
    // Rows count from 0, so the grey ones are 1, 3 and so on.
    EXPECT_EQ(striped.GetRowBackColor(1, 0), kGridStripeGrey);
    EXPECT_EQ(striped.GetRowBackColor(3, 1), kGridStripeGrey);
    EXPECT_EQ(plain.GetRowBackColor(1, 0), 0xFFFFFFu);
}

struct TypeCase {
    // A type of 32 + 8 has the limit of type 8, so the added 32 does not change it.
    int type;
    // -1 means no limit.
    int maxLength;
};

TEST_F(GridData, MaximumLengthByType) {
    const TypeCase cases[] = {{1, -1},  {2, 14},  {4, 14},  {6, 10},  {7, 8},   {8, 23},  {10, 23},
                              {14, 23}, {19, 23}, {16, 13}, {17, 13}, {18, -1}, {15, -1}, {32 + 8, 23}};
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        Table1 t;
        t.titles = {"A"};
        t.types = {c.type};
        t.cells = {{"1"}};
        EXPECT_EQ(t.GetCellMaxLength(0, 0), c.maxLength);
        CPCellStyle style;
        t.AdjustCellStyle(style, 0, 0);
        // No limit must leave the style's maximum unset; passing -1 on would hand the grid a
        // length that means nothing to it.
        EXPECT_EQ(style.maxLength.has_value(), c.maxLength != -1);
        EXPECT_EQ(style.wrapText, std::optional<bool>(true));
    }
}

// Error pink comes before the colours of the current row. Only cells reported for the grid's own
// control number count, and a warning leaves the cell as it is unless the handler says that
// warnings are marked too. The small numbers such as 0x000003 are the test table's own colours,
// one for each state.
TEST_F(GridData, ACellInErrorIsPinkEvenOnTheCurrentRow) {
    Table1 t;
    t.titles = {"A", "B"};
    t.cells = {{"a", "b"}, {"c", "d"}};
    t.rowColouring = true;
    FakeGrid grid;
    grid.Bind(t);
    grid.currentRow = 1;
    grid.currentColumn = 0;
    grid.focus = true;
    CErrorWarningHandler errors;
    errors.AddErrorCell(grid.controlId, 1, 1, "Beloppet saknas.");
    errors.AddWarningCell(grid.controlId, 1, 0, "Kontrollera kontot.");
    // Cell 0,0 is reported under the next control number, so it has to keep the window colour
    // further down.
    errors.AddErrorCell(grid.controlId + 1, 0, 0, "Beloppet saknas.");  // another grid's
    t.SetErrorHandler(&errors);

    EXPECT_EQ(t.GetRowBackColor(1, 1), kGridErrorPink);
    EXPECT_EQ(t.GetCellBackColor(1, 1), kGridErrorPink);
    // The other cells of the current row take the read-only focus colour.
    EXPECT_EQ(t.GetRowBackColor(1, 0), 0x000003u);
    EXPECT_EQ(t.GetRowBackColor(0, 0), GetSysColor(COLOR_WINDOW));
    grid.focus = false;
    // The current row keeps a colour of its own when the focus leaves the grid, but a different
    // one.
    EXPECT_EQ(t.GetRowBackColor(1, 0), 0x000005u);

    struct MarkingWarnings : CErrorWarningHandler {
        bool MarkWarnings() override { return true; }
    } strict;
    // This is the same warning as before; only the handler's answer to MarkWarnings() turns the
    // cell pink.
    strict.AddWarningCell(grid.controlId, 1, 0, "Kontrollera kontot.");
    t.SetErrorHandler(&strict);
    EXPECT_EQ(t.GetRowBackColor(1, 0), kGridErrorPink);
}

// Without current-row colours only the current cell stands out, and only while the grid has the
// focus. With them the whole row is coloured, so cell 0,0 changes although the current cell is
// 0,1.
TEST_F(GridData, TheCurrentEditableCellTakesTheInputColourWhileTheGridHasTheFocus) {
    Table1 t;
    t.titles = {"A", "B"};
    t.cells = {{"a", "b"}};
    t.readOnly = false;
    FakeGrid grid;
    grid.Bind(t);
    grid.currentRow = 0;
    grid.currentColumn = 1;
    grid.focus = true;
    EXPECT_EQ(t.GetCellBackColor(0, 1), GetPColor().GetColor(PCOLOR_INPUTBACK));
    EXPECT_EQ(t.GetCellBackColor(0, 0), GetSysColor(COLOR_WINDOW));
    grid.focus = false;
    EXPECT_EQ(t.GetCellBackColor(0, 1), GetSysColor(COLOR_WINDOW));
    // With current-row colours, the editable focus colour.
    t.rowColouring = true;
    grid.focus = true;
    EXPECT_EQ(t.GetCellBackColor(0, 0), 0x000002u);
}

TEST_F(GridData, TextColourOfTheCurrentRow) {
    Table1 t;
    t.titles = {"A", "B"};
    t.cells = {{"a", "b"}, {"c", "d"}};
    t.rowColouring = true;
    FakeGrid grid;
    grid.Bind(t);
    grid.currentRow = 0;
    grid.currentColumn = 0;
    grid.focus = true;
    EXPECT_EQ(t.GetCellTextColor(0, 1), 0x000001u);
    EXPECT_EQ(t.GetCellTextColor(1, 1), 0u);
    grid.editing = true;
    // The cell being edited goes back to black text while the rest of its row keeps the row's text
    // colour.
    EXPECT_EQ(t.GetCellTextColor(0, 0), 0u);  // the cell being edited
    EXPECT_EQ(t.GetCellTextColor(0, 1), 0x000001u);
    grid.focus = false;
    EXPECT_EQ(t.GetCellTextColor(0, 1), 0x000004u);
}

struct WidthCase {
    const char* name;
    std::vector<int> percents;
    std::vector<int> expected;
};

// Of 300 pixels, 33 % is 99. In the first case the last column's 34 % would be 102, but only 300 -
// 198 - 1 = 101 are left for it. In the second its 33 % gives 99, the sum is 297 and the gap
// stays.
TEST_F(GridData, StoredModeWithoutStoredWidthsUsesPercentagesAndFillsTheLastColumn) {
    const WidthCase cases[] = {
        {"33/33/34: the last fills the rest less 1", {33, 33, 34}, {99, 99, 101}},
        {"33/33/33: the last ends 3 pixels short", {33, 33, 33}, {99, 99, 99}},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table1 t;
        t.titles = {"A", "B", "C"};
        t.percents = c.percents;
        t.widthMode = kWidthStored;
        FakeGrid grid;
        grid.clientWidth = 300;
        grid.Bind(t);
        for (int col = 0; col < 3; ++col) EXPECT_EQ(t.GetColumnWidth(col), c.expected[static_cast<size_t>(col)]);
        // A column outside the table answers -1 and not 0, which could be taken for a width.
        EXPECT_EQ(t.GetColumnWidth(3), -1);
        EXPECT_EQ(t.GetColumnWidth(-1), -1);
    }
}

TEST_F(GridData, StoredWidthsStayWithinTheTrackLimits) {
    Table1 t;
    t.titles = {"A", "B"};
    t.widthMode = kWidthStored;
    t.minTrack = 50;
    FakeGrid grid;
    grid.clientWidth = 300;
    grid.widths = {20, 200};
    grid.Bind(t);
    // The first change by hand takes all the grid's present widths over, 20 and 200, and then sets
    // column 1 to 210. The stored 20 is raised to the minimum of 50 when it is read.
    t.SetColumnWidth(1, 210);
    EXPECT_EQ(t.GetColumnWidth(0), 50);
    EXPECT_EQ(t.GetColumnWidth(1), 210);
    EXPECT_FALSE(t.RelayoutsOnResize());
}

// A column grows at the cost of the one to its right, so the total stays the same. The last column
// has no such neighbour, and its change is not carried out.
TEST_F(GridData, NeighbourModeMovesWidthToTheNextColumnButNotFromTheLast) {
    Table1 t;
    t.titles = {"A", "B", "C"};
    t.widthMode = kWidthNeighbour;
    FakeGrid grid;
    grid.clientWidth = 300;
    grid.widths = {100, 100, 100};
    grid.Bind(t);

    // The last column only takes the present widths over.
    t.SetColumnWidth(2, 150);
    // The asked-for 150 is dropped: the stored width is the grid's present 100 and the reference
    // is the client width. Nothing has changed on the screen, so the grid gets no call.
    EXPECT_EQ(t.GetStoredWidthCount(), 3);
    EXPECT_EQ(t.GetStoredWidth(2), 100);
    EXPECT_EQ(t.GetReferenceWidth(), 300);
    EXPECT_TRUE(grid.calls.empty());

    // Column 0 wider by 20: column 1 narrower by 20.
    t.SetColumnWidth(0, 120);
    EXPECT_EQ(t.GetStoredWidth(0), 120);
    EXPECT_EQ(t.GetStoredWidth(1), 80);
    EXPECT_EQ(grid.calls.back(), "widths changed 0,0");
    // Column 0 at 250: column 1 would be -50 and stays at 3 pixels.
    t.SetColumnWidth(0, 250);
    EXPECT_EQ(t.GetStoredWidth(1), 3);
    // The text holds the column count first, the widths from the fourth field on and the reference
    // width last. The widths now add up to 353, as the lower limit broke the balance.
    EXPECT_EQ(t.GetLayoutText(), "3;0;0;250;3;100;300");
}

TEST_F(GridData, SharedModeSpreadsExtraWidthOverTheColumns) {
    Table1 t;
    t.titles = {"A", "B", "C"};
    t.widthMode = kWidthShared;
    FakeGrid grid;
    grid.clientWidth = 200;
    grid.widths = {50, 50, 50};
    grid.Bind(t);
    t.SetColumnWidth(1, 60);  // stored 50/60/50 = 160, reference 200
    // Narrower than the columns: the reference becomes sum - 1.
    grid.clientWidth = 150;
    // Asking for a width is not a mere read in this mode: it is this call that lowers the
    // reference from 200 to 159. The steps of the test therefore depend on their order.
    EXPECT_EQ(t.GetColumnWidth(0), 50);
    EXPECT_EQ(t.GetReferenceWidth(), 159);
    // Wider again: 100 extra pixels, 33 each, the last one the rest.
    grid.clientWidth = 260;
    // The extra is 260 - 160 = 100 and a third of it is 33, giving 50 + 33 and 60 + 33. The last
    // column takes what the division left over, 84, so that the three fill 260 exactly.
    EXPECT_EQ(t.GetColumnWidth(0), 83);
    EXPECT_EQ(t.GetColumnWidth(1), 93);
    EXPECT_EQ(t.GetColumnWidth(2), 50 + 260 - 33 * 2 - 160);
}

struct TwipsCase {
    const char* name;
    int clientWidth;  // -1: unbound
    int percent;
    int pixelsPerInch;
    int twips;
};

// 10 % of 960 is 96 pixels, one inch at 96 dpi and so 1440 twips. A source without a grid, or with
// one that has no width yet, counts with 1000 pixels: 100 pixels, 1500 twips. A resolution of 0
// gives 0 instead of a division by zero.
TEST_F(GridData, ColumnWidthsInTwipsForPrinting) {
    const TwipsCase cases[] = {
        {"10 % of a 960-pixel window", 960, 10, 96, 1440},
        {"unbound: 10 % of 1000 pixels", -1, 10, 96, 1500},
        {"a window without width: 1000 pixels", 0, 10, 96, 1500},
        {"no percentage: -1 would be 40 pixels", 960, 0, 96, 0},
        {"0 dpi gives 0", 960, 10, 0, 0},
    };
    for (const TwipsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table1 t;
        t.titles = {"A"};
        t.percents = {c.percent};
        FakeGrid grid;
        grid.clientWidth = c.clientWidth;
        // A client width of 0 is still bound, which keeps a window without width apart from no
        // window at all.
        if (c.clientWidth >= 0) grid.Bind(t);
        SetScreenPixelsPerInchX(c.pixelsPerInch);
        EXPECT_EQ(t.GetColumnWidthTwips(0), c.twips);
    }
    // This restores the shared setting and is also needed by the checks below, whose twips are
    // counted at 96 dpi.
    SetScreenPixelsPerInchX(kDefaultScreenPixelsPerInch);

    // A percentage that gives -1 pixels counts as 40 pixels.
    struct Odd : Table1 {
        int GetColumnPercent(int) override { return -1; }
    } odd;
    odd.titles = {"A"};
    FakeGrid grid;
    // At 100 pixels, -1 percent is exactly -1 pixel. The 40 pixels used instead are 40 * 1440 / 96
    // = 600 twips.
    grid.clientWidth = 100;
    grid.Bind(odd);
    EXPECT_EQ(odd.GetColumnWidthTwips(0), 600);
    // The minimum track width raises a percentage width.
    Table1 narrow;
    narrow.titles = {"A"};
    // No grid is bound, so 1 % of 1000 gives 10 pixels, raised to 96.
    narrow.percents = {1};
    narrow.minTrack = 96;
    EXPECT_EQ(narrow.GetColumnWidthTwips(0), 1440);
}

TEST_F(GridData, LayoutTextRoundTripsAndIsIgnoredByAnotherColumnCount) {
    Table1 three;
    three.titles = {"A", "B", "C"};
    three.widthMode = kWidthShared;
    three.SetLayoutText("3;0;0;100;80;120;300");
    EXPECT_EQ(three.GetLayoutText(), "3;0;0;100;80;120;300");
    // Percentages are taken of the reference width and cut, not rounded up: 100 of 300 gives 33
    // and 120 of 300 gives 40.
    EXPECT_EQ(three.GetColumnWidthPercent(0), 33);
    EXPECT_EQ(three.GetColumnWidthPercent(2), 40);

    Table1 four;
    four.titles = {"A", "B", "C", "D"};
    // The count in the text, 3, does not fit four columns, so the text is dropped as a whole and
    // no width is taken from it.
    four.SetLayoutText("3;0;0;100;80;120;300");
    EXPECT_EQ(four.GetLayoutText(), "");
    EXPECT_EQ(four.GetStoredWidthCount(), 0);

    Table1 zero;
    zero.titles = {"A", "B", "C"};
    // A reference of 0 could not serve as the base of a percentage, so it makes the whole text
    // unusable. A width that is not a number is treated more gently: it counts as 0 and the rest
    // is kept.
    zero.SetLayoutText("3;0;0;100;80;120;0");
    EXPECT_EQ(zero.GetLayoutText(), "");
    zero.SetLayoutText("3;0;0;100;x;120;300");
    EXPECT_EQ(zero.GetLayoutText(), "3;0;0;100;0;120;300");
}

TEST_F(GridData, TheLayoutIsSavedUnderItsKeyAndTheKeyDeletedWhenEmpty) {
    TempFolder temp;
    const CString file = temp.File("SAMTRAK.INI").c_str();
    // The settings file is shared by the process; the layout calls below write to and read from
    // this temporary one until the name is cleared at the end.
    SetAppSettingsFile(file, "XELD Samtrak");
    Table1 t;
    t.titles = {"A", "B", "C"};
    t.widthMode = kWidthNeighbour;
    FakeGrid grid;
    grid.clientWidth = 300;
    grid.widths = {100, 100, 100};
    grid.Bind(t);
    // A source without a key has nowhere to put its layout, so saving answers false rather than
    // writing under an empty name.
    EXPECT_FALSE(t.SaveLayout());  // no key
    t.SetLayoutKey("GridLayoutTest");
    t.SetColumnWidth(0, 120);
    ASSERT_TRUE(t.SaveLayout());
    EXPECT_EQ(IniGetString("XELD Samtrak", "GridLayoutTest", "", file), "3;0;0;120;80;100;300");

    // A second source with the same columns and key stands for the next start of the program.
    Table1 loaded;
    loaded.titles = {"A", "B", "C"};
    loaded.widthMode = kWidthNeighbour;
    loaded.SetLayoutKey("GridLayoutTest");
    ASSERT_TRUE(loaded.LoadLayout());
    EXPECT_EQ(loaded.GetLayoutText(), "3;0;0;120;80;100;300");

    t.ResetColumnWidths();
    EXPECT_EQ(grid.calls.back(), "widths changed 0,0");
    // After the reset there is nothing to store, and saving counts as done when the key has been
    // removed. The default "gone" comes back only if the key is missing; a key with an empty value
    // would give "".
    ASSERT_TRUE(t.SaveLayout());
    EXPECT_EQ(IniGetString("XELD Samtrak", "GridLayoutTest", "gone", file), "gone");

    // Mode 0 keeps no widths: nothing is saved or loaded.
    Table1 plain;
    plain.titles = {"A"};
    plain.SetLayoutKey("GridLayoutTest");
    EXPECT_FALSE(plain.SaveLayout());
    EXPECT_FALSE(plain.LoadLayout());
    SetAppSettingsFile("", "");
}

TEST_F(GridData, TheHeaderMenuOffersTheResetWhileWidthsAreStored) {
    exporttest::EnsureApplication();
    QWidget window;
    Table1 t;
    t.titles = {"A", "B"};
    t.widthMode = kWidthShared;
    EXPECT_TRUE(t.OffersWidthReset());
    // The menu is shared, so it has to be obtained for the window before the source can add its
    // items to it.
    CRButtonMenu* menu = GetRButtonMenu(&window, 0, 0);
    ASSERT_NE(menu, nullptr);
    t.AddHeaderMenuItems(0);
    QList<QAction*> actions = menu->GetMenu()->actions();
    ASSERT_EQ(actions.size(), 1);  // no separator opens a menu
    EXPECT_EQ(menu->GetCommandCount(), 1);
    EXPECT_EQ(FromQString(actions[0]->text()), "Återställ kolumnbredder");
    // The item is shown as soon as the mode keeps widths, but it can be chosen only when some are
    // stored.
    EXPECT_FALSE(actions[0]->isEnabled());
    t.SetLayoutText("2;0;0;50;50;100");
    // The menu is not emptied in between, so the second call adds to the first: the old item, a
    // separator and the new item.
    t.AddHeaderMenuItems(0);
    actions = menu->GetMenu()->actions();
    ASSERT_EQ(actions.size(), 3);  // a separator between
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_TRUE(actions[2]->isEnabled());
    // The shared menu goes while the window it was made for still exists.
    DestroySharedRButtonMenu();
}

struct PrefixCase {
    const char* name;
    int current;  // -1: no current cell
    const char* prefix;
    const char* found;
    int currentAfter;
};

// The walk begins after the current row, goes round the end and comes to the current row last,
// ignoring case. From row 0, "ab" therefore skips "Abc" and finds "abd" at row 2; from row 2 it
// comes round to "Abc".
TEST_F(GridData, FindRowByPrefixSearchesOnFromTheRowAfterTheCurrentOne) {
    const PrefixCase cases[] = {
        {"from row 0 to abd", 0, "ab", "abd", 2},
        {"from row 2 round to Abc", 2, "ab", "Abc", 0},
        {"no match leaves the cell", 0, "q", "", 0},
        {"no current cell starts at row 0", -1, "ab", "Abc", 0},
        {"the current row is tried last", 1, "xy", "xyz", 1},
    };
    for (const PrefixCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table1 t;
        t.titles = {"Namn"};
        t.cells = {{"Abc"}, {"xyz"}, {"abd"}};
        FakeGrid grid;
        grid.Bind(t);
        grid.currentRow = c.current;
        grid.currentColumn = 0;
        EXPECT_EQ(t.FindRowByPrefix(c.prefix, 0), c.found);
        EXPECT_EQ(grid.currentRow, c.currentAfter);
    }
    Table1 unbound;
    unbound.titles = {"Namn"};
    unbound.cells = {{"Abc"}};
    EXPECT_EQ(unbound.FindRowByPrefix("a", 0), "");
}

// The arguments are the old row and column, then the new ones. Without row colours only the cell
// left behind needs drawing again. With them both rows change colour, and row selection adds the
// two notices, in this order and after the redrawing. A move within one row sends none.
TEST_F(GridData, AMoveOfTheRowRedrawsAndNotifiesInRowSelectMode) {
    Table1 t;
    t.titles = {"A"};
    t.cells = {{"a"}, {"b"}};
    FakeGrid grid;
    grid.Bind(t);
    t.OnCurrentCellChanged(0, 0, 1, 0);
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"redraw cell 0,0"}));
    grid.calls.clear();
    t.rowColouring = true;
    t.rowSelect = true;
    t.OnCurrentCellChanged(0, 0, 1, 0);
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"redraw row 0", "redraw row 1", "changed", "committed"}));
    grid.calls.clear();
    t.OnCurrentCellChanged(1, 0, 1, 0);  // the same row: only the old cell
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"redraw cell 1,0"}));
}

// Message 0x100 is a key going down and 0x101 a key coming up; 13 is Enter and 9 is Tab. Only
// these two, and only on the way down, reenter the cell. The answer is false each time, so the
// source never claims a key for itself.
TEST_F(GridData, EnterAndTabReenterTheCurrentCell) {
    Table1 t;
    FakeGrid grid;
    grid.Bind(t);
    EXPECT_FALSE(t.ProcessKeys(nullptr, 0x100, 13, 1, 0));
    EXPECT_FALSE(t.ProcessKeys(nullptr, 0x100, 9, 1, 0));
    EXPECT_FALSE(t.ProcessKeys(nullptr, 0x100, 65, 1, 0));
    EXPECT_FALSE(t.ProcessKeys(nullptr, 0x101, 13, 1, 0));
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"reenter", "reenter"}));
}

TEST_F(GridData, RefreshingTheCurrentRowKeepsTheCellInsideTheTable) {
    Table1 t;
    t.titles = {"A", "B"};
    t.cells = {{"a", "b"}, {"c", "d"}};
    FakeGrid grid;
    grid.Bind(t);
    grid.currentRow = 5;
    grid.currentColumn = 4;
    // The current cell 5,4 lies outside the two rows and columns, as after a removal of rows. It
    // is moved to the last cell, 1,1, before it is activated.
    EXPECT_TRUE(t.RefreshCurrentRow(true));
    EXPECT_EQ(grid.calls, (std::vector<std::string>{"current 1,1", "activate"}));
    grid.calls.clear();
    grid.editing = true;
    // While a cell is being edited the call does nothing, as moving or activating would disturb
    // the text being typed.
    t.RefreshCurrentRow(true);
    EXPECT_TRUE(grid.calls.empty());
}

TEST_F(GridData, TheTipOfACellIsItsText) {
    Table1 t;
    t.titles = {"A"};
    t.cells = {{"lång text"}};
    // The flag goes in by reference as true, so the check shows that the call itself clears it.
    bool flag = true;
    EXPECT_EQ(t.GetCellTipText(0, 0, flag, 0), "lång text");
    EXPECT_FALSE(flag);
    // Positions this far outside the table give an empty tip; they must be turned away before any
    // cell is looked up.
    EXPECT_EQ(t.GetCellTipText(2147483547, 2147483647, flag, 0), "");
}

// The inner block ends the life of the source before that of the grid. Its destructor has to clear
// the grid's pointer, or the grid would go on to use a source that is gone.
TEST_F(GridData, ADestroyedSourceLeavesItsGrid) {
    FakeGrid grid;
    {
        Table1 t;
        grid.Bind(t);
        EXPECT_EQ(grid.bound, &t);
    }
    EXPECT_EQ(grid.bound, nullptr);
}

// Without a grid each cell stands alone. With one, any cell inside a covered range gives the whole
// range: 2,2 lies within rows 1-2 and columns 1-3. The result is both returned and left in the
// argument.
TEST_F(GridData, CoveredRangeFromTheGridOrTheCellAlone) {
    Table1 t;
    CGridRange range;
    EXPECT_EQ(t.GetCoveredRange(2, 3, range), CGridRange::Cell(2, 3));
    FakeGrid grid;
    grid.covered = {CGridRange(1, 1, 2, 3)};
    grid.Bind(t);
    EXPECT_EQ(t.GetCoveredRange(2, 2, range), CGridRange(1, 1, 2, 3));
    EXPECT_EQ(range, CGridRange(1, 1, 2, 3));
}

}  // namespace
