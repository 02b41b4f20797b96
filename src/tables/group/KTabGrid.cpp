/*
 * Turns a cell of the grid, where the title row and title column count as 0, into the table's own
 * row and column and hands it to the trace dialog or the company table. Both double-click handlers
 * end in ShowTraceForCell. The table data is fetched anew on each call, and without it nothing is
 * opened and no lines are drawn.
 */
#include "tables/group/KTabGrid.h"

#include <QPaintEvent>
#include <QPainter>

#include "shell/frame/FrameTools.h"
#include "shell/group/WorksheetCommands.h"
#include "tables/group/KTabData.h"

CKTabGrid::CKTabGrid(QWidget* parent) : CTableGrid(parent) {}

CKTabData* CKTabGrid::GetKTabData() const { return dynamic_cast<CKTabData*>(GetGridData()); }

int CKTabGrid::CurrentTableRow() {
    CKTabData* data = GetKTabData();
    int row = 0;
    int column = 0;
    if (!data || !GetCurrentCellRowCol(row, column)) return -1;
    // Grid row 3 is shown row 2; the title row 0 and grid row 1 both give shown row 0.
    return data->MapShownRow(row > 0 ? row - 1 : 0);
}

void CKTabGrid::ShowTraceForCell(int row, int column) {
    CKTabData* data = GetKTabData();
    if (!data) return;
    // Only the pair -1, -1 asks for the current cell, which then overwrites both parameters.
    if (row == -1 && column == -1 && !GetCurrentCellRowCol(row, column)) {
        WorksheetCommands().ShowTraceDialog(-1, CString(), CString());
        return;
    }
    // The grid's title row and column count as 0.
    const int shownRow = row > 0 ? row - 1 : 0;
    const int shownColumn = column > 0 ? column - 1 : 0;
    // Grid row 4, column 3 becomes shown row 3, column 2. Grid rows 0 and 1 both give table row 0
    // without asking MapShownRow.
    const int tableRow = shownRow == 0 ? 0 : data->MapShownRow(shownRow);
    const CKTabData::CellContext context = data->GetCellContext(tableRow, shownColumn);
    WorksheetCommands().ShowTraceDialog(context.companyId, context.column, context.row);
}

void CKTabGrid::OpenCompanyTableForCell() {
    CKTabData* data = GetKTabData();
    const auto& open = FrameTools().openCompanyTable;
    if (!data || !open) return;
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) {
        open(0, 0, true);
        return;
    }
    const int tableRow = data->MapShownRow(row > 0 ? row - 1 : 0);
    const int companyId = data->GetCellContext(tableRow, column > 0 ? column - 1 : 0).companyId;
    // A cell that belongs to no company has a negative id and opens the table with 0, still on the
    // mapped row.
    open(companyId < 0 ? 0 : companyId, tableRow, true);
}

void CKTabGrid::OnCellDblClick(int kitRow, int kitCol) {
    if (kitRow >= 1) ShowTraceForCell(kitRow, kitCol);
}

void CKTabGrid::OnEditDoubleClick(int gridRow, int gridColumn) { ShowTraceForCell(gridRow, gridColumn); }

void CKTabGrid::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the lines lie on top of the cells.
    CTableGrid::paintEvent(event);
    CKTabData* data = GetKTabData();
    const int rows = GetRowCount();
    if (!data || rows <= 0) return;
    const int lastRow = rows - 1;
    // The lines end with the last row or the viewport, whichever comes first: a last row at 180
    // with height 20 gives 199, but 149 in a viewport 150 high. A negative result means that the
    // rows are scrolled out above.
    const int bottom = std::min(rowViewportPosition(lastRow) + rowHeight(lastRow) - 1, viewport()->height() - 1);
    if (bottom < 0) return;
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black));
    // The view's column c shows the table's shown column c.
    for (int shown = 0; shown < data->GetColumnCount(); ++shown) {
        if (!data->IsSumColumn(shown)) continue;
        const int column = shown;
        if (column >= GetColumnCount() || isColumnHidden(column) || columnWidth(column) <= 0) continue;
        const int left = columnViewportPosition(column);
        const int right = left + columnWidth(column) - 1;
        painter.drawLine(QPoint(left, 0), QPoint(left, bottom));
        painter.drawLine(QPoint(right, 0), QPoint(right, bottom));
    }
}
