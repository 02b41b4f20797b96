// The grid windows' rules that need no window: the style of a cell from the
// cell interface, the cell flags, the moves of the current cell, the column
// layouts, the settings key of the widths, the check-box cycle, the paste
// text, the combo entries and the caption's text rectangle.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/GridCellRules.h"
#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridColumnLayout.h"
#include "gridprint/gridwnd/GridComboItems.h"
#include "gridprint/gridwnd/GridMoves.h"

namespace {

// A cell interface over a few settings; everything else keeps its default.
class Cells : public CPGridCells {
public:
    int GetRowCount() override { return rows; }
    int GetColumnCount() override { return columns; }
    // The text names the source cell it came from, counted from 0: grid cell (1, 1) is source cell
    // (0, 0) and shows "t00", so a shifted row or column shows in the value.
    CString GetCellText(int r, int c) override { return CString(("t" + std::to_string(r) + std::to_string(c)).c_str()); }
    bool SetCellText(int, int, const CString&) override { return true; }
    CString GetColumnTitle(int c) override { return CString(("k" + std::to_string(c)).c_str()); }
    bool HasColumnHeaders() override { return columnHeaders; }
    bool HasRowHeaders() override { return rowHeaders; }
    bool HasThreeDHeaders() override { return threeD; }
    int GetCellType(int r, int c) override { return type; }
    // The pairs are source coordinates from 0, not grid numbers: {0, 1} marks grid cell (1, 2).
    bool IsCellReadOnly(int r, int c) override { return readOnly.count({r, c}) > 0; }
    bool LocksTopRows() override { return locksTopRows; }
    int GetCellControlId(int r, int c) override { return control; }
    bool CentersCheckBox(int r, int c) override { return centres; }
    // The list is offered for each cell whatever its control, so a style without one shows that
    // ComposeCellStyle left it out, not that the source had none.
    CString GetChoiceList(int r, int c) override { return "Ett\nTvå"; }

    int rows = 4;
    int columns = 3;
    bool columnHeaders = true;
    bool rowHeaders = false;
    bool threeD = true;
    int type = 1;
    int control = kGridEdit;
    bool centres = false;
    bool locksTopRows = false;
    std::set<std::pair<int, int>> readOnly;
};

struct Composed {
    bool answered;
    CPCellStyle style;
    CGridKitProperties properties;
};

// Row and column are grid numbers, where 0 is a header and 1 the first source row or column. A
// current cell left out or given as {} counts as no current cell in these tests.
Composed Compose(CPGridCells& cells, int row, int column, CGridCurrentCell current = {}) {
    // Each call starts with answered at false and a fresh style and properties, so nothing set for
    // one cell carries over into the next result.
    Composed out{};
    // The 0 is the modify type of a plain request, which fills in the value; with kStyleModifyNone
    // the value stays unset.
    out.answered = ComposeCellStyle(cells, row, column, 0, current, out.style, out.properties);
    return out;
}

}  // namespace

TEST(GridCellStyle, AlignmentByTypeAndCheckBox) {
    struct Case {
        const char* name;
        int type;
        int control;
        bool centres;
        int align;
    };
    // The type is taken modulo 32: 33 leaves 1, text, and goes left. Modulo 16 would not do, as 16
    // goes left while 0 goes right. Centring needs both the check-box control and the source's
    // word for it; with either missing the type decides, so type 2 stays right in an edit cell.
    const Case cases[] = {
        {"text", 1, kGridEdit, false, kAlignLeft},
        {"type 33 is text modulo 32", 33, kGridEdit, false, kAlignLeft},
        {"date", 6, kGridEdit, false, kAlignLeft},
        {"identity number", 16, kGridEdit, false, kAlignLeft},
        {"type 18 right", 18, kGridEdit, false, kAlignRight},
        {"type 0 right", 0, kGridEdit, false, kAlignRight},
        {"amount right", 2, kGridEdit, false, kAlignRight},
        {"centred check box", 2, kGridCheckButton, true, kAlignCentre},
        {"check box not centred keeps the type", 1, kGridCheckButton, false, kAlignLeft},
        {"centring only for check boxes", 2, kGridEdit, true, kAlignRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        cells.type = c.type;
        cells.control = c.control;
        cells.centres = c.centres;
        const Composed got = Compose(cells, 1, 1);
        ASSERT_TRUE(got.answered);
        EXPECT_EQ(got.style.horzAlign, c.align);
    }
}

TEST(GridCellStyle, DataCellFromTheInterface) {
    Cells cells;
    cells.readOnly = {{0, 1}};
    const Composed editable = Compose(cells, 1, 1);
    EXPECT_EQ(editable.style.value, CString("t00"));
    EXPECT_EQ(editable.style.interior, COLORREF(0xFFFFFF));
    EXPECT_EQ(editable.style.controlId, kGridEdit);
    // An editable cell must leave the flag unset, which is not the same as setting it to false;
    // the locked cell below holds true.
    EXPECT_FALSE(editable.style.readOnly.has_value());
    EXPECT_FALSE(editable.style.fontWeight.has_value());  // the standard font unchanged

    const Composed locked = Compose(cells, 1, 2);
    EXPECT_EQ(locked.style.readOnly, true);
    EXPECT_EQ(locked.style.interior, COLORREF(0xC0C0C0));  // the row colour of read-only cells
    EXPECT_FALSE(locked.style.enabled.has_value());         // read-only, yet it may become current
}

// Disabling takes three things together: the source locks its top rows, the grid row is 1 or 2,
// and the cell is read-only. The last two cases and the check after the loop each take one of them
// away.
TEST(GridCellStyle, LocksTopRowsDisablesOnlyReadOnlyCellsOfTheFirstTwoRows) {
    struct Case {
        const char* name;
        int gridRow;
        bool readOnly;
        bool disabled;
    };
    const Case cases[] = {
        {"first row read-only", 1, true, true},
        {"second row read-only", 2, true, true},
        {"third row read-only", 3, true, false},
        {"first row editable", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        cells.locksTopRows = true;
        if (c.readOnly) cells.readOnly = {{c.gridRow - 1, 0}};
        const Composed got = Compose(cells, c.gridRow, 1);
        // A flag left unset and one set to true both count as not disabled, so the case table
        // needs no third state.
        EXPECT_EQ(got.style.enabled.has_value() && !*got.style.enabled, c.disabled);
    }
    Cells open;
    open.readOnly = {{0, 0}};
    EXPECT_FALSE(Compose(open, 1, 1).style.enabled.has_value());
}

TEST(GridCellStyle, ChoiceListOnlyOnTheCurrentCell) {
    for (int control : {kGridCombo, kGridComboList}) {
        SCOPED_TRACE(control);
        Cells cells;
        cells.control = control;
        // The three calls differ in one argument at a time: the current cell gets the list, its
        // neighbour in the same row does not, and without a current cell (2, 2) goes without too.
        EXPECT_EQ(Compose(cells, 2, 2, {2, 2}).style.choiceList, CString("Ett\nTvå"));
        EXPECT_FALSE(Compose(cells, 2, 3, {2, 2}).style.choiceList.has_value());
        EXPECT_FALSE(Compose(cells, 2, 2, {}).style.choiceList.has_value());
    }
    Cells edit;
    EXPECT_FALSE(Compose(edit, 2, 2, {2, 2}).style.choiceList.has_value());
}

TEST(GridCellStyle, HiddenHeadersKeepTheGridsOwnStyle) {
    struct Case {
        const char* name;
        bool columnHeaders;
        bool rowHeaders;
        int row;
        int column;
        bool answered;
    };
    // Row 0 follows the column headers' switch, the corner included: (0, 0) is unanswered with row
    // headers alone and answered with column headers alone. Column 0 below it follows the row
    // headers' switch, and a data cell needs neither.
    const Case cases[] = {
        {"column header hidden", false, false, 0, 1, false},
        {"row header hidden", true, false, 2, 0, false},
        {"corner with only row headers", false, true, 0, 0, false},
        {"corner with column headers", true, false, 0, 0, true},
        {"row header shown", false, true, 2, 0, true},
        {"column header shown", true, false, 0, 2, true},
        {"data cell", false, false, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        cells.columnHeaders = c.columnHeaders;
        cells.rowHeaders = c.rowHeaders;
        EXPECT_EQ(Compose(cells, c.row, c.column).answered, c.answered);
    }
    Cells cells;
    const Composed header = Compose(cells, 0, 2);
    EXPECT_EQ(header.style.value, CString("k1"));
    EXPECT_EQ(header.style.controlId, kGridHeader);
    EXPECT_EQ(header.style.wrapText, false);
}

// A flat header gets a border on three sides. The one left unset is at the grid's outer edge: the
// top of a column header, the left of a row header.
TEST(GridCellStyle, FlatHeadersGetBordersOfTheHeaderPen) {
    Cells cells;
    cells.threeD = false;
    cells.rowHeaders = true;
    const Composed column = Compose(cells, 0, 1);
    EXPECT_FALSE(column.properties.threeDHeaders);
    EXPECT_EQ(column.style.borderLeft, kBorderSolid);
    EXPECT_EQ(column.style.borderRight, kBorderSolid);
    EXPECT_EQ(column.style.borderBottom, kBorderSolid);
    EXPECT_FALSE(column.style.borderTop.has_value());

    const Composed row = Compose(cells, 1, 0);
    EXPECT_EQ(row.style.borderTop, kBorderSolid);
    EXPECT_EQ(row.style.borderBottom, kBorderSolid);
    EXPECT_EQ(row.style.borderRight, kBorderSolid);
    EXPECT_FALSE(row.style.borderLeft.has_value());

    cells.threeD = true;
    const Composed raised = Compose(cells, 0, 1);
    EXPECT_TRUE(raised.properties.threeDHeaders);
    EXPECT_FALSE(raised.style.borderLeft.has_value());
}

TEST(GridCellStyle, NothingAskedForNothingChanged) {
    Cells cells;
    CPCellStyle style;
    CGridKitProperties properties;
    // The call still answers true: a request that changes nothing differs from a hidden header,
    // which answers false.
    EXPECT_TRUE(ComposeCellStyle(cells, 1, 1, kStyleModifyNone, {}, style, properties));
    EXPECT_FALSE(style.value.has_value());
}

TEST(GridCellFlags, ReadOnlyOrEditableWithTheType) {
    Cells cells;
    cells.type = 2;
    cells.readOnly = {{1, 1}};
    // The flags join the type in the low bits with one state bit: 0x400 | 2 = 0x402 when editable,
    // 0x800 | 2 = 0x802 when read-only. The coordinates here are the source's, from 0.
    EXPECT_EQ(cells.GetCellFlags(0, 0), 0x402);
    EXPECT_EQ(cells.GetCellFlags(1, 1), 0x802);
    EXPECT_TRUE(cells.IsEditorControlId(kGridEdit));
    EXPECT_TRUE(cells.IsEditorControlId(kGridCombo));
    EXPECT_FALSE(cells.IsEditorControlId(kGridComboList));
}

// ---------------------------------------------------------------------------
// Moves

namespace {

// A grid of rows x columns (grid numbers from 1) with read-only cells, cells
// the source refuses and covered ranges.
class MoveGrid : public CGridMoveContext {
public:
    MoveGrid(int r, int c) : rows(r), columns(c) {}
    int GetLastRow() override { return rows; }
    int GetLastColumn() override { return columns; }
    // Three kinds of obstacle are kept apart: disabled cells cannot become current, read-only ones
    // are passed if SkipsReadOnlyCells says so, and refused ones are turned down when the move is
    // put to the source.
    bool CanBeCurrent(int row, int column) override { return disabled.count({row, column}) == 0; }
    // Gives the first listed range that holds the cell, else a range of that one cell, so the
    // result always contains the cell asked for. With overlapping ranges the order in the list
    // would decide.
    CGridRange GetCoveredRange(int row, int column) override {
        for (const CGridRange& r : covered)
            if (row >= r.top && row <= r.bottom && column >= r.left && column <= r.right) return r;
        return CGridRange::Cell(row, column);
    }
    bool IsCellReadOnly(int row, int column) override { return readOnly.count({row, column}) > 0; }
    bool SkipsReadOnlyCells() override { return skips; }
    bool CanMoveCurrentCell(int, int, int toRow, int toColumn) override {
        // The candidate is noted before the answer is worked out, so refused cells are in the list
        // too, in the order of the walk.
        asked.emplace_back(toRow, toColumn);
        return refused.count({toRow, toColumn}) == 0;
    }

    int rows;
    int columns;
    bool skips = true;
    std::set<std::pair<int, int>> readOnly;
    std::set<std::pair<int, int>> refused;
    std::set<std::pair<int, int>> disabled;
    std::vector<CGridRange> covered;
    std::vector<std::pair<int, int>> asked;
};

using R = GridMoveResult;

}  // namespace

TEST(GridMoves, BaseRuleWrapsAndLeaves) {
    struct Case {
        const char* name;
        GridCell from;
        int direction;
        GridMoveResult expected;
    };
    // On this 2 x 3 grid a sideways move runs on in reading order: right from (1, 3) gives (2, 1),
    // and left from (2, 1) gives (1, 3). Up and down stop at the edge with kNone. Leaving carries
    // the cell (1, 1) in both directions.
    const Case cases[] = {
        {"right inside a row", {1, 1}, kMoveRight, {R::kSelect, {1, 2}}},
        {"right at the end of a row wraps", {1, 3}, kMoveRight, {R::kSelect, {2, 1}}},
        {"left at the start of a row wraps", {2, 1}, kMoveLeft, {R::kSelect, {1, 3}}},
        {"right at the last cell leaves to the next control at the top-left", {2, 3}, kMoveRight,
         {R::kLeaveNext, {1, 1}}},
        {"left at the first cell leaves to the previous control", {1, 1}, kMoveLeft, {R::kLeavePrevious, {1, 1}}},
        {"down at the last row stays", {2, 2}, kMoveDown, {R::kNone, {}}},
        {"up at the first row stays", {1, 2}, kMoveUp, {R::kNone, {}}},
        {"down", {1, 2}, kMoveDown, {R::kSelect, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveGrid grid(2, 3);
        EXPECT_EQ(BaseGridMove(grid, c.from, c.direction), c.expected);
    }
}

TEST(GridMoves, DataGridWalk) {
    struct Case {
        const char* name;
        std::set<std::pair<int, int>> readOnly;
        std::set<std::pair<int, int>> refused;
        bool skips;
        GridCell from;
        int direction;
        GridMoveResult expected;
    };
    // From (1, 3) a move right tries (2, 1), (2, 2) and (2, 3), passes them as read-only and takes
    // (3, 1). A move down keeps to its column: with (2, 1) refused it goes on to (3, 1), and with
    // (3, 1) read-only it ends in kNone instead of leaving. A jump has a single target, so a
    // refusal there ends the move.
    const Case cases[] = {
        {"right over a read-only row lands on the next editable cell", {{2, 1}, {2, 2}, {2, 3}}, {}, true,
         {1, 3}, kMoveRight, {R::kSelect, {3, 1}}},
        {"left skips read-only cells backwards over rows", {{2, 1}, {2, 2}, {2, 3}}, {}, true, {3, 1}, kMoveLeft,
         {R::kSelect, {1, 3}}},
        {"read-only cells are taken when the source does not skip them", {{1, 2}}, {}, false, {1, 1}, kMoveRight,
         {R::kSelect, {1, 2}}},
        {"a refused cell is passed and the walk goes on", {}, {{1, 2}}, true, {1, 1}, kMoveRight,
         {R::kSelect, {1, 3}}},
        {"down over a refused cell walks on down", {}, {{2, 1}}, true, {1, 1}, kMoveDown, {R::kSelect, {3, 1}}},
        {"down with nothing below ends", {{3, 1}}, {}, true, {2, 1}, kMoveDown, {R::kNone, {}}},
        {"right at the last cell leaves", {}, {}, true, {3, 3}, kMoveRight, {R::kLeaveNext, {1, 1}}},
        {"right from the last editable cell leaves", {{3, 2}, {3, 3}}, {}, true, {3, 1}, kMoveRight,
         {R::kLeaveNext, {1, 1}}},
        {"left at the first cell leaves", {}, {}, true, {1, 1}, kMoveLeft, {R::kLeavePrevious, {1, 1}}},
        {"direction 11 goes to the top-left", {}, {}, true, {3, 3}, kMoveTopLeft, {R::kSelect, {1, 1}}},
        {"direction 12 goes to the last cell", {}, {}, true, {1, 1}, kMoveLastCell, {R::kSelect, {3, 3}}},
        {"a refused jump ends the move", {}, {{3, 3}}, true, {1, 1}, kMoveLastCell, {R::kNone, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveGrid grid(3, 3);
        grid.readOnly = c.readOnly;
        grid.refused = c.refused;
        grid.skips = c.skips;
        EXPECT_EQ(DataGridMove(grid, c.from, c.direction), c.expected);
    }
}

TEST(GridMoves, EmptyGridIsLeftAtOnce) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        int direction;
        GridMoveResult::Kind kind;
    };
    // Without rows or columns there is no cell to stop at, so up and down leave as well, where a
    // filled grid answers kNone at its edge. Right and down go to the next control, left and up to
    // the previous one.
    const Case cases[] = {
        {"no rows, right", 0, 3, kMoveRight, R::kLeaveNext},
        {"no rows, down", 0, 3, kMoveDown, R::kLeaveNext},
        {"no columns, up", 3, 0, kMoveUp, R::kLeavePrevious},
        {"no rows, left", 0, 3, kMoveLeft, R::kLeavePrevious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveGrid grid(c.rows, c.columns);
        EXPECT_EQ(DataGridMove(grid, {0, 0}, c.direction).kind, c.kind);
    }
}

TEST(GridMoves, CoveredBlocksAndDisabledCells) {
    MoveGrid grid(3, 4);
    // The block covers row 1, columns 1 and 2. Right from (1, 1) therefore counts from column 2
    // and reaches (1, 3); up from (2, 2) meets (1, 2) inside the block and is turned to (1, 1).
    grid.covered = {CGridRange(1, 1, 1, 2)};
    // Right from a covered block starts at its far edge.
    EXPECT_EQ(DataGridMove(grid, {1, 1}, kMoveRight), (R{R::kSelect, {1, 3}}));
    // Landing inside a block takes its top-left cell.
    EXPECT_EQ(DataGridMove(grid, {2, 2}, kMoveUp), (R{R::kSelect, {1, 1}}));
    // Cells the grid cannot make current are passed.
    grid.disabled = {{2, 2}};
    EXPECT_EQ(DataGridMove(grid, {2, 1}, kMoveRight), (R{R::kSelect, {2, 3}}));
}

TEST(GridMoves, SourceIsAskedForEveryCandidate) {
    MoveGrid grid(1, 4);
    grid.refused = {{1, 2}, {1, 3}};
    EXPECT_EQ(DataGridMove(grid, {1, 1}, kMoveRight), (R{R::kSelect, {1, 4}}));
    // Each candidate is asked about once, the accepted one last; the cell the move starts from is
    // not asked about.
    EXPECT_EQ(grid.asked, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}}));
}

// ---------------------------------------------------------------------------
// Column layouts

namespace {

// A source whose answers about widths come from plain fields. The column count is the length of
// fixed, and percents is indexed without a check, so it needs at least as many entries.
class LayoutData : public CPGridData {
public:
    int GetRowCount() override { return 1; }
    int GetColumnCount() override { return static_cast<int>(fixed.size()); }
    CString GetCellText(int, int) override { return CString(); }
    int GetWidthMode() override { return mode; }
    int GetColumnWidth(int c) override { return fixed[static_cast<size_t>(c)]; }
    int GetColumnPercent(int c) override { return percents[static_cast<size_t>(c)]; }
    int GetStretchColumn() override { return stretch; }
    // Columns missing from the maps answer with limits too wide to bind, so a case names just the
    // columns it limits.
    int GetMinColumnWidth(int c) override { return minimum.count(c) ? minimum.at(c) : -2147483647; }
    int GetMaxColumnWidth(int c) override { return maximum.count(c) ? maximum.at(c) : 2147483647; }
    bool HasRowHeaders() override { return rowHeaders; }
    int GetRowHeaderWidth() override { return 20; }
    bool UsesKitLayout() override { return kit; }

    int mode = kWidthPercent;
    std::vector<int> fixed;
    std::vector<int> percents;
    int stretch = -1;
    std::map<int, int> minimum;
    std::map<int, int> maximum;
    bool rowHeaders = false;
    bool kit = false;
};

// Lets a case set the track maximum of the dragged column. With -1 there is no such maximum: a
// width of 120 passes unchanged.
class TrackData : public LayoutData {
public:
    int GetMaxTrackWidth(int) override { return maxTrack; }
    int maxTrack = -1;
};

}  // namespace

TEST(GridLayout, WidthModes) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> fixed;
        std::vector<int> percents;
        int stretch;
        std::map<int, int> minimum;
        std::map<int, int> maximum;
        std::vector<int> widths;
    };
    // The window is 400 wide, so a share of 25 gives 100. Mode 2 trims the last column once the
    // sum reaches 400, down to 399: 300 + 200 becomes 300 + 99. Mode 4 trims 202 + 200 to 202 +
    // 197 but keeps a sum of 403. The stretch column gets 400 - 100 - 100 = 200, or 3 when the
    // others need 480. The minimum comes before the maximum: 200 is raised to 300, then lowered to
    // 150.
    const Case cases[] = {
        {"percent mode", kWidthPercent, {-1, -1}, {25, 50}, -1, {}, {}, {100, 200}},
        {"mode 2: exactly the width ends one pixel inside", kWidthNeighbour, {200, 200}, {0, 0}, -1, {}, {}, {200, 199}},
        {"mode 2: beyond the width also ends inside", kWidthNeighbour, {300, 200}, {0, 0}, -1, {}, {}, {300, 99}},
        {"mode 2: narrower stays", kWidthNeighbour, {100, 100}, {0, 0}, -1, {}, {}, {100, 100}},
        {"mode 4: exactly the width ends one pixel inside", kWidthShared, {200, 200}, {0, 0}, -1, {}, {}, {200, 199}},
        {"mode 4: two over ends inside", kWidthShared, {202, 200}, {0, 0}, -1, {}, {}, {202, 197}},
        {"mode 4: three over is kept", kWidthShared, {203, 200}, {0, 0}, -1, {}, {}, {203, 200}},
        {"mode 3 keeps every width", kWidthStored, {200, 200}, {0, 0}, -1, {}, {}, {200, 200}},
        {"stretch column takes the rest", kWidthPercent, {-1, -1, -1}, {25, 0, 25}, 1, {}, {}, {100, 200, 100}},
        {"stretch column never under 3 pixels", kWidthPercent, {-1, -1, -1}, {60, 0, 60}, 1, {}, {}, {240, 3, 240}},
        {"minimum raises", kWidthPercent, {-1, -1}, {10, 10}, -1, {{0, 70}}, {}, {70, 40}},
        {"maximum lowers after the minimum", kWidthPercent, {-1, -1}, {50, 10}, -1, {{0, 300}}, {{0, 150}},
         {150, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutData data;
        data.mode = c.mode;
        data.fixed = c.fixed;
        data.percents = c.percents;
        data.stretch = c.stretch;
        data.minimum = c.minimum;
        data.maximum = c.maximum;
        const DataGridLayout layout = ComputeDataGridLayout(data, 400);
        EXPECT_FALSE(layout.useBaseLayout);
        EXPECT_EQ(layout.widths, c.widths);
    }
}

TEST(GridLayout, RowHeadersNarrowTheWidth) {
    LayoutData data;
    data.rowHeaders = true;
    data.fixed = {-1, -1};
    data.percents = {50, 50};
    // The header's 20 pixels come off first: 420 - 20 = 400, half of it for each column. Shares of
    // the full 420 would give 210.
    const DataGridLayout layout = ComputeDataGridLayout(data, 420);
    EXPECT_EQ(layout.headerWidth, 20);
    EXPECT_EQ(layout.widths, (std::vector<int>{200, 200}));
}

TEST(GridLayout, ModeZeroUsesTheBaseOrAPercentLayout) {
    LayoutData data;
    data.mode = kWidthKitLayout;
    data.fixed = {-1, -1};
    data.percents = {30, 0};
    data.stretch = 1;
    data.kit = true;
    EXPECT_TRUE(ComputeDataGridLayout(data, 400).useBaseLayout);
    data.kit = false;
    const DataGridLayout percent = ComputeDataGridLayout(data, 400);
    EXPECT_FALSE(percent.useBaseLayout);
    // 30 percent of 400 is 120, and the stretch column takes 399 - 120 = 279. Mode 0 counts the
    // rest to one pixel inside the edge, while percent mode fills the full 400.
    EXPECT_EQ(percent.widths, (std::vector<int>{120, 279}));
    data.percents = {130, 0};  // shares over 100 percent: the base layout
    EXPECT_TRUE(ComputeDataGridLayout(data, 400).useBaseLayout);
}

// Every column is widened to what its widest amount needs, within its
// maximum, before the stretch column takes the rest; the last column that
// is cut at the edge keeps its amount too.
TEST(GridLayout, AmountsWidenTheirColumnsWithinTheirMaxima) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> fixed;
        std::vector<int> percents;
        int stretch;
        std::map<int, int> maximum;
        std::vector<int> amounts;
        std::vector<int> widths;
    };
    // In the first case 10 percent is 40 pixels; column 1 grows to its amount of 85, column 2
    // wants 140 but stops at its maximum of 100, and 399 - 85 - 100 = 214 is left to stretch. The
    // stretch column's own amount counts even past the window: 400 - 320 leaves 80, yet it gets
    // 150. In mode 2 the cut to 99 comes first and the amount then raises it.
    const Case cases[] = {
        {"mode 0 percent layout", kWidthKitLayout, {-1, -1, -1}, {0, 10, 10}, 0, {{1, 100}, {2, 100}},
         {0, 85, 140}, {399 - 85 - 100, 85, 100}},
        {"percent mode: the stretch column gives way", kWidthPercent, {-1, -1, -1}, {0, 25, 25}, 0, {},
         {0, 180, 0}, {400 - 180 - 100, 180, 100}},
        {"the stretch column's own amount", kWidthPercent, {-1, -1}, {0, 80}, 0, {}, {150, 0}, {150, 320}},
        {"a stored width widened", kWidthStored, {50, 60}, {0, 0}, -1, {}, {70, 0}, {70, 60}},
        {"mode 2: the cut last column keeps its amount", kWidthNeighbour, {300, 200}, {0, 0}, -1, {}, {0, 120},
         {300, 120}},
        {"mode 2: the cut stops at the maximum", kWidthNeighbour, {300, 200}, {0, 0}, -1, {{1, 110}}, {0, 120},
         {300, 110}},
        {"no amounts told: as before", kWidthPercent, {-1, -1}, {25, 50}, -1, {}, {}, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutData data;
        data.mode = c.mode;
        data.fixed = c.fixed;
        data.percents = c.percents;
        data.stretch = c.stretch;
        data.maximum = c.maximum;
        const DataGridLayout layout = ComputeDataGridLayout(data, 400, c.amounts);
        EXPECT_FALSE(layout.useBaseLayout);
        EXPECT_EQ(layout.widths, c.widths);
    }
}

// A column title's words are never cut: every column is widened to what its
// title needs, beyond its maximum (unlike an amount), before the stretch
// column takes the rest; the last column cut at the edge keeps its title.
TEST(GridLayout, TitlesWidenTheirColumnsBeyondTheirMaxima) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> fixed;
        std::vector<int> percents;
        int stretch;
        std::map<int, int> maximum;
        std::vector<int> amounts;
        std::vector<int> titles;
        std::vector<int> widths;
    };
    // The second case shows the order: 10 percent is 40, the amount of 140 lifts it no further
    // than the maximum of 60, the title then takes it to 90, and 310 is left to stretch. Were the
    // maximum applied after the title, the column would end at 60. A width of 0 means hidden, and
    // a title of 80 must not bring the column back.
    const Case cases[] = {
        {"mode 0 percent layout, beyond the maximum", kWidthKitLayout, {-1, -1, -1}, {0, 10, 10}, 0,
         {{1, 30}, {2, 100}}, {}, {0, 85, 0}, {399 - 85 - 40, 85, 40}},
        {"the amount within the maximum, the title beyond it", kWidthPercent, {-1, -1}, {0, 10}, 0, {{1, 60}},
         {0, 140}, {0, 90}, {400 - 90, 90}},
        {"a title narrower than the amount changes nothing", kWidthPercent, {-1, -1}, {0, 10}, 0, {}, {0, 70},
         {0, 50}, {400 - 70, 70}},
        {"the stretch column's own title", kWidthPercent, {-1, -1}, {0, 80}, 0, {}, {}, {150, 0}, {150, 320}},
        {"a stored width widened", kWidthStored, {50, 60}, {0, 0}, -1, {}, {}, {0, 75}, {50, 75}},
        {"mode 2: the cut last column keeps its title", kWidthNeighbour, {300, 200}, {0, 0}, -1, {{1, 110}}, {},
         {0, 120}, {300, 120}},
        {"a column given no width stays hidden", kWidthStored, {0, 60}, {0, 0}, -1, {}, {}, {80, 0}, {0, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutData data;
        data.mode = c.mode;
        data.fixed = c.fixed;
        data.percents = c.percents;
        data.stretch = c.stretch;
        data.maximum = c.maximum;
        const DataGridLayout layout = ComputeDataGridLayout(data, 400, c.amounts, c.titles);
        EXPECT_FALSE(layout.useBaseLayout);
        EXPECT_EQ(layout.widths, c.widths);
    }
}

TEST(GridLayout, BaseLayoutFillsTheFirstDataColumn) {
    // The first entry is the row header's width, which becomes 0 when headers are off. The first
    // data column takes the rest up to one pixel inside the edge: 300 - 1 - 60 = 239, or 300 - 1 -
    // 30 - 60 = 209 with the header shown.
    EXPECT_EQ(BaseColumnLayout({30, 50, 60}, 300, false), (std::vector<int>{0, 239, 60}));
    EXPECT_EQ(BaseColumnLayout({30, 50, 60}, 300, true), (std::vector<int>{30, 209, 60}));
    // Contents wider than the window keep their widths.
    EXPECT_EQ(BaseColumnLayout({0, 250, 60}, 300, false), (std::vector<int>{0, 250, 60}));
}

TEST(GridLayout, DraggedWidthLimits) {
    struct Case {
        const char* name;
        int mode;
        int width;
        int expected;
    };
    // Column starts at 100, the grid's right edge is at 400.
    const Case cases[] = {
        {"never under 6 pixels", kWidthPercent, 2, 6},
        {"clipped 6 pixels inside the right edge", kWidthPercent, 500, 294},
        {"mode 0 lets the track run free", kWidthKitLayout, 500, 500},
        {"inside", kWidthPercent, 120, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutData data;
        data.mode = c.mode;
        // The upper limit comes from the start and the edge: 400 - 6 - 100 = 294. This source has
        // no widths or shares filled in, so the clamp must not ask for them; the empty vectors
        // would be read out of range.
        EXPECT_EQ(ClampTrackedWidth(data, 1, c.width, 100, 400), c.expected);
    }
}

// A border dragged stops where the column's widest amount would be cut,
// unless the track maximum is narrower.
TEST(GridLayout, ADraggedBorderStopsAtTheWidestAmount) {
    struct Case {
        const char* name;
        int width;
        int maxTrack;
        int expected;
    };
    // The amount of 75 is a floor under the dragged width, but it yields to the track maximum: 40
    // would become 75, and a maximum of 60 makes it 60.
    const Case cases[] = {
        {"narrower than the amount", 40, -1, 75},
        {"wider than the amount", 120, -1, 120},
        {"the track maximum wins", 40, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackData data;
        data.maxTrack = c.maxTrack;
        EXPECT_EQ(ClampTrackedWidth(data, 1, c.width, 100, 400, 75), c.expected);
    }
}

// A border dragged stops where a word of the column's title would be cut,
// whatever the track maximum.
TEST(GridLayout, ADraggedBorderStopsAtTheTitlesWords) {
    struct Case {
        const char* name;
        int width;
        int maxTrack;
        int expected;
    };
    // The title's 90 outranks both the amount of 75 and the track maximum of 60, so 40 ends at 90
    // with or without that maximum.
    const Case cases[] = {
        {"narrower than the title", 40, -1, 90},
        {"wider than the title", 120, -1, 120},
        {"beyond the track maximum", 40, 60, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackData data;
        data.maxTrack = c.maxTrack;
        EXPECT_EQ(ClampTrackedWidth(data, 1, c.width, 100, 400, 75, 90), c.expected);
    }
}

TEST(GridLayout, SettingsKeyOfTheWidths) {
    // The number joins both ids: 1234 * 65536 + 1001 = 80872425. With a first id of 0 the number
    // would be 1001 alone, the same for each window with such a control, and the key is empty
    // instead.
    EXPECT_EQ(GridLayoutKey(1234, 1001), CString("CWidth80872425"));
    EXPECT_EQ(GridLayoutKey(0, 1001), CString());
}

// ---------------------------------------------------------------------------
// Cell controls

TEST(GridCheckCycle, WithAndWithoutTriState) {
    CPCellStyle plain;
    EXPECT_EQ(NextCheckValue("1", plain), CString("0"));
    EXPECT_EQ(NextCheckValue("0", plain), CString("1"));
    EXPECT_EQ(NextCheckValue("", plain), CString("1"));
    EXPECT_EQ(CheckStateOf("", plain), 0);

    CPCellStyle tri;
    tri.triState = true;
    CString value = "1";
    std::vector<CString> seen;
    for (int k = 0; k < 3; ++k) {
        // Each result is fed back in, so three steps run the whole cycle from "1". With tri-state
        // the empty value is a state of its own, 2, where the plain style counts it as unchecked.
        value = NextCheckValue(value, tri);
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<CString>{"0", "", "1"}));
    EXPECT_EQ(CheckStateOf("", tri), 2);
    EXPECT_EQ(CheckStateOf("1", tri), 1);

    // Values of the style's user attributes replace "1" and "0".
    CPCellStyle named;
    named.userAttributes[kUserAttrChecked] = "Ja";
    named.userAttributes[kUserAttrUnchecked] = "Nej";
    EXPECT_EQ(NextCheckValue("Ja", named), CString("Nej"));
    EXPECT_EQ(NextCheckValue("Nej", named), CString("Ja"));
}

TEST(GridPaste, TabsAndLineBreaks) {
    // The second argument says whether line breaks may stay. A tab becomes four spaces either way;
    // for a single line \r\n is dropped whole, with no blank put between b and c.
    EXPECT_EQ(GridPasteText("a\tb\r\nc", false), CString("a    bc"));
    EXPECT_EQ(GridPasteText("a\tb\r\nc", true), CString("a    b\r\nc"));
    EXPECT_EQ(GridPasteText("\n", false), CString());
}

TEST(GridSearch, CharactersThatOpenTheSearch) {
    // Besides plain letters and digits, the Latin-1 codes of å, ä, ö, Å, Ä and Ö open the search,
    // while é (0xE9) and ü (0xFC) below do not, so a general test for letters would be wrong here.
    // The loop variable is an int so that a failure prints the code as a number.
    for (int ch : {int('a'), int('Z'), int('0'), int('9'), 0xE5, 0xE4, 0xF6, 0xC5, 0xC4, 0xD6})
        EXPECT_TRUE(IsGridSearchChar(static_cast<unsigned char>(ch))) << ch;
    for (int ch : {int('?'), int(' '), int('-'), 0xE9, 0xFC})
        EXPECT_FALSE(IsGridSearchChar(static_cast<unsigned char>(ch))) << ch;
}

TEST(GridComboItems, KeyedItems) {
    CGridComboItems items;
    // Tabs divide the entries and a bar divides text from key. Once entries carry keys, one
    // without a bar has the key "", while an index outside the list gives no value.
    items.SetKeyedChoiceList("Kronor|SEK\t\tEuro|eur\tUtan nyckel");
    ASSERT_EQ(items.GetCount(), 3);  // the empty entry is skipped
    EXPECT_EQ(items.GetText(1), CString("Euro"));
    EXPECT_EQ(items.GetItemKey(0), CString("SEK"));
    EXPECT_EQ(items.GetItemKey(2), CString(""));
    EXPECT_FALSE(items.GetItemKey(-1).has_value());

    EXPECT_EQ(items.SelectKeyText("EUR"), 1);  // case does not count
    CString key;
    EXPECT_EQ(items.GetSelKeyText(key), 1);
    EXPECT_EQ(key, CString("eur"));
    EXPECT_EQ(items.SelectKeyText("USD"), -1);
    EXPECT_EQ(items.GetCurSel(), -1);

    CGridComboItems numbers;
    numbers.AddStringKey("Ett", 1);
    numbers.AddStringKey("Tjugo", 20);
    EXPECT_EQ(numbers.SelectKey(20), 1);
    int n = 0;
    EXPECT_EQ(numbers.GetSelKey(n), 1);
    EXPECT_EQ(n, 20);

    CGridComboItems plain;
    plain.AddString("A");
    EXPECT_FALSE(plain.GetItemKey(0).has_value());  // no entry carries keys
}

TEST(GridComboItems, SourceListsSplitAtLineFeedsApplicationListsAtTabs) {
    CGridComboItems lines;
    // Here the line feed splits and the carriage return before it is dropped. The tab stays in the
    // text, and the closing line feed adds no empty entry.
    lines.SetLines("Ett\r\nTvå\tTre\n");
    ASSERT_EQ(lines.GetCount(), 2);
    EXPECT_EQ(lines.GetText(1), CString("Två\tTre"));

    CGridComboItems tabs;
    tabs.SetChoiceList("Ett\tTvå\nTre\t");
    ASSERT_EQ(tabs.GetCount(), 2);
    EXPECT_EQ(tabs.GetText(1), CString("Två\nTre"));
}

TEST(GridComboItems, ValueSelection) {
    CGridComboItems items;
    items.SetChoiceList("Alfa\tBeta\tBetala\t");
    struct Case {
        const char* name;
        const char* value;
        bool editPart;
        int selection;
    };
    // The cases share one list, so "Gamma" also shows that a miss clears the selection left by
    // "bet". That prefix fits both Beta and Betala, and the first wins. The empty text, though a
    // prefix of each entry, selects nothing.
    const Case cases[] = {
        {"exact", "Beta", false, 1},
        {"prefix, ignoring case", "bet", false, 1},
        {"unknown", "Gamma", false, -1},
        {"empty without an empty entry", "", false, -1},
        {"empty with an edit part", "", true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(items.SelectValue(c.value, c.editPart), c.selection);
        EXPECT_EQ(items.GetCurSel(), c.selection);
    }
    CGridComboItems withEmpty;
    withEmpty.AddString("A");
    withEmpty.AddString("");
    EXPECT_EQ(withEmpty.SelectValue("", false), 1);
    EXPECT_EQ(withEmpty.SelectValue("", true), -1);
}

TEST(GridComboItems, DropDownSize) {
    EXPECT_FALSE(ComboDropDownWidth(-1, 100, 2, 17).has_value());
    // A limit of 500 does not stretch the list beyond the 123 pixels its parts add up to, while a
    // limit of 80 cuts it. With -1 no width is given.
    EXPECT_EQ(ComboDropDownWidth(500, 100, 2, 17), 100 + 4 + 17 + 2);
    EXPECT_EQ(ComboDropDownWidth(80, 100, 2, 17), 80);
    EXPECT_FALSE(ComboDropDownHeight(8, 20, 15, 1).has_value());
    // The smaller of the first two numbers sets the rows: 4 against 20 gives 4 * 15 + 2 = 62, and
    // 12 against 3 gives 3 * 15 + 2 = 47.
    EXPECT_EQ(ComboDropDownHeight(4, 20, 15, 1), 4 * 15 + 2);
    EXPECT_EQ(ComboDropDownHeight(12, 3, 15, 1), 3 * 15 + 2);
}

TEST(GridEditRect, CaptionRoomOnlyAboveTenPixels) {
    const CRect tall(0, 0, 50, 30);
    // Bottom alignment moves the top of the text down by 10 pixels. At a height of 10 nothing
    // would be left for the text, so the rectangle stays whole; at 11 a single pixel remains.
    EXPECT_EQ(GridEditTextRect(tall, kAlignBottom), CRect(0, 10, 50, 30));
    EXPECT_EQ(GridEditTextRect(tall, kAlignTop), tall);
    const CRect low(0, 0, 50, 10);
    EXPECT_EQ(GridEditTextRect(low, kAlignBottom), low);
    const CRect eleven(0, 0, 50, 11);
    EXPECT_EQ(GridEditTextRect(eleven, kAlignBottom), CRect(0, 10, 50, 11));
}
