/*
 * Adapts one grid window to two kinds of data. GetBRData and GetRRData cast the grid's current
 * data, and a null result tells the other methods which part is not on show. The context menu
 * takes its row rules from that data, while MoveCurrentCell treats only the income statement's
 * entry row specially.
 */
#include "worksheets/elimdb/ElimDbGrids.h"

#include "uiframework/menus/RButtonMenu.h"
#include "worksheets/common/WorksheetParts.h"
#include "worksheets/elimdb/ElimDbBRData.h"
#include "worksheets/elimdb/ElimDbRRData.h"
#include "worksheets/elimdb/ElimDbRadList.h"

CElimDbBRData* CPElimDbBRRRGrid::GetBRData() const { return dynamic_cast<CElimDbBRData*>(GetGridData()); }

CElimDbRRData* CPElimDbBRRRGrid::GetRRData() const { return dynamic_cast<CElimDbRRData*>(GetGridData()); }

void CPElimDbBRRRGrid::AdjustFont(QFont& font) { SetTableFont(font); }

void CPElimDbBRRRGrid::OnPrepareContextMenu(int row, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool mayChange = GroupMayBeChanged();
    bool insert = false;
    bool copy = false;
    bool remove = false;
    CString name;
    const CElimDbBRData* br = GetBRData();
    if (br) {
        insert = br->MayInsertRow(row);
        copy = br->MayCopyRow(row);
        remove = br->MayDeleteRow(row);
        // GetRad counts from the first row below the headings, hence the subtraction. On other
        // rows the name stays empty and the copy command shows empty quotes.
        if (const CElimDbBRRad* rad = br->IsDataRow(row) ? br->GetRad(row - CElimDbBRData::kRubrikRader) : nullptr)
            name = ElimDbRadTitle(rad->m_strRadID);
    } else if (const CElimDbRRData* rr = GetRRData()) {
        insert = rr->MayInsertRow(row);
        copy = rr->MayCopyRow(row);
        remove = rr->MayDeleteRow(row);
        if (const CElimDbRrRad* rad = rr->IsDataRow(row) ? rr->GetRad(row - CElimDbRRData::kRubrikRader) : nullptr)
            name = ElimDbRadTitle(rad->m_strRadID);
    }
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, mayChange && insert, this);
    menu->AddCommand("Skjut in rad '" + name + "'...", kGrid2InsertRowCopy, mayChange && copy, this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, mayChange && remove, this);
    menu->AddSeparator();
    // The row commands above go to this grid, but this one goes to the dialog; m_dialog is a
    // QPointer, so it yields null once the dialog is gone.
    menu->AddCommand("Hämta eget kapital ...", kHamtaEgetKapital, mayChange && br != nullptr, m_dialog.data());
}

bool CPElimDbBRRRGrid::MoveCurrentCell(int direction, int count) {
    int row = 0;
    int column = 0;
    const CElimDbRRData* rr = GetRRData();
    // The current cell is in grid numbers, one higher than data numbers: with 8 rows the entry row
    // is data row 9 and grid row 10.
    if (rr && GetCurrentCellRowCol(row, column) && row - 1 == rr->GetEntryRow()) {
        // Storing the cell or laying out the dialog may destroy this grid, so the pointer is
        // tested after each step, before any member is used again.
        QPointer<CPElimDbBRRRGrid> self(this);
        if (IsCurrentCellModified()) (void)StoreCurrentCell();  // a stored name appends its row
        if (!self) return true;
        if (CBilOwnerDialog* owner = rr->GetOwnerDialog()) owner->RecalcLayout();
        if (!self) return true;
    }
    return CBilageGrid::MoveCurrentCell(direction, count);
}
