/*
 * Gives the computation grid its table font, its print command and its fitted column widths.
 */
#include "worksheets/frek/FrEKGrids.h"

#include <algorithm>

#include <QFontMetrics>

#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

void CPBerFrEKGrid::AdjustFont(QFont& font) { SetTableFont(font); }

void CPBerFrEKGrid::OnPrepareContextMenu(int, int) {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || menu->GetCommandCount() >= CRButtonMenu::kMaxCommands) return;
    menu->AddCommand("&Skriv ut", kGrid2Print, true, this);
}

// Measures with the font AdjustFont sets. Rows and columns count from 0 here but from 1 in
// GetCoveredCellsRowCol. A widest text of 88 gives 100; a column without text gives 12.
int CPBerFrEKGrid::MeasureTextWidth(int col) {
    QFont font = this->font();
    SetTableFont(font);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = 0; row < GetKitRowCount(); ++row) {
        CGridRange range;
        // A text spanning columns is not this column's to fit.
        if (GetCoveredCellsRowCol(row + 1, col + 1, range) && range.right > range.left) continue;
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(GetCellText(row, col))));
    }
    return widest + kTextMargins;
}
