// CKTabGrid: the grid window of the group table. It draws a line on each
// side of every sum column, shows the horizontal scroll bar only when the
// columns do not fit, opens the trace of an amount on a double click and
// the company table on the current cell.
#pragma once

#include "tables/common/TableGrid.h"

class CKTabData;

class CKTabGrid : public CTableGrid {
public:
    explicit CKTabGrid(QWidget* parent = nullptr);

    CKTabData* GetKTabData() const;
    // The trace of a cell (grid numbers; -1, -1: the current cell); without
    // a current cell the trace opens without filters.
    void ShowTraceForCell(int row = -1, int column = -1);
    // The company table on the current cell's company and row.
    void OpenCompanyTableForCell();
    // The table row of the current cell (-1 without one).
    int CurrentTableRow();

    void OnCellDblClick(int kitRow, int kitCol) override;
    void OnEditDoubleClick(int gridRow, int gridColumn) override;
    bool AlwaysShowsHorzScrollBar() override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
