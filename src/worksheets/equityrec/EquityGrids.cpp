/*
 * Extends the rows grid's context menu with the two row commands, each of which depends both on
 * whether the group may be changed and on what the row table says of the clicked row.
 */
#include "worksheets/equityrec/EquityGrids.h"

#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/equityrec/BilAvstEKData.h"

void CPBilageGrid3::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool mayChange = GroupMayBeChanged();
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, mayChange && m_data.MayInsertAt(row), this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && m_data.IsUserRow(row), this);
}
