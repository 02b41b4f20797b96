// The amounts a grid window shows cut: measured with the font metrics of
// each cell's own font against the room its column leaves inside the
// margins and the grid line, as the cell is drawn.
#pragma once

#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>

#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridModel.h"
#include "uiframework/text/QtText.h"

namespace gridtest {

// "row,column: text" (grid numbers) of every shown amount cell of the grid
// whose text is wider than its column's room; empty when none is.
inline std::vector<std::string> CutAmountCells(CPGridBase& grid) {
    std::vector<std::string> cut;
    const int rows = std::min(grid.GetGridModel()->rowCount(), grid.GetRowCount());
    const int columns = std::min(grid.GetGridModel()->columnCount(), grid.GetColCount());
    for (int c = 1; c <= columns; ++c) {
        if (grid.isColumnHidden(c - 1) || grid.GetColWidth(c) <= 0) continue;
        const int room = grid.GetColWidth(c) - 1 - 2 * kGridTextMargin;
        for (int r = 1; r <= rows; ++r) {
            if (!IsAmountCellType(grid.GetCellType(r - 1, c - 1)) || grid.isRowHidden(r - 1)) continue;
            const CGridCellLook look = grid.GetCellLook(r, c);
            const QString text = ToQString(look.style.value.value_or(CString()));
            if (text.isEmpty()) continue;
            // The cell's font: the grid's, changed by the cell's style.
            QFont font = grid.GetStandardFont();
            const CPCellStyle& style = look.style;
            if (style.fontFace) font.setFamily(ToQString(*style.fontFace));
            if (style.fontSize) font.setPointSize(*style.fontSize);
            if (style.fontWeight) font.setBold(style.IsBold());
            if (style.italic) font.setItalic(*style.italic);
            const QFontMetrics metrics(font);
            if (metrics.horizontalAdvance(text) > room)
                cut.push_back(std::to_string(r) + "," + std::to_string(c) + ": " + text.toStdString());
        }
    }
    return cut;
}

}  // namespace gridtest
