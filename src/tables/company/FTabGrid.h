// CFTabGrid: the grid window of the company table (and, without a window,
// of the previous year's company table). It walks its cells as every table
// grid does, frames the last shown column ("Saldo till tablå") with a line
// on each side, and opens the account view of a row on a double click.
#pragma once

#include "tables/common/TableGrid.h"

class CFTabData;
class CFTabDlg;

class CFTabGrid : public CTableGrid {
public:
    // The window is the company table that owns the grid; none for the
    // previous year's table, whose grid opens no account view.
    explicit CFTabGrid(CFTabDlg* window = nullptr, QWidget* parent = nullptr);

    CFTabDlg* GetWindow() const { return m_pWnd; }
    CFTabData* GetFTabData() const;
    // The shown column that carries the frame: the last one; -1 without
    // columns.
    int GetFramedColumn();
    // The account view of the row of the cell (grid numbers; the current
    // cell when row is below 1); nothing without a window.
    void ShowKontoForCell(int row = -1, int column = -1);

    // A double click on a cell, also while it is being edited.
    void OnCellDblClick(int kitRow, int kitCol) override;
    void OnEditDoubleClick(int gridRow, int gridColumn) override;
    // The window's entries in the shared context menu.
    void OnPrepareContextMenu(int row, int col) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CFTabDlg* m_pWnd;
};
