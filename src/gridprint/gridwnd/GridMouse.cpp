// CPGrid: clicks, title tips, the context menu, the commands and the
// messages of the cell controls.
#include <QApplication>
#include <QMouseEvent>

#include "gridprint/gridwnd/Grid.h"
#include "gridprint/gridwnd/GridModel.h"

namespace {

// A row and column of 2147483647 stand for no cell.
constexpr int kNoCell = 2147483647;

// Centred text shares the code 0 with every alignment not named here.
int TipAlignCode(int alignment) {
    switch (alignment) {
    case kAlignLeft: return 3;
    case kAlignRight: return -1;
    default: return 0;
    }
}

}  // namespace

bool CPGrid::OnLButtonHitRowCol(int row, int column, QMouseEvent* event) {
    // Going through the global position gives a point relative to this grid, whichever child
    // widget the event's own position refers to. The source counts cells from 0 without the
    // headers, hence the - 1 on row and column.
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    return m_data && m_data->OnCellClick(row - 1, column - 1, at.x(), at.y());
}

void CPGrid::OnLButtonOutsideCells(QMouseEvent* event) {
    if (!m_data) return;
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    m_data->OnGridClick(static_cast<unsigned>(event->modifiers()), CPoint(at.x(), at.y()));
}

void CPGrid::OnRButtonClickedRowCol(int row, int column, const QPoint& point) {
    // The source's handler may run code that destroys the grid. The guarded pointer is null then,
    // and the base handling, which would touch the object, is left out.
    QPointer<CPGrid> self(this);
    if (m_data && m_data->OnCellRightClick(row - 1, column - 1, point.x(), point.y())) return;
    if (self) CPGridBase::OnRButtonClickedRowCol(row, column, point);
}

bool CPGrid::OnLButtonDblClkRowCol(int row, int column, const QPoint& point) {
    QPointer<CPGrid> self(this);
    // The base class acts first, and its answer is kept in a local so that it can be returned even
    // if the grid is gone. The owner is told only when the source did not take the double click.
    const bool activated = CGridView::OnLButtonDblClkRowCol(row, column, point);
    if (!self) return activated;
    if (!(m_data && m_data->OnCellDoubleClick(row - 1, column - 1)) && self) PostToOwner(PM_GRIDDBLCLK);
    return activated;
}

bool CPGrid::OnRButtonDblClkRowCol(int row, int column, const QPoint&) {
    return m_data && m_data->OnCellRightDoubleClick(row - 1, column - 1);
}

bool CPGrid::OnHeaderPress(Qt::Orientation orientation, int index, QMouseEvent* event) {
    if (!m_data) return false;
    // Index 0 is the corner, so sorting begins at index 1, which is data column 0. A press that
    // sorts is reported as handled; for a source that does not sort, the press counts as a click
    // on the grid and goes on to the normal handling.
    if (orientation == Qt::Horizontal && index >= 1 && m_data->SortsOnHeaderClick()) {
        SortOnColumn(index - 1);
        return true;
    }
    if (!m_data->SortsOnHeaderClick()) {
        const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
        m_data->OnGridClick(static_cast<unsigned>(event->modifiers()), CPoint(at.x(), at.y()));
    }
    return false;
}

bool CPGrid::OnHeaderRightPress(Qt::Orientation orientation, int index, QMouseEvent* event) {
    // Swallowed while the source offers nothing for headers.
    if (!m_data || orientation != Qt::Horizontal || !m_data->OffersWidthReset()) return true;
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    // Row -1 marks the header; AddMenuItems tells the header's menu from a cell's by it.
    ShowContextMenu(-1, index - 1, at.x(), at.y());
    return true;
}

void CPGrid::OnModifyCell(int row, int column) {
    if (m_data) m_data->CellHookG(row - 1, column - 1);
}

// The title tip: a cell's whole text over it while the mouse rests there
// and the column cuts it off.
void CPGrid::OnMouseMoveInGrid(QMouseEvent* event) {
    bool flag = false;
    // While a button is held no tip is shown; the text is asked for no cell and the answer
    // dropped.
    if (event->buttons() != Qt::NoButton) {
        GetCellTipText(kNoCell, kNoCell, flag, 0);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !m_data) return;
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const int r = row - 1;
    const int c = column - 1;
    if (c >= GetColumnCount()) return;
    // The current cell, when it can be edited, gets no tip from here, though its text is still
    // asked for.
    if (IsCurrentCell(row, column) && !IsCellReadOnly(r, c)) {
        GetCellTipText(r, c, flag, 0);
        return;
    }
    if (GetCellControlId(r, c) == kGridCheckButton || !m_data->ShowsCellTip(r, c)) return;
    QRect rect = CalcRectFromRowCol(row, column);
    if (QWidget* parent = parentWidget()) {
        // The tip area must end inside the parent, measured in viewport coordinates: with the
        // parent's edge at 300, a cell reaching to 350 is cut to 299.
        const int parentRight = viewport()->mapFrom(parent, QPoint(parent->width(), 0)).x();
        if (rect.right() >= parentRight) rect.setRight(parentRight - 1);
    }
    // The area moves two pixels right and two up, and the mouse is tested against the moved area.
    // The cell's two leftmost and two lowest pixel lines therefore raise no tip.
    rect.translate(2, -2);
    if (!rect.contains(pos)) return;
    CreateCellFont(row, column);
    int value = 0;
    const CString text = GetCellTipText(r, c, flag, value);
    // GetCellTipText sets the flag to hold the tip back.
    if (flag) return;
    // CRect's right and bottom lie one past the last pixel while QRect's lie on it, so the edges
    // are built from width and height.
    m_titleTip.Show(text, TipAlignCode(GetCellHorzAlign(r, c)), false,
                    CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()));
}

void CPGrid::OnGridSetFocus() {
    QPointer<CPGrid> self(this);
    // The grid's activation: the source redraws a coloured current row and
    // may open the current cell.
    if (m_data) (void)m_data->RefreshCurrentRow(true);  // its answer only says whether it redrew
    // Both the source and the owner can destroy the grid while they handle the focus, so it is
    // checked after each of them.
    if (!self) return;
    SendToOwner(PM_SETFOCUS, PM_SETFOCUS);
    if (self) EnsureCellVisible();
}

void CPGrid::OnGridKillFocus() {
    if (m_data) (void)m_data->RefreshCurrentRow(false);  // the row loses its focus colours
}

// A grid scrolled by the user without the focus or a current cell takes
// both first.
void CPGrid::OnScrolled() {
    // Setting the current cell can itself scroll the grid; without this test that scroll would
    // start another selection inside the first.
    if (IsSettingCurrentCell()) return;
    m_titleTip.Hide();
    // Read before the focus moves, so the choice below rests on the state at the time of the
    // scroll, whatever the focus handlers do in between.
    const bool hasCurrent = HasCurrentDataCell();
    if (IsFocusInGridWindow() && hasCurrent) return;
    if (!IsFocusInGridWindow()) {
        FocusHandOver handOver(*this);
        setFocus(Qt::OtherFocusReason);
    }
    if (!hasCurrent && GetGridModel()->rowCount() > 0 && GetGridModel()->columnCount() > 0)
        SelectCell(1, 1, kSelectUpdate);
}

// ---------------------------------------------------------------------------
// The context menu and the commands

void CPGrid::AddMenuItems(int r, int c) {
    // Row -1 is a click on the header, where the column alone matters; any other row is a data
    // row.
    if (!m_data) return;
    if (r == -1) {
        if (m_data->OffersWidthReset()) m_data->AddHeaderMenuItems(c);
        return;
    }
    m_data->AddCellMenuItems(r, c);
}

// A command listed here counts as handled even when its method finds no source or no current data
// row and does nothing.
bool CPGrid::OnMenuCommand(int commandId) {
    switch (commandId) {
    case kCmdResetColumnWidths: OnResetWidthsCommand(); return true;
    case kCmdRow: OnDeleteRowCommand(); return true;
    case kCmdInsertRowBefore: OnInsertRowCommand(); return true;
    case kCmdInsertRowAfter: OnInsertRowAfterCommand(); return true;
    default: return CPGridBase::OnMenuCommand(commandId);
    }
}

void CPGrid::OnResetWidthsCommand() {
    if (m_data) m_data->ResetColumnWidths();
}

void CPGrid::OnDeleteRowCommand() {
    int row = 0;
    int column = 0;
    // Grid row 0 is the header and cannot be deleted; grid row 3 reaches the source as row 2.
    if (m_data && GetCurrentCellRowCol(row, column) && row != 0) m_data->OnRowCommand(row - 1);
}

void CPGrid::OnInsertRowCommand() {
    int row = 0;
    int column = 0;
    // The last argument tells the two insert commands apart: false puts the row before the current
    // one, true after it.
    if (m_data && GetCurrentCellRowCol(row, column) && row != 0) m_data->OnRowInsertCommand(row - 1, false);
}

void CPGrid::OnInsertRowAfterCommand() {
    int row = 0;
    int column = 0;
    if (m_data && GetCurrentCellRowCol(row, column) && row != 0) m_data->OnRowInsertCommand(row - 1, true);
}

// ---------------------------------------------------------------------------
// Messages

int CPGrid::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    switch (message) {
    case PM_QUERYCHANGE: {
        int r = 0;
        int c = 0;
        // A read-only current cell refuses every change; its source hears of it.
        if (GetCurrentCell(r, c) && IsCellReadOnly(r, c)) {
            OnReadOnlyCellCommit(r, c);
            return 0;
        }
        // The tip is hidden only once the change is not refused here, then the base class decides.
        HideCurrentTitleTip();
        return CPGridBase::OnCtrlNotify(message, notify);
    }
    // This message uses the notification's fields for a cell: id is the row and code the column.
    case PM_SELECTCELL: SelectCell(notify.id, notify.code, kSelectScroll | kSelectUpdate); return 0;
    default: return CPGridBase::OnCtrlNotify(message, notify);
    }
}
