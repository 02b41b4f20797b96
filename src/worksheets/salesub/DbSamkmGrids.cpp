/*
 * Adds the row commands to the income statement's context menu and fits row heights to wrapped
 * text. The type of the data attached to the grid tells which table is shown.
 */
#include "worksheets/salesub/DbSamkmGrids.h"

#include <algorithm>

#include "gridprint/gridwnd/GridCellRules.h"
#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/salesub/DbSamkmRRData.h"

CDbSamkmRRData* CPDbSamkmBRRRGrid::GetRRData() const { return dynamic_cast<CDbSamkmRRData*>(GetGridData()); }

void CPDbSamkmBRRRGrid::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    const CDbSamkmRRData* rr = GetRRData();
    // In the balance view this leaves the menu without even the separator.
    if (!menu || !rr) return;
    const bool mayChange = GroupMayBeChanged();
    menu->AddSeparator();
    // Commands that do not apply to the row are still added, but disabled.
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, mayChange && rr->MayInsertRow(row), this);
    menu->AddCommand("Skjut in rad '" + rr->GetRowName(row) + "'...", kGrid2InsertRowCopy,
                     mayChange && rr->MayCopyRow(row), this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && rr->MayDeleteRow(row), this);
}

void CPDbSamkmBRRRGrid::RefitRows() {
    if (!AreControlsRegistered()) return;
    const CGridUpdateLock lock(*this);
    const int columns = GetColCount();
    const int rows = GetKitRowCount();
    for (int r = 1; r <= rows; ++r) {
        // Bottom-aligned values leave the caption's band at the top free.
        const int height = std::max(GetDefaultRowHeight(), MeasureRowHeight(r, 1, columns) + kGridCaptionHeight);
        // Kit rows count from 1, the widget's from 0; heights that already fit are not set again.
        if (rowHeight(r - 1) != height) setRowHeight(r - 1, height);
    }
}
