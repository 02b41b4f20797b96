/*
 * Gives the notes grid its wrapping, its roomier rows and the two row commands of its context
 * menu, on top of what the general worksheet grid does.
 */
#include "worksheets/notes/BilageGridNot.h"

#include "worksheets/common/WorksheetParts.h"

CPBilageGridNot::CPBilageGridNot(QWidget* parent) : CBilageGrid(parent) {}

void CPBilageGridNot::AdjustFont(QFont& font) { SetTableFont(font); }

void CPBilageGridNot::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    style.wrapText = true;
    CBilageGrid::AdjustCellStyle(style, row, col);
}

void CPBilageGridNot::OnPrepareContextMenu(int, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu) return;
    const bool enabled = GroupMayBeChanged();
    menu->AddSeparator();
    menu->AddCommand("Skjut &in rad ...\tCtrl+Ins", kGrid2InsertRowBefore, enabled, this);
    menu->AddCommand("&Ta bort rad ...\tCtrl+Delete", kGrid2DeleteRow, enabled, this);
}

void CPBilageGridNot::RefitRows() {
    if (!FitsRowHeights() || !AreControlsRegistered()) return;
    CBilageGrid::RefitRows();
    const CGridUpdateLock lock(*this);
    const int rows = GetKitRowCount();
    for (int r = 0; r < rows; ++r) {
        const int height = rowHeight(r);
        // The base refit comes first because the extra is added to the height a row has now: 20
        // becomes 35. A row of height 0 stays at 0 instead of showing as a strip of 15 pixels.
        if (height > 0) setRowHeight(r, height + kExtraRowHeight);
    }
}

void CPBilageGridNot::InsertRowBefore() {
    (void)StoreCurrentCell();  // nothing to store when the editor was not changed
    CBilageGrid::InsertRowBefore();
}
