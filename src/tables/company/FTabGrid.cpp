/*
 * Ties the grid to the company table's data and window: double clicks become account views, the
 * window fills the context menu, and a frame is painted over the last column. Without a window
 * only the frame remains.
 */
#include "tables/company/FTabGrid.h"

#include <QPaintEvent>
#include <QPainter>

#include "tables/company/FTabData.h"
#include "tables/company/FTabDlg.h"
#include "uiframework/menus/RButtonMenu.h"

CFTabGrid::CFTabGrid(CFTabDlg* window, QWidget* parent) : CTableGrid(parent), m_pWnd(window) {}

// Null when the grid has no data or data of another type.
CFTabData* CFTabGrid::GetFTabData() const { return dynamic_cast<CFTabData*>(GetGridData()); }

int CFTabGrid::GetFramedColumn() {
    const int columns = GetColumnCount();
    return columns > 0 ? columns - 1 : -1;
}

// Grid row 0 is the header, so grid row 3 is data row 2.
void CFTabGrid::ShowKontoForCell(int row, int column) {
    CFTabData* data = GetFTabData();
    if (!m_pWnd || !data) return;
    if (row < 1 && !GetCurrentCellRowCol(row, column)) row = 0;
    data->ShowKontoForRow(row - 1);
}

void CFTabGrid::OnCellDblClick(int kitRow, int kitCol) {
    if (kitRow >= 1) ShowKontoForCell(kitRow, kitCol);
}

void CFTabGrid::OnEditDoubleClick(int gridRow, int gridColumn) { ShowKontoForCell(gridRow, gridColumn); }

void CFTabGrid::OnPrepareContextMenu(int row, int col) {
    if (!m_pWnd) return;
    if (CRButtonMenu* menu = GetSharedRButtonMenu()) m_pWnd->FillContextMenu(*menu);
}

void CFTabGrid::paintEvent(QPaintEvent* event) {
    CTableGrid::paintEvent(event);
    const int column = GetFramedColumn();
    const int rows = GetRowCount();
    if (column < 0 || rows <= 0 || isColumnHidden(column) || columnWidth(column) <= 0) return;
    const int left = columnViewportPosition(column);
    const int right = left + columnWidth(column) - 1;
    const int lastRow = rows - 1;
    // The lines stop at the last row or the viewport's edge: a row ending at 199 in a viewport 150
    // high gives 149.
    const int bottom = std::min(rowViewportPosition(lastRow) + rowHeight(lastRow) - 1, viewport()->height() - 1);
    if (bottom < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black));
    painter.drawLine(QPoint(left, 0), QPoint(left, bottom));
    painter.drawLine(QPoint(right, 0), QPoint(right, bottom));
}
