// Fakes of the grid windows the grid data sources reach through their
// links, and small tables to print and export.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gridprint/grid/Grid2Link.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/grid/GridData2.h"

namespace gridtest {

// The worksheet grid window as the data sees it: a current cell (grid
// numbers) and a client width, and a record of the moves it was asked for.
class FakeGrid2 : public CPGrid2Link {
public:
    // The fake stays at one address for its whole life: Bind hands that address to the data
    // source, and a copy would carry the same bound pointer while the data still pointed at the
    // first object.
    FakeGrid2() = default;
    FakeGrid2(const FakeGrid2&) = delete;
    FakeGrid2& operator=(const FakeGrid2&) = delete;
    // Like a grid window, it unbinds itself when it goes first.
    ~FakeGrid2() override {
        // The link is cleared only when the data still points here. If the data has since been
        // bound to another fake, that newer link stays untouched.
        if (bound && bound->GetGrid() == this) bound->SetGrid(nullptr);
    }
    // Links both directions, so either side can go first. One fake serves one data source at a
    // time: the destructor unlinks only the one bound last.
    void Bind(CPGridData2& data) {
        bound = &data;
        data.SetGrid(this);
    }

    int GetClientWidth() const override { return clientWidth; }
    // The row alone decides whether there is a current cell. On false, row and column keep
    // whatever the caller had in them.
    bool GetCurrentCell(int& row, int& column) const override {
        if (currentRow < 0) return false;
        row = currentRow;
        column = currentColumn;
        return true;
    }
    // Takes any numbers without a range check and notes the move first. Moving to row -1 therefore
    // succeeds, and GetCurrentCell then reports that there is no current cell.
    bool SetCurrentCell(int row, int column) override {
        moves.emplace_back(row, column);
        currentRow = row;
        currentColumn = column;
        return true;
    }
    void RefreshActiveCellControl() override { ++refreshes; }
    void OnDataDestroyed(CPGridData2* data) override {
        // Kept only so that a test can compare the address. The object behind it is going away and
        // must not be read through this pointer.
        destroyed = data;
        // Without this the destructor would call GetGrid on data that no longer exists.
        if (bound == data) bound = nullptr;
    }

    int clientWidth = 0;
    int currentRow = -1;
    int currentColumn = -1;
    std::vector<std::pair<int, int>> moves;
    int refreshes = 0;
    CPGridData2* destroyed = nullptr;
    // Not owned; the test must keep the data alive or let it report its end through
    // OnDataDestroyed.
    CPGridData2* bound = nullptr;
};

// A worksheet table of texts with a type and a width share per column.
class Table2 : public CPGridData2 {
public:
    int GetRowCount() override { return static_cast<int>(cells.size()); }
    // The titles decide how many columns there are. A row with more texts than titles has the
    // surplus left out, so a table needs titles even when it does not print them.
    int GetColumnCount() override { return static_cast<int>(titles.size()); }
    // Rows may be shorter than the title list. With three titles and a row of two texts, column 2
    // gives an empty text, as does any cell outside the table.
    CString GetCellText(int row, int col) override {
        if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return CString();
        const auto& line = cells[static_cast<size_t>(row)];
        return col < static_cast<int>(line.size()) ? line[static_cast<size_t>(col)] : CString();
    }
    CString GetColumnTitle(int col) override {
        return col >= 0 && col < GetColumnCount() ? titles[static_cast<size_t>(col)] : CString();
    }
    // The type goes by column and is the same on every row. Columns beyond the end of the list get
    // type 1, so a test need only fill in types up to the last column that differs.
    int GetCellType(int row, int col) override {
        return col >= 0 && col < static_cast<int>(types.size()) ? types[static_cast<size_t>(col)] : 1;
    }
    int GetColumnWidthPercent(int col) override {
        return col >= 0 && col < static_cast<int>(percents.size()) ? percents[static_cast<size_t>(col)] : 0;
    }
    int GetStretchColumn() override { return stretch; }
    bool PrintsTitleRow() override { return printTitles; }
    bool IsCellBold(int row, int col) override {
        // A question about the whole row looks only at boldRows. A row with 2,0 in boldCells is
        // not bold as a whole, though its cell 0 is; a row in boldRows makes each of its cells
        // bold.
        if (col == kWholeRow) return boldRows.count(row) > 0;
        return boldRows.count(row) > 0 || boldCells.count({row, col}) > 0;
    }
    // Without an entry for the column the alignment is left as the caller set it, and false says
    // so.
    bool GetCellAlign(int row, int col, int& alignment) override {
        auto it = aligns.find(col);
        if (it == aligns.end()) return false;
        alignment = it->second;
        return true;
    }
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) override {
        auto it = notes.find({row, col});
        // The note is emptied when there is none, so a text left from the cell asked about before
        // cannot be taken for this one's.
        note = it == notes.end() ? CString() : it->second;
        return it != notes.end();
    }
    bool PageBreakBefore(int row) override { return breaks.count(row) > 0; }
    // All four edges belong to the range. Where ranges overlap the first in the list wins, and
    // range is left untouched when none matches.
    bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) override {
        for (const CGridRange& r : covered)
            if (gridRow >= r.top && gridRow <= r.bottom && gridCol >= r.left && gridCol <= r.right) {
                range = r;
                return true;
            }
        return false;
    }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override {
        if (framed) style.SetBorders(kBorderSolid);
    }
    int GetColumnMinWidth(int col) override { return minWidth; }

    std::vector<CString> titles;
    std::vector<std::vector<CString>> cells;
    std::vector<int> types;
    std::vector<int> percents;
    int stretch = -1;
    bool printTitles = false;
    bool framed = true;
    // The smallest int, written as a subtraction because 2147483648 itself does not fit in an int.
    int minWidth = -2147483647 - 1;
    std::map<int, int> aligns;
    std::set<int> boldRows;
    std::set<std::pair<int, int>> boldCells;
    std::map<std::pair<int, int>, CString> notes;
    std::set<int> breaks;
    // In grid numbers, where the first data cell is 1,1; cells, boldCells and notes count from
    // 0,0.
    std::vector<CGridRange> covered;
};

// The data grid window as a grid data source sees it: current cell (data
// numbers), focus, editing, column widths and a record of what it was asked
// to do.
class FakeGrid : public CPGridLink {
public:
    FakeGrid() = default;
    FakeGrid(const FakeGrid&) = delete;
    FakeGrid& operator=(const FakeGrid&) = delete;
    ~FakeGrid() override {
        // As in FakeGrid2, a link that by now belongs to another window is left alone.
        if (bound && bound->GetGrid() == this) bound->SetGrid(nullptr);
    }
    void Bind(CPGridData& data) {
        bound = &data;
        data.SetGrid(this);
    }

    bool GetCurrentCell(int& row, int& column) const override {
        if (currentRow < 0) return false;
        row = currentRow;
        column = currentColumn;
        return true;
    }
    bool SetCurrentCell(int row, int column) override {
        // The call is noted before it is judged, so refused moves show in the record too. With
        // refuseFromRow at 3, a move to row 2 is made, while one to row 3 is noted, returns false
        // and leaves the current cell where it was.
        calls.push_back("current " + std::to_string(row) + "," + std::to_string(column));
        if (row >= refuseFromRow) return false;
        currentRow = row;
        currentColumn = column;
        return true;
    }
    bool HasFocus() const override { return focus; }
    bool IsCurrentCellEditing() const override { return editing; }
    void ReenterCurrentCell() override { calls.push_back("reenter"); }
    void ActivateCurrentCell() override { calls.push_back("activate"); }
    // Columns beyond the list have width 0, so with widths left empty each column measures
    // nothing.
    int GetColumnWidth(int column) const override {
        return column >= 0 && column < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(column)] : 0;
    }
    int GetClientWidth() const override { return clientWidth; }
    int GetControlId() const override { return controlId; }
    void LayoutColumns() override { calls.push_back("layout"); }
    void UpdateScrollRange() override { calls.push_back("scroll range"); }
    void FitRowHeights() override { calls.push_back("fit rows"); }
    bool GetCoveredRange(int gridRow, int gridColumn, CGridRange& range) const override {
        for (const CGridRange& r : covered)
            if (gridRow >= r.top && gridRow <= r.bottom && gridColumn >= r.left && gridColumn <= r.right) {
                range = r;
                return true;
            }
        return false;
    }
    void HandleRange(const CGridRange&) override { calls.push_back("range"); }
    // There is no cell object to hand out, so what asks for one must manage with null.
    CPGridCellObject* GetCellObject(int, int) override { return nullptr; }
    void Invalidate() override { calls.push_back("invalidate"); }
    void RedrawRow(int row) override { calls.push_back("redraw row " + std::to_string(row)); }
    void RedrawCell(int row, int column) override {
        calls.push_back("redraw cell " + std::to_string(row) + "," + std::to_string(column));
    }
    void PostColumnWidthsChanged(int wParam, int lParam) override {
        calls.push_back("widths changed " + std::to_string(wParam) + "," + std::to_string(lParam));
    }
    void SendChanged() override { calls.push_back("changed"); }
    void SendCommitted() override { calls.push_back("committed"); }
    void OnDataDestroyed(CPGridData* data) override {
        if (bound == data) bound = nullptr;
    }

    int currentRow = -1;
    int currentColumn = -1;
    // 1073741824, far above the rows of a small test table, so no move is refused until a test
    // lowers it.
    int refuseFromRow = 1 << 30;
    bool focus = false;
    bool editing = false;
    std::vector<int> widths;
    int clientWidth = 0;
    int controlId = 1200;
    std::vector<CGridRange> covered;
    // One list for the different kinds of call, so a test can check their order among each other,
    // such as a layout before an invalidate.
    std::vector<std::string> calls;
    CPGridData* bound = nullptr;
};

// A grid data source of texts with a type, a width share and a control per
// column.
class Table1 : public CPGridData {
public:
    int GetRowCount() override { return static_cast<int>(cells.size()); }
    int GetColumnCount() override { return static_cast<int>(titles.size()); }
    // The same rule as in Table2: short rows are filled out with empty texts, up to the number of
    // titles.
    CString GetCellText(int row, int col) override {
        if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return CString();
        const auto& line = cells[static_cast<size_t>(row)];
        return col < static_cast<int>(line.size()) ? line[static_cast<size_t>(col)] : CString();
    }
    bool HasColumnHeaders() override { return true; }
    CString GetColumnTitle(int col) override {
        return col >= 0 && col < GetColumnCount() ? titles[static_cast<size_t>(col)] : CString();
    }
    int GetCellType(int row, int col) override {
        return col >= 0 && col < static_cast<int>(types.size()) ? types[static_cast<size_t>(col)] : 1;
    }
    int GetColumnPercent(int col) override {
        return col >= 0 && col < static_cast<int>(percents.size()) ? percents[static_cast<size_t>(col)] : 0;
    }
    int GetCellControlId(int row, int col) override {
        // A column without an entry is a plain edit control.
        return col >= 0 && col < static_cast<int>(controls.size()) ? controls[static_cast<size_t>(col)] : kGridEdit;
    }
    int GetWidthMode() override { return widthMode; }
    int GetStretchColumn() override { return stretch; }
    bool PrintsColumnTitles() override { return printTitles; }
    bool IsCellBold(int row, int col) override {
        if (col == kWholeRow) return boldRows.count(row) > 0;
        return boldRows.count(row) > 0 || boldCells.count({row, col}) > 0;
    }
    bool GetCellPicture(int row, int col, int value, CString& text) override {
        auto it = pictures.find({row, col});
        // Emptied on a miss, for the same reason as the notes of Table2. The value passed in plays
        // no part; only the cell's place decides.
        text = it == pictures.end() ? CString() : it->second;
        return it != pictures.end();
    }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override {
        // The base class goes first so that the frame set below has the last word on the borders.
        // Table2 sets its frame without calling its base.
        CPGridData::AdjustCellStyle(style, row, col);
        if (framed) style.SetBorders(kBorderSolid);
    }
    bool GetSelectionColors(COLORREF& textFocus, COLORREF& backEditableFocus, COLORREF& backReadOnlyFocus,
                            COLORREF& textNoFocus, COLORREF& backNoFocus) override {
        // Five different values, so a test can tell from a colour which of the five was picked.
        // They are filled in even when the answer is false.
        textFocus = 0x000001;
        backEditableFocus = 0x000002;
        backReadOnlyFocus = 0x000003;
        textNoFocus = 0x000004;
        backNoFocus = 0x000005;
        return rowColouring;
    }
    bool IsRowSelectMode() override { return rowSelect; }
    bool IsCellReadOnly(int row, int col) override { return readOnly; }
    int GetMinTrackWidth(int gridColumn) override { return minTrack; }

    std::vector<CString> titles;
    std::vector<std::vector<CString>> cells;
    std::vector<int> types;
    std::vector<int> percents;
    std::vector<int> controls;
    int widthMode = kWidthKitLayout;
    int stretch = -1;
    bool printTitles = false;
    bool framed = true;
    bool rowColouring = false;
    bool rowSelect = false;
    // Holds for the whole table, so a test of editing has to turn it off.
    bool readOnly = true;
    int minTrack = -1;
    std::set<int> boldRows;
    std::set<std::pair<int, int>> boldCells;
    std::map<std::pair<int, int>, CString> pictures;
};

}  // namespace gridtest
