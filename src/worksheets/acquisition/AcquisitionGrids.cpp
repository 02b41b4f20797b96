/*
 * Adds the row commands to the rows grid's shared context menu, with their conditions taken from
 * the group and the worksheet's data.
 */
#include "worksheets/acquisition/AcquisitionGrids.h"

#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/acquisition/BilForvarvData.h"
#include "worksheets/common/WorksheetParts.h"

void CPBilageGrid2::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool mayChange = GroupMayBeChanged();
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, mayChange && m_data.MayInsertAt(row), this);
    // Shares the delete command's condition, not MayInsertAt, so a row that only allows insertion
    // gets just the first command.
    menu->AddCommand("Skjut in rad '" + m_data.GetRadNamn(row) + "'...", kGrid2InsertRowCopy,
                     mayChange && m_data.MayDeleteAt(row), this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && m_data.MayDeleteAt(row), this);
}
