// The amounts and the words of column titles a grid window shows cut:
// measured with the font metrics of each cell's own font against the room
// its column leaves inside the margins and the grid line, as the cell is
// drawn.
#pragma once

#include <string>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRegularExpression>

#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridBtnStatic.h"
#include "gridprint/gridwnd/GridCheckButton.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridHeader.h"
#include "gridprint/gridwnd/GridModel.h"
#include "uiframework/text/QtText.h"

namespace gridtest {

// The font a cell is drawn in: the grid's, changed by the cell's style.
inline QFont CellFontOf(CPGridBase& grid, const CGridCellLook& look) {
    QFont font = grid.GetStandardFont();
    const CPCellStyle& style = look.style;
    if (style.fontFace) font.setFamily(ToQString(*style.fontFace));
    if (style.fontSize) font.setPointSize(*style.fontSize);
    if (style.fontWeight) font.setBold(style.IsBold());
    if (style.italic) font.setItalic(*style.italic);
    return font;
}

// The width a cell (grid numbers) is drawn in: its column's, or the shown
// columns' a covered cell spans, from the range's first cell; 0 for a cell
// a covered range hides or a hidden column.
inline int ShownCellWidth(CPGridBase& grid, int row, int column) {
    CGridRange range;
    if (!grid.GetCoveredCellsRowCol(row, column, range) || range.IsSingleCell())
        return grid.isColumnHidden(column - 1) ? 0 : std::max(grid.GetColWidth(column), 0);
    if (range.top != row || range.left != column) return 0;
    int width = 0;
    for (int k = range.left; k <= range.right && k <= grid.GetColCount(); ++k)
        if (!grid.isColumnHidden(k - 1)) width += std::max(grid.GetColWidth(k), 0);
    return width;
}

// "row,column: text" (grid numbers) of every shown amount cell of the grid
// whose text is wider than its cell's room; empty when none is.
inline std::vector<std::string> CutAmountCells(CPGridBase& grid) {
    std::vector<std::string> cut;
    const int rows = std::min(grid.GetGridModel()->rowCount(), grid.GetRowCount());
    const int columns = std::min(grid.GetGridModel()->columnCount(), grid.GetColCount());
    for (int c = 1; c <= columns; ++c) {
        for (int r = 1; r <= rows; ++r) {
            if (!IsAmountCellType(grid.GetCellType(r - 1, c - 1)) || grid.isRowHidden(r - 1)) continue;
            const int width = ShownCellWidth(grid, r, c);
            if (width <= 0) continue;
            const int room = width - 1 - 2 * kGridTextMargin;
            const CGridCellLook look = grid.GetCellLook(r, c);
            const QString text = ToQString(look.style.value.value_or(CString()));
            if (text.isEmpty()) continue;
            const QFontMetrics metrics(CellFontOf(grid, look));
            if (metrics.horizontalAdvance(text) > room)
                cut.push_back(std::to_string(r) + "," + std::to_string(c) + ": " + text.toStdString());
        }
    }
    return cut;
}

// The words of a text: parted by blanks and line breaks, not by a no-break
// blank.
inline QStringList Words(const QString& text) {
    return text.split(QRegularExpression(QStringLiteral("[ \\t\\r\\n]+")), Qt::SkipEmptyParts);
}

// "column: word" (grid numbers) of every word of a shown column's title
// that its header cell cannot show whole: a word wider than the room inside
// the margins, or a title too wide for one line wrapped at its blanks into
// more lines than the header is high ("column: title, n lines"); empty when
// every title shows whole. Measured in the header cell's own font.
inline std::vector<std::string> CutTitleWords(CPGridBase& grid) {
    std::vector<std::string> cut;
    if (grid.horizontalHeader()->isHidden()) return cut;
    const int columns = std::min(grid.GetGridModel()->columnCount(), grid.GetColCount());
    const int headerHeight = grid.horizontalHeader()->height();
    for (int c = 1; c <= columns; ++c) {
        if (grid.isColumnHidden(c - 1) || grid.GetColWidth(c) <= 0) continue;
        const CGridCellLook look = grid.GetCellLook(0, c);
        const QString title = ToQString(look.style.value.value_or(CString()));
        if (title.trimmed().isEmpty()) continue;
        // The header draws inside its margins; no grid line takes a pixel.
        const int room = grid.GetColWidth(c) - 2 * kGridTextMargin;
        const QFontMetrics metrics(CellFontOf(grid, look));
        const std::string name = std::to_string(c) + ": ";
        bool wordCut = false;
        for (const QString& word : Words(title)) {
            if (metrics.horizontalAdvance(word) <= room) continue;
            cut.push_back(name + word.toStdString());
            wordCut = true;
        }
        if (wordCut || metrics.horizontalAdvance(title) <= room) continue;
        // Wrapped, every line inside the header's text rectangle.
        const int high = metrics.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, title).height();
        if (high > headerHeight - 2)
            cut.push_back(name + title.toStdString() + ", " + std::to_string(high / metrics.lineSpacing() + 1) +
                          " lines");
    }
    return cut;
}

// "row,column: word" (grid numbers) of every word of a shown text cell
// wider than the room its column (or the columns a covered cell spans)
// leaves inside the margins and the grid line: the titles a worksheet
// writes into its own rows above the amounts, and every other text. Cells
// painted by a list, check box or button control, and amounts
// (CutAmountCells), are left out.
inline std::vector<std::string> CutWordsInTextCells(CPGridBase& grid) {
    std::vector<std::string> cut;
    const int rows = std::min(grid.GetGridModel()->rowCount(), grid.GetRowCount());
    const int columns = std::min(grid.GetGridModel()->columnCount(), grid.GetColCount());
    for (int r = 1; r <= rows; ++r) {
        if (grid.isRowHidden(r - 1)) continue;
        for (int c = 1; c <= columns; ++c) {
            if (IsAmountCellType(grid.GetCellType(r - 1, c - 1))) continue;
            const int width = ShownCellWidth(grid, r, c);
            if (width <= 0) continue;
            const CGridCellLook look = grid.GetCellLook(r, c);
            const CGridControl* control = grid.GetControlOf(look);
            if (dynamic_cast<const CPGridCombo*>(control) || dynamic_cast<const CPGridCheckButton*>(control) ||
                dynamic_cast<const CPGridBtnStatic*>(control) || dynamic_cast<const CPGridHeader*>(control))
                continue;
            const QString text = ToQString(look.style.value.value_or(CString()));
            const int room = width - 1 - 2 * kGridTextMargin;
            const QFontMetrics metrics(CellFontOf(grid, look));
            for (const QString& word : Words(text))
                if (metrics.horizontalAdvance(word) > room)
                    cut.push_back(std::to_string(r) + "," + std::to_string(c) + ": " + word.toStdString());
        }
    }
    return cut;
}

}  // namespace gridtest
