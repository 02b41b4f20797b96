/*
 * Adds to the shared grid base what the item and summary grids need: the height of the title row,
 * the item menu and the storing of a picked list line. The line travels through the item data only
 * for the duration of one store. The item data also decides which rows the menu commands apply to.
 */
#include "worksheets/intragroup/IntMellHavGrids.h"

#include <algorithm>

#include <QComboBox>

#include "gridprint/gridwnd/GridCellRules.h"
#include "uiframework/text/QtText.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/intragroup/IntMellHavDataElimBP.h"

namespace {

// The row of the column titles (grid numbers).
constexpr int kImhTitleRow = 2;

}  // namespace

void FitIntMellHavTitleRow(CBilageGrid& grid) {
    if (grid.GetKitRowCount() < kImhTitleRow) return;
    // Bottom-aligned values leave the caption's band at the top free.
    const int needed = grid.MeasureRowHeight(kImhTitleRow, 1, grid.GetColCount()) + kGridCaptionHeight;
    const int height = std::max(grid.GetDefaultRowHeight(), needed);
    // Qt counts rows from 0, so grid row 2 is index 1. An unchanged height is not set again.
    if (grid.rowHeight(kImhTitleRow - 1) != height) grid.setRowHeight(kImhTitleRow - 1, height);
}

void CBilageElimBPGrid::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool mayChange = GroupMayBeChanged();
    const bool item = m_data.IsDataRow(row);
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore,
                     mayChange && (item || row == m_data.GetInputRow()), this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && item, this);
}

bool CBilageElimBPGrid::StoreStyleRowCol(int row, int column, const CString& value) {
    int line = -1;
    if (column - 1 == CIntMellHavDataElimBP::kBalanspost) {
        int currentRow = 0;
        int currentColumn = 0;
        auto* combo = qobject_cast<QComboBox*>(GetActiveEditor());
        // The index counts only if the active list belongs to the very cell being stored and shows
        // the same text; otherwise it could be a line picked elsewhere.
        if (combo && GetCurrentCellRowCol(currentRow, currentColumn) && currentRow == row &&
            currentColumn == column && FromQString(combo->currentText()) == value)
            line = combo->currentIndex();
    }
    m_data.SetChosenLine(line);
    const bool stored = CBilageGrid::StoreStyleRowCol(row, column, value);
    // Reset so that a later store doesn't inherit this line.
    m_data.SetChosenLine(-1);
    return stored;
}
