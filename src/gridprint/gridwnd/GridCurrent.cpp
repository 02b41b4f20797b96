// CPGrid: the current cell, the keyboard's moves, the column search and
// sorting.
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/GridCellRules.h"
#include "gridprint/gridwnd/GridModel.h"
#include "gridprint/gridwnd/GridMoves.h"
#include "platform/ScopedValue.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/list/ListHeaderDlg.h"

namespace {

// Set while a grid changes its current cell.
bool g_currentCellChanging = false;

// The data grid's answers to a move: the grid's own, with the source's
// read-only cells, its permission and its home move.
class CDataMoveContext : public CGridKitMoveContext {
public:
    explicit CDataMoveContext(CPGrid& grid) : CGridKitMoveContext(grid), m_data(grid) {}
    // The move logic counts in grid numbers, which are one higher than the data numbers CPGrid
    // answers in: grid cell (3, 2) is asked about as data cell (2, 1).
    bool IsCellReadOnly(int row, int column) override { return m_data.IsCellReadOnly(row - 1, column - 1); }
    bool SkipsReadOnlyCells() override { return m_data.SkipsReadOnlyCells(); }
    // The key that ProcessKeys is handling goes along, so the answer can depend on which key
    // caused the move.
    bool CanMoveCurrentCell(int fromRow, int fromColumn, int toRow, int toColumn) override {
        return m_data.CanMoveCurrentCell(m_data.GetKeyInProcess(), fromRow - 1, fromColumn - 1, toRow - 1,
                                         toColumn - 1);
    }
    bool StaysOnHomeMove() override { return m_data.GetGridData() && m_data.GetGridData()->StaysOnHomeMove(); }

private:
    CPGrid& m_data;
};

}  // namespace

// ---------------------------------------------------------------------------
// The current cell

bool CPGrid::GetCurrentCell(int& r, int& c) const {
    // Succeeds only for a cell inside the data. On a header, r or c comes out as -1 with a false
    // result, so callers must test the result and not rely on the outputs being untouched.
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return false;
    r = row - 1;
    c = column - 1;
    auto* self = const_cast<CPGrid*>(this);
    return r >= 0 && c >= 0 && r < self->GetRowCount() && c < self->GetColumnCount();
}

bool CPGrid::HasCurrentDataCell() const {
    int r = 0;
    int c = 0;
    return GetCurrentCell(r, c);
}

bool CPGrid::SelectCell(int gridRow, int gridColumn, unsigned flags) { return SetCurrentCell(gridRow, gridColumn, flags); }

bool CPGrid::SetCurrentDataCell(int r, int c) { return SelectCell(r + 1, c + 1, kSelectScroll | kSelectUpdate); }

bool CPGrid::SetCurrentDataCellQuiet(int r, int c) {
    return SelectCell(r + 1, c + 1, kSelectScroll | kSelectUpdate | kSelectNoNotify);
}

// Selects the current cell again at its own place. With the focus in the grid this is a normal
// selection that notifies the owner; otherwise it adds kSelectNoNotify, so the owner gets no
// PM_SETFOCUS and the parent isn't scrolled.
bool CPGrid::ReselectCurrentCell() {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return false;
    return SelectCell(row, column, IsFocusInGrid() ? kSelectScroll : kSelectScroll | kSelectUpdate | kSelectNoNotify);
}

// The result is true whatever the store did, so it can't be used to learn whether the value was
// accepted.
bool CPGrid::CommitCurrentCell() {
    StoreCurrentCell();
    return true;
}

// Moves the current cell, then tells the data source and the owner. The base call, the source and
// the owner's message can each run code that destroys this grid, so self is tested after each of
// them before a member is used again.
bool CPGrid::SetCurrentCell(int row, int column, unsigned flags) {
    const ScopedValue changing(g_currentCellChanging, true);
    QPointer<CPGrid> self(this);
    CGridModel* model = GetGridModel();
    int oldRow = 0;
    int oldColumn = 0;
    if (GetCurrentCellRowCol(oldRow, oldColumn)) {
        // The table may have lost rows since the old cell was set: old row 10 in a table of 7 is
        // reported as 7. Without a current cell both stay 0, and the source is told -1.
        oldRow = std::min(oldRow, model->rowCount());
        oldColumn = std::min(oldColumn, model->columnCount());
    }
    // Grid numbers start at 1 for data, so a row equal to rowCount() is the last valid one. A
    // target past the end is refused before the title tip is hidden or anything is stored.
    if (row > model->rowCount() || column > model->columnCount()) return false;
    m_titleTip.Hide();
    const bool accepted = CPGridBase::SetCurrentCell(row, column, flags);
    if (!self) return false;
    // Storing the old cell may have shrunk the table under the target.
    if (row > model->rowCount() || column > model->columnCount()) {
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        // The nearest cell left becomes current: a target row of 10 with 7 rows left goes to row
        // 7. The result is still false, as the cell asked for was not reached, and neither the
        // source nor the owner is told from here. An empty table has no cell to go to.
        if (rows > 0 && columns > 0) CPGridBase::SetCurrentCell(std::min(row, rows), std::min(column, columns), kSelectInvalidate);
        return false;
    }
    if (m_data) m_data->OnCurrentCellChanged(oldRow - 1, oldColumn - 1, row - 1, column - 1);
    if (!self) return accepted;
    if (accepted && !(flags & kSelectNoNotify)) SendToOwner(PM_SETFOCUS, PM_SETFOCUS);
    if (self && !(flags & kSelectNoNotify) && isVisible()) EnsureCellVisible(row, column);
    return accepted;
}

// Scrolls the parent window, not the grid itself, until the cell shows, and does nothing when the
// parent is no CPScrollTarget. Passing -1 for both numbers means the current cell; the lookup in
// the condition then fills them in.
void CPGrid::EnsureCellVisible(int gridRow, int gridColumn) {
    if (IsFocusHandOver()) return;
    if (gridRow == -1 && gridColumn == -1 && !GetCurrentCellRowCol(gridRow, gridColumn)) return;
    auto* target = dynamic_cast<CPScrollTarget*>(parentWidget());
    if (!target) return;
    const QRect rect = CellRectInParent(gridRow, gridColumn);
    if (rect.isEmpty()) return;
    // The far edges are computed from left plus width because QRect's own right() and bottom() are
    // one pixel less.
    target->ScrollToRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

void CPGrid::InvalidateDataRow(int r) {
    RedrawRow(r + 1);
    // The row headers are painted by a separate widget, which redrawing the row's cells does not
    // cover.
    verticalHeader()->viewport()->update();
}

void CPGrid::InvalidateDataColumn(int c) { RedrawColumn(c + 1); }

void CPGrid::InvalidateDataCell(int r, int c) { RedrawRowCol(r + 1, c + 1); }

// ---------------------------------------------------------------------------
// Moves and keys

bool CPGrid::MoveCurrentCell(int direction, int count) {
    // The two members are set for the length of the move, so code called during it can tell that a
    // move is under way and in which direction. Both must be in place before the first cell is
    // asked about.
    const ScopedValue moving(m_moving, true);
    const ScopedValue movingDirection(m_moveDirection, direction);
    // Only single steps follow the data grid's rules for read-only cells and home moves; other
    // counts go straight to CGridView.
    if (count != 1) return CGridView::MoveCurrentCell(direction, count);
    // The first data cell is filled in as the starting point before the current cell is asked for.
    GridCell current{1, 1};
    GetCurrentCellRowCol(current.row, current.column);
    CDataMoveContext context(*this);
    // DataGridMove works out the target, and the lambda carries it out through SelectCell, so a
    // keyboard move passes through SetCurrentCell with its notifications.
    return ApplyMove(DataGridMove(context, current, direction), direction, count, [this](const GridCell& cell) {
        return SelectCell(cell.row, cell.column, kSelectScroll | kSelectUpdate);
    });
}

bool CPGrid::ProcessKeys(QWidget* source, QKeyEvent* event) {
    const int key = EditKeyCodeOf(event);
    // Set before the source sees the key, and still in force while the base class turns it into a
    // move, since CDataMoveContext reads the key through GetKeyInProcess.
    const ScopedValue inProcess(m_keyInProcess, key);
    QPointer<CPGrid> self(this);
    // The data source gets the key first, and a true answer ends the handling. Events that give
    // kKeyNone skip it and go to the base class.
    if (m_data && key != kKeyNone && m_data->ProcessKeys(source, 0x100, static_cast<unsigned>(key), 1, 0)) return true;
    // The source may have destroyed the grid while handling the key; the event then counts as
    // handled and no member is touched.
    if (!self) return true;
    return CPGridBase::ProcessKeys(source, event);
}

// ---------------------------------------------------------------------------
// The column search

bool CPGrid::OnSearchKey(int gridRow, int gridColumn, const QRect& cellRect, unsigned char ch) {
    // The tests run from left to right, so the source is asked only for a search character and
    // only when there is one. A false result leaves the key to the caller.
    if (!IsGridSearchChar(ch) || !m_data || !m_data->OpensSearchOnKey(gridRow - 1, gridColumn - 1)) return false;
    return OpenGridSearchBox(*this, this, gridColumn - 1, cellRect, GetColumnTitle(gridColumn - 1), ch);
}

void CPGrid::Search(int column, const CString& text) {
    if (m_data) (void)m_data->FindRowByPrefix(text, column);  // the found row is current; its text is not needed here
}

// ---------------------------------------------------------------------------
// Sorting

void CPGrid::SortOnColumn(int c) {
    if (!m_data) return;
    QPointer<CPGrid> self(this);
    // The value being edited is stored before the rows change places, while the current cell still
    // stands for the row it was typed in.
    CommitCurrentCell();
    int r = -1;
    int column = -1;
    if (!GetCurrentCell(r, column)) {
        // GetCurrentCell can fail with one number still valid: on a header above data column 2 it
        // leaves r at -1 and column at 2. Resetting both gives the sort one clear sign that there
        // is no current cell.
        r = -1;
        column = -1;
    }
    if (m_data->SortByColumn(c, r, column)) {
        if (!self) return;
        // A sort can move any row, so the whole range of data rows, counted from 0 here, is
        // reported as changed.
        GetGridModel()->CellsChanged(0, GetGridModel()->rowCount() - 1);
        // Selecting goes through SetCurrentCell, which may end with the grid destroyed; this is
        // why self is tested again below.
        if (r >= 0 && column >= 0) SelectCell(r + 1, column + 1, kSelectScroll | kSelectUpdate);
    }
    if (!self) return;
    CommitCurrentCell();
    // Heights belong to row positions, and after a sort other texts stand there, so they are
    // fitted anew before the redraw.
    FitRowHeights();
    Redraw();
}

// The activation of the cell in question is in force while it is moved to
// or clicked.
int CPGrid::GetActivationAt(int row, int column) { return GetCellActivation(row, column); }
