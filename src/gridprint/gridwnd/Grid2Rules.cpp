/*
 * Decides where the current cell goes in a worksheet grid and how wide the columns of a percent
 * layout become, without touching a window. WorksheetGridMove asks FindGridStep for a cell and
 * wraps by placing a cursor just outside the grid's edge and asking again; the caller carries out
 * the returned GridMoveResult. Grid2PercentLayout checks the shares through
 * Grid2UsesPercentLayout, then fills the widths with the stretch column last.
 */
#include "gridprint/gridwnd/Grid2Rules.h"

#include <algorithm>

#include "printroad/device/PrintDevice.h"

namespace {

GridCell WorksheetEndCell(CGridMoveContext& grid, const GridCell& fallback, int jump) {
    GridCell cell;
    return FindGridStep(grid, fallback, jump, cell) ? cell : fallback;
}

bool IsWorksheetJump(int direction) {
    return direction == kMoveRowStart || direction == kMoveRowEnd || direction == kMoveTopLeft ||
           direction == kMoveLastCell;
}

}  // namespace

GridMoveResult WorksheetGridMove(CGridMoveContext& grid, const GridCell& current, int direction) {
    const int lastRow = grid.GetLastRow();
    const int lastColumn = grid.GetLastColumn();
    const bool step = direction >= kMoveUp && direction <= kMoveRight;
    // An empty grid has nothing to wrap to: a single step leaves it at once with the current cell
    // unchanged.
    if (lastRow < 1 || lastColumn < 1) {
        if (!step) return {GridMoveResult::kKitMove, current};
        const bool previous = direction == kMoveUp || direction == kMoveLeft;
        return {previous ? GridMoveResult::kLeavePrevious : GridMoveResult::kLeaveNext, current};
    }
    if (IsWorksheetJump(direction)) {
        GridCell target;
        if (!FindGridStep(grid, current, direction, target)) return {};
        return {GridMoveResult::kSelect, target};
    }
    if (!step) return {GridMoveResult::kKitMove, current};

    GridCell cursor{std::clamp(current.row, 0, lastRow + 1), std::clamp(current.column, 0, lastColumn + 1)};
    // Bounds the walk should the steps never end: 3 rows and 2 columns allow 5 * 4 + 4 = 24
    // passes, more than the cells and wraps need.
    const long limit = (static_cast<long>(lastRow) + 2) * (lastColumn + 2) + 4;
    for (long n = 0; n < limit; ++n) {
        GridCell candidate;
        if (FindGridStep(grid, cursor, direction, candidate)) {
            if (grid.SkipsReadOnlyCells() && grid.IsCellReadOnly(candidate.row, candidate.column)) {
                // Walking on from the read-only cell passes a whole run of them, wraps included.
                cursor = candidate;
                continue;
            }
            return {GridMoveResult::kSelect, candidate};
        }
        switch (direction) {
        case kMoveUp:
            if (cursor.column <= 1) return {GridMoveResult::kLeavePrevious, WorksheetEndCell(grid, current, kMoveTopLeft)};
            // One row below the last, so the next search upward can take the last row itself: in 5
            // rows, up from row 1 of column 3 gives {6, 2}, then {5, 2}.
            cursor = {lastRow + 1, cursor.column - 1};
            break;
        case kMoveDown:
            if (cursor.column >= lastColumn) return {GridMoveResult::kLeaveNext, WorksheetEndCell(grid, current, kMoveLastCell)};
            cursor = {0, cursor.column + 1};
            break;
        case kMoveLeft:
            if (cursor.row <= 1) return {GridMoveResult::kLeavePrevious, WorksheetEndCell(grid, current, kMoveTopLeft)};
            cursor = {cursor.row - 1, lastColumn + 1};
            break;
        default:  // right
            if (cursor.row >= lastRow) return {GridMoveResult::kLeaveNext, WorksheetEndCell(grid, current, kMoveTopLeft)};
            cursor = {cursor.row + 1, 0};
            break;
        }
    }
    return {};
}

bool Grid2UsesPercentLayout(const std::vector<Grid2ColumnShare>& columns, int stretchColumn) {
    long sum = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        // With a stretchColumn outside the vector, such as -1, every column counts.
        if (static_cast<int>(c) != stretchColumn) sum += columns[c].percent;
    }
    return sum >= 1 && sum <= 100;
}

bool Grid2PercentLayout(const std::vector<Grid2ColumnShare>& columns, int stretchColumn, int clientWidth,
                        int headerWidth, std::vector<int>& widths) {
    widths.clear();
    if (!Grid2UsesPercentLayout(columns, stretchColumn)) return false;
    widths.assign(columns.size(), 0);
    long used = headerWidth;
    for (size_t c = 0; c < columns.size(); ++c) {
        if (static_cast<int>(c) == stretchColumn) continue;
        const Grid2ColumnShare& column = columns[c];
        // A client width of 500 and 20 percent give 100. The maximum is applied after the minimum
        // and so wins where the two cross.
        int width = MulDiv(clientWidth, column.percent, 100);
        width = std::max(width, column.minWidth);
        width = std::min(width, column.maxWidth);
        width = FitTitleWidth(FitAmountWidth(width, column.amountWidth, column.maxWidth), column.titleWidth);
        widths[c] = width;
        used += width;
    }
    if (stretchColumn >= 0 && stretchColumn < static_cast<int>(columns.size())) {
        // The header column and the fixed columns are already in used: 500 wide with 290 used
        // leaves 209.
        const long rest = clientWidth - used - 1;
        const Grid2ColumnShare& column = columns[static_cast<size_t>(stretchColumn)];
        widths[static_cast<size_t>(stretchColumn)] =
            FitTitleWidth(FitAmountWidth(static_cast<int>(std::max<long>(rest, column.minWidth)), column.amountWidth),
                          column.titleWidth);
    }
    return true;
}
