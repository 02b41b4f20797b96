/*
 * Gives the voucher's row grids their table font and row commands, and stores typed text before
 * the income-statement grid leaves its appending row. The grids hold no rows themselves: they ask
 * the section behind them which rows are data rows.
 */
#include "worksheets/general/GenGrids.h"

#include "worksheets/common/WorksheetParts.h"
#include "worksheets/general/GenBRData.h"
#include "worksheets/general/GenRRData.h"

void CPBRRRGrid::AdjustFont(QFont& font) { SetTableFont(font); }

void CPBRRRGrid::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool mayChange = GroupMayBeChanged();
    bool dataRow = false;
    bool insertRow = false;
    // A grid has one section or the other. The appending row allows insertion only in the income
    // statement, as its InsertRow does.
    if (const CGenBRData* br = GetBRData()) {
        dataRow = br->IsDataRow(row);
        insertRow = dataRow;
    } else if (const CGenRRData* rr = GetRRData()) {
        dataRow = rr->IsDataRow(row);
        insertRow = dataRow || row == rr->GetAppendRow();
    }
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, mayChange && insertRow, this);
    const CString title = row >= 0 ? GetCellText(row, 0) : CString();
    if (!title.IsEmpty())
        menu->AddCommand("Skjut in rad '" + title + "'...", kGrid2InsertRowCopy, mayChange && dataRow, this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && dataRow, this);
}

bool CPGenRRGrid::MoveCurrentCell(int direction, int count) {
    int row = 0;
    int column = 0;
    // The current cell comes in grid numbers, hence row - 1.
    if (GetCurrentCellRowCol(row, column) && row - 1 >= m_data.GetAppendRow()) {
        // Storing or laying out can destroy this grid; the pointer then turns null, and no member
        // may be touched.
        QPointer<CPGenRRGrid> self(this);
        if (IsCurrentCellModified()) (void)StoreCurrentCell();  // a stored text appends its row
        if (!self) return true;
        if (CBilOwnerDialog* owner = m_data.GetOwnerDialog()) owner->RecalcLayout();
        if (!self) return true;
    }
    return CBilageGrid::MoveCurrentCell(direction, count);
}
