// The worksheet grid's rules without a window: the walk of the current
// cell, the percent column layout and the tabular source's column table.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "gridprint/gridwnd/Grid2Rules.h"
#include "gridprint/gridwnd/TabGridData.h"

namespace {

// A worksheet of rows x columns (grid numbers from 1) with read-only cells.
class WalkGrid : public CGridMoveContext {
public:
    WalkGrid(int r, int c) : rows(r), columns(c) {}
    // Grid numbers start at 1, so the count is also the last number; a grid of 0 rows has last row
    // 0 and no valid cell.
    int GetLastRow() override { return rows; }
    int GetLastColumn() override { return columns; }
    // Each cell may be current, so only the edges and the read-only set decide where a walk stops.
    bool CanBeCurrent(int, int) override { return true; }
    // Each cell covers just itself; merged cells play no part in these walks.
    CGridRange GetCoveredRange(int row, int column) override { return CGridRange::Cell(row, column); }
    // The set holds {row, column} pairs in grid numbers, the same numbers the moves use.
    bool IsCellReadOnly(int row, int column) override { return readOnly.count({row, column}) > 0; }
    bool SkipsReadOnlyCells() override { return skips; }

    int rows;
    int columns;
    bool skips = true;
    std::set<std::pair<int, int>> readOnly;
};

using WalkResult = GridMoveResult;

}  // namespace

// Runs a table of single moves on a grid of 5 rows and 3 columns. The whole result is compared,
// both the kind of move and the cell it ends on.
TEST(WorksheetWalk, WrapsAtEveryEdgeAndLeavesAtTheEnds) {
    struct WalkCase {
        const char* name;
        std::set<std::pair<int, int>> readOnly;
        bool skips;
        GridCell from;
        int direction;
        // The cell counts even when the grid is left: down from {5, 3} leaves on {5, 3}, while
        // right from the same cell leaves on {1, 1}.
        GridMoveResult expected;
    };
    // A step that meets a read-only cell goes on in the same direction: left from {5, 1} wraps to
    // {4, 3}, and if that is read-only ends on {4, 2}. The jumps to row start, row end and
    // top-left neither wrap nor pass read-only cells.
    const WalkCase cases[] = {
        {"up from row 1 goes to the last row of the previous column", {}, true, {1, 3}, kMoveUp,
         {WalkResult::kSelect, {5, 2}}},
        {"left from column 1 of row 5 goes to the last column of row 4", {}, true, {5, 1}, kMoveLeft,
         {WalkResult::kSelect, {4, 3}}},
        {"down from the last row goes to row 1 of the next column", {}, true, {5, 1}, kMoveDown,
         {WalkResult::kSelect, {1, 2}}},
        {"right from the last column goes to column 1 of the next row", {}, true, {2, 3}, kMoveRight,
         {WalkResult::kSelect, {3, 1}}},
        {"a plain step", {}, true, {2, 2}, kMoveDown, {WalkResult::kSelect, {3, 2}}},
        {"down passes a read-only row", {{3, 1}, {3, 2}, {3, 3}}, true, {2, 2}, kMoveDown,
         {WalkResult::kSelect, {4, 2}}},
        {"left from column 1 passes a read-only last column", {{4, 3}}, true, {5, 1}, kMoveLeft,
         {WalkResult::kSelect, {4, 2}}},
        {"read-only cells are taken when the source does not skip them", {{3, 2}}, false, {2, 2}, kMoveDown,
         {WalkResult::kSelect, {3, 2}}},
        {"up in the first column leaves to the previous control", {}, true, {1, 1}, kMoveUp,
         {WalkResult::kLeavePrevious, {1, 1}}},
        {"left in the first row leaves to the previous control", {}, true, {1, 1}, kMoveLeft,
         {WalkResult::kLeavePrevious, {1, 1}}},
        {"down at the end leaves to the next control on the last cell", {}, true, {5, 3}, kMoveDown,
         {WalkResult::kLeaveNext, {5, 3}}},
        {"right at the end leaves to the next control on the top-left cell", {}, true, {5, 3}, kMoveRight,
         {WalkResult::kLeaveNext, {1, 1}}},
        {"down over read-only cells to the end leaves", {{5, 3}}, true, {4, 3}, kMoveDown,
         {WalkResult::kLeaveNext, {5, 3}}},
        {"row start does not wrap", {}, true, {3, 2}, kMoveRowStart, {WalkResult::kSelect, {3, 1}}},
        {"row end does not wrap", {}, true, {3, 2}, kMoveRowEnd, {WalkResult::kSelect, {3, 3}}},
        {"top-left does not wrap", {}, true, {4, 2}, kMoveTopLeft, {WalkResult::kSelect, {1, 1}}},
        {"a jump onto a read-only cell ends there", {{3, 1}}, true, {3, 2}, kMoveRowStart,
         {WalkResult::kSelect, {3, 1}}},
        {"a jump onto a read-only top-left cell ends there", {{1, 1}}, true, {3, 2}, kMoveTopLeft,
         {WalkResult::kSelect, {1, 1}}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected cells in the table depend on this size; changing it means working out the
        // wraps again.
        WalkGrid grid(5, 3);
        grid.readOnly = c.readOnly;
        grid.skips = c.skips;
        EXPECT_EQ(WorksheetGridMove(grid, c.from, c.direction), c.expected);
    }
}

// With no cell to stop on, the walk must still end, and on the side it was heading for: right
// gives the next control, up the previous one.
TEST(WorksheetWalk, AllReadOnlyGridIsLeft) {
    WalkGrid grid(2, 2);
    grid.readOnly = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    EXPECT_EQ(WorksheetGridMove(grid, {1, 1}, kMoveRight).kind, WalkResult::kLeaveNext);
    EXPECT_EQ(WorksheetGridMove(grid, {2, 2}, kMoveUp).kind, WalkResult::kLeavePrevious);
    // Without rows the start cell {1, 1} lies outside the grid, and the move must still come back
    // with a leave.
    WalkGrid empty(0, 3);
    EXPECT_EQ(WorksheetGridMove(empty, {1, 1}, kMoveDown).kind, WalkResult::kLeaveNext);
}

// Checks the widths in pixels and, when the percents cannot be used, the false return that leaves
// the widths empty.
TEST(WorksheetLayout, PercentLayoutAndItsFallback) {
    struct LayoutCase {
        const char* name;
        // The values of a share stand in this order: per cent, minimum, maximum, amount width,
        // title width. Those left out take their defaults.
        std::vector<Grid2ColumnShare> columns;
        // Counted from 0, unlike grid columns; -1 means that no column stretches.
        int stretch;
        int client;
        bool laidOut;
        std::vector<int> widths;
    };
    // Client 400 with 30 and 20 per cent gives 120 and 80, and the stretch column gets 400 - 1 -
    // 200 = 199. Limits come after the per cent: 10 per cent is 40, raised to 60. An amount of 200
    // stops at the maximum 150, but a title of 104 passes a maximum of 100. A stretch minimum may
    // push the total past the client width: 100 + 90 in 100.
    const LayoutCase cases[] = {
        {"percents of the width, the stretch column takes the rest less one",
         {{0}, {30}, {20}}, 0, 400, true, {399 - 120 - 80, 120, 80}},
        {"a minimum raises a column, a maximum cuts it",
         {{0}, {10, 60}, {50, -2147483647 - 1, 150}}, 0, 400, true, {399 - 60 - 150, 60, 150}},
        {"the stretch column keeps its minimum", {{0, 100}, {90}}, 0, 100, true, {100, 90}},
        {"percents that sum to 0 fall back to the fitted layout", {{0}, {0}}, 0, 400, false, {}},
        {"percents over 100 fall back", {{0}, {60}, {50}}, 0, 400, false, {}},
        {"exactly 100 is laid out", {{50}, {50}}, -1, 400, true, {200, 200}},
        {"an amount widens its column up to the column's maximum",
         {{0}, {10, 60, 150, 130}, {10, 60, 150, 200}}, 0, 400, true, {399 - 130 - 150, 130, 150}},
        {"an amount narrower than the per cent changes nothing", {{0}, {30, 0, 2147483647, 90}}, 0, 400, true,
         {399 - 120, 120}},
        {"the stretch column widens to its amount", {{0, 0, 2147483647, 300}, {50}}, 0, 400, true, {300, 200}},
        {"a column given no width stays hidden", {{0}, {0, 0, 2147483647, 80}, {10}}, 0, 400, true,
         {399 - 40, 0, 40}},
        // The group table's "Samtrakjust.": 1 per cent raised to 80, at
        // most 100; its one word needs 104.
        {"a title widens its column beyond the column's maximum",
         {{0}, {1, 80, 100, 0, 104}, {1, 80, 100, 0, 60}}, 0, 1920, true, {1919 - 104 - 80, 104, 80}},
        {"a title and a wider amount: the amount within the maximum",
         {{0}, {1, 80, 100, 140, 90}, {1, 80, 100, 95, 120}}, 0, 1000, true, {999 - 100 - 120, 100, 120}},
        {"the stretch column widens to its title", {{0, 0, 2147483647, 0, 320}, {50}}, 0, 400, true, {320, 200}},
        {"a hidden column stays hidden whatever its title", {{0}, {0, 0, 2147483647, 0, 80}, {10}}, 0, 400, true,
         {399 - 40, 0, 40}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts empty for each case, so the fallback cases also show that nothing was written.
        std::vector<int> widths;
        EXPECT_EQ(Grid2PercentLayout(c.columns, c.stretch, c.client, 0, widths), c.laidOut);
        EXPECT_EQ(widths, c.widths);
    }
}

// The per cent is taken of the full width, not of what the header column leaves: 50 per cent of
// 200 is 100, and the stretch column alone gives up the 20, ending at 79.
TEST(WorksheetLayout, TheHeaderColumnNarrowsTheStretchColumn) {
    std::vector<int> widths;
    ASSERT_TRUE(Grid2PercentLayout({{50}, {0}}, 1, 200, 20, widths));
    EXPECT_EQ(widths, (std::vector<int>{100, 200 - 20 - 100 - 1}));
}

namespace {

// Supplies only the rows and empty texts; the column answers under test come from the base class
// and its table.
class TabTableData : public CPTabGridData {
public:
    int GetRowCount() override { return 3; }
    CString GetCellText(int r, int c) override { return CString(); }
};

}  // namespace

// One object takes three tables in turn, so each SetColumns must replace the answers of the table
// before it.
TEST(TabGridData, ColumnsFromTheStaticTable) {
    // The second column has 0 per cent, which makes it the stretch column. The fourth value makes
    // a column read-only, the fifth is its maximum length, the sixth its control and the last its
    // title alignment.
    static const TabColumn stretchSecond[] = {
        {"Namn", 1, 70, 1, 0, 608, 0},
        {"Värde", 1, 0, 0, 0, 700, 2},
    };
    // 70 and 30 per cent leave no column at 0, hence the stretch column -1 below.
    static const TabColumn noStretch[] = {
        {"Namn", 1, 70, 0, 0, 608, 0},
        {"Datum", 6, 30, 0, 0, 608, 1},
    };
    static const TabColumn withCombo[] = {
        {"Val", 1, 50, 0, 0, 609, 0},
        {"Kort", 6, 50, 0, 4, 608, 0},
    };
    TabTableData data;
    // Before a table is set the stretch column is 0, not the -1 that a table without one gives.
    EXPECT_EQ(data.GetColumnCount(), 0);
    EXPECT_EQ(data.GetStretchColumn(), 0);

    ASSERT_TRUE(data.SetColumns(2, stretchSecond));
    EXPECT_EQ(data.GetStretchColumn(), 1);
    EXPECT_EQ(data.GetRowHeightPercent(), 100);
    EXPECT_EQ(data.GetCellControlId(0, 1), 608);  // 700 is shown as a plain edit cell
    EXPECT_EQ(data.GetColumnTitleAlign(1), 2);
    EXPECT_EQ(data.GetColumnTitle(1), CString("Värde"));
    EXPECT_TRUE(data.IsCellReadOnly(0, 0));
    EXPECT_FALSE(data.IsCellReadOnly(0, 1));

    ASSERT_TRUE(data.SetColumns(2, noStretch));
    EXPECT_EQ(data.GetStretchColumn(), -1);
    EXPECT_EQ(data.GetCellMaxLength(0, 1), 10);  // a date column of maximum 0 takes 10 characters

    ASSERT_TRUE(data.SetColumns(2, withCombo));
    // The table with a 609 column raises the row height from 100 to 125 per cent.
    EXPECT_EQ(data.GetRowHeightPercent(), 125);
    EXPECT_EQ(data.GetCellMaxLength(0, 1), 4);

    // Outside the table.
    EXPECT_EQ(data.GetColumnTitle(2), CString());
    // These answers are for the last table, whose columns are 0 and 1. Outside it a cell counts as
    // read-only, while type and per cent fall back to 1, not 0.
    EXPECT_TRUE(data.IsCellReadOnly(0, -1));
    EXPECT_EQ(data.GetCellType(0, 5), 1);
    EXPECT_EQ(data.GetCellMaxLength(0, 2), 0);
    EXPECT_EQ(data.GetColumnPercent(2), 1);
    EXPECT_EQ(data.GetCellControlId(0, 2), 0);
    EXPECT_EQ(data.GetColumnTitleAlign(-1), 0);
    // The row title is the row number plus one and is not held to the 3 rows.
    EXPECT_EQ(data.GetRowTitle(4), CString("5"));
    EXPECT_EQ(data.GetHeaderBackColor(), 0xC0C0C0u);
    // Starts at 0 so that the -1 below proves the call wrote it.
    int out = 0;
    EXPECT_TRUE(data.ControlHookE(0, 0, 0, out));
    EXPECT_EQ(out, -1);
}
