/*
 * Turns the answers of the cell interface into the style of one grid cell. Grid row 0 and column 0
 * are the headers, so data numbers are one less than grid numbers. The corner, column headers, row
 * headers and data cells are told apart in that order, and each branch returns by itself. The
 * small functions before it supply the defaults for alignment, control and flags that are asked
 * for through the same interface.
 */
#include "gridprint/gridwnd/GridCells.h"

#include "gridprint/grid/GridData.h"

int BaseHorzAlign(int type) {
    // Only the remainder by 32 decides, so type 33 aligns left just as type 1 does.
    switch (type % 32) {
    case 1:
    case 6:
    case 7:
    case 15:
    case 16:
    case 17:
        return kAlignLeft;
    default:
        return kAlignRight;
    }
}

bool IsAmountCellType(int type) {
    // Type 40 counts as an amount as well, since 40 % 32 is 8.
    const int base = type % 32;
    return base >= 8 && base <= 14;
}

int CPGridCells::GetCellHorzAlign(int r, int c) {
    if (CentersCheckBox(r, c) && GetCellControlId(r, c) == kGridCheckButton) return kAlignCentre;
    return BaseHorzAlign(GetCellType(r, c));
}

int CPGridCells::GetCellControlId(int r, int c) { return kGridEdit; }

int CPGridCells::GetHeaderControlId(int r, int c) { return kGridHeader; }

bool CPGridCells::IsEditorControlId(int id) { return id == kGridEdit || id == kGridCombo; }

// One of two marks is combined with the type: type 8 gives 0x808 when read-only and 0x408
// otherwise. The type has to stay below 0x400 to remain separable from them.
int CPGridCells::GetCellFlags(int r, int c) { return (IsCellReadOnly(r, c) ? 0x800 : 0x400) | GetCellType(r, c); }

namespace {

int Weight(bool bold) { return bold ? kWeightBold : kWeightNormal; }

}  // namespace

// False means that the grid has no such header. The style may already carry flat borders by then,
// because they are set before the headers are tested. With kStyleModifyNone nothing is asked or
// changed.
bool ComposeCellStyle(CPGridCells& cells, int row, int column, int modifyType, const CGridCurrentCell& current,
                      CPCellStyle& style, CGridKitProperties& properties) {
    if (modifyType == kStyleModifyNone) return true;

    // Flat headers: thin borders of the header pen instead of buttons; a
    // column header (the corner too) on its left, right and bottom, a row
    // header on its top, bottom and right.
    if ((row == 0 || column == 0) && !cells.HasThreeDHeaders()) {
        properties.threeDHeaders = false;
        if (row == 0) {
            style.borderLeft = style.borderRight = style.borderBottom = kBorderSolid;
        } else {
            style.borderTop = style.borderBottom = style.borderRight = kBorderSolid;
        }
    }

    if (row == 0 && column == 0) {
        if (!cells.HasColumnHeaders() && cells.HasRowHeaders()) return false;
        style.value = cells.GetCornerText();
        style.horzAlign = cells.GetCornerAlign();
        style.fontWeight = Weight(cells.AreHeadersBold());
        style.interior = cells.GetHeaderBackColor();
        return true;
    }
    if (row == 0) {
        if (!cells.HasColumnHeaders()) return false;
        const int c = column - 1;
        style.value = cells.GetColumnTitle(c);
        style.horzAlign = cells.GetColumnTitleAlign(c);
        // The current cell is held in grid numbers, so it is compared with column and not with c;
        // the row headers below do the same with row.
        const bool bold = cells.AreHeadersBold() || (column == current.column && cells.IsCurrentHeaderBold());
        style.fontWeight = Weight(bold);
        // The -1 stands for the header's own row, which has no data number.
        style.controlId = cells.GetHeaderControlId(-1, c);
        style.interior = cells.GetColumnHeaderBackColor(c);
        style.textColor = cells.GetColumnTitleColor(c);
        style.wrapText = false;
        return true;
    }
    if (column == 0) {
        if (!cells.HasRowHeaders()) return false;
        const int r = row - 1;
        style.value = cells.GetRowTitle(r);
        style.horzAlign = cells.GetRowTitleAlign(r);
        const bool bold = cells.AreHeadersBold() || (row == current.row && cells.IsCurrentHeaderBold());
        style.fontWeight = Weight(bold);
        style.controlId = cells.GetHeaderControlId(r, -1);
        style.interior = cells.GetRowHeaderBackColor(r);
        style.wrapText = false;
        return true;
    }

    const int r = row - 1;
    const int c = column - 1;
    const bool readOnly = cells.IsCellReadOnly(r, c);
    style.value = cells.GetCellText(r, c);
    style.horzAlign = cells.GetCellHorzAlign(r, c);
    style.vertAlign = cells.GetCellVertAlign(r, c);
    // Weight and slant are written only when the answer is yes; otherwise the style keeps what it
    // came with.
    if (cells.IsCellBold(r, c)) style.fontWeight = kWeightBold;
    if (cells.IsCellItalic(r, c)) style.italic = true;
    const int control = cells.GetCellControlId(r, c);
    style.controlId = control;
    // Only the current cell carries its choice list.
    if ((control == kGridCombo || control == kGridComboList) && row == current.row && column == current.column)
        style.choiceList = cells.GetChoiceList(r, c);
    if (readOnly) {
        style.readOnly = true;
        // Grid rows 1 and 2 are the first two data rows. Being locked or disabled counts only for
        // a read-only cell; an editable one is not disabled here.
        if ((cells.LocksTopRows() && (row == 1 || row == 2)) || cells.IsCellDisabled(r, c)) style.enabled = false;
    }
    properties.verticalLines = cells.ShowsVerticalLines();
    properties.horizontalLines = cells.ShowsHorizontalLines();
    // A read-only cell takes its row's colour, an editable one its own.
    style.interior = readOnly ? cells.GetRowBackColor(r, c) : cells.GetCellBackColor(r, c);
    style.textColor = cells.GetCellTextColor(r, c);
    // Comes last so that the adjustment can override anything set above. Header cells have
    // returned earlier and do not pass through it.
    cells.AdjustCellStyle(style, r, c);
    return true;
}
