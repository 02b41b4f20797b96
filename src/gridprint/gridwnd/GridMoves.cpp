/*
 * Works out where the current cell should go for a direction, without moving it: the result names
 * an outcome and a cell, and the caller acts on it. FindGridStep searches for the next cell that
 * can be current, and both moves build on it. BaseGridMove takes its first find and wraps left and
 * right between rows; DataGridMove also passes cells that the grid refuses or skips as read-only.
 * All knowledge of the grid comes through the context, and nothing is kept between calls.
 */
#include "gridprint/gridwnd/GridMoves.h"

#include <algorithm>

namespace {

// The cell that stands for grid cell (row, column): the top-left cell of
// the covered range it lies in.
GridCell Representative(CGridMoveContext& grid, int row, int column) {
    const CGridRange range = grid.GetCoveredRange(row, column);
    // With a range over rows 2 to 3 and columns 4 to 5, cell (3, 5) gives (2, 4). A range that
    // does not hold the cell is ignored.
    if (range.IsSingleCell() || !range.Contains(row, column)) return {row, column};
    return {range.top, range.left};
}

// Relies on the four single steps lying next to each other in the enumeration, from kMoveUp to
// kMoveRight.
bool IsStep(int direction) { return direction >= kMoveUp && direction <= kMoveRight; }

bool IsJump(int direction) {
    return direction == kMoveRowStart || direction == kMoveRowEnd || direction == kMoveTopLeft ||
           direction == kMoveLastCell;
}

GridCell TopLeftOr(CGridMoveContext& grid, const GridCell& fallback) {
    GridCell cell;
    // The search for the top-left cell does not look at the start, so the fallback serves only
    // when no cell can be current.
    return FindGridStep(grid, fallback, kMoveTopLeft, cell) ? cell : fallback;
}

GridMoveResult Leave(CGridMoveContext& grid, const GridCell& current, bool previous) {
    return {previous ? GridMoveResult::kLeavePrevious : GridMoveResult::kLeaveNext, TopLeftOr(grid, current)};
}

}  // namespace

// Data cells count from 1, rows and columns 0 being the headers. The target is written only when
// the answer is true.
bool FindGridStep(CGridMoveContext& grid, const GridCell& from, int direction, GridCell& to) {
    const int lastRow = grid.GetLastRow();
    const int lastColumn = grid.GetLastColumn();
    if (lastRow < 1 || lastColumn < 1) return false;

    auto take = [&](int row, int column) {
        const GridCell cell = Representative(grid, row, column);
        // The question goes to the cell that stands for the range, not to the covered cell the
        // search came upon.
        if (!grid.CanBeCurrent(cell.row, cell.column)) return false;
        to = cell;
        return true;
    };

    switch (direction) {
    case kMoveUp:
    case kMoveDown:
    case kMoveLeft:
    case kMoveRight: {
        const int dr = direction == kMoveUp ? -1 : direction == kMoveDown ? 1 : 0;
        const int dc = direction == kMoveLeft ? -1 : direction == kMoveRight ? 1 : 0;
        // The start may lie outside the cells, at column 0 or one past the last, as the wraps in
        // DataGridMove use it. The grid is not asked for a range there.
        const bool fromInside = from.row >= 1 && from.row <= lastRow && from.column >= 1 && from.column <= lastColumn;
        const CGridRange own =
            fromInside ? grid.GetCoveredRange(from.row, from.column) : CGridRange::Cell(from.row, from.column);
        int row = from.row;
        int column = from.column;
        for (;;) {
            row += dr;
            column += dc;
            if (row < 1 || row > lastRow || column < 1 || column > lastColumn) return false;
            // Without this a step inside a covered range would find the range's own top-left cell
            // and stay put: from a range over columns 2 to 4, a step right passes 3 and 4 and
            // tries 5.
            if (fromInside && own.Contains(row, column)) continue;
            if (take(row, column)) return true;
        }
    }
    case kMoveRowStart:
    case kMoveRowEnd: {
        const int row = std::clamp(from.row, 1, lastRow);
        for (int k = 1; k <= lastColumn; ++k) {
            // With 6 columns the row's end is tried as 6, 5, 4 and so on, the start as 1, 2, 3.
            if (take(row, direction == kMoveRowStart ? k : lastColumn + 1 - k)) return true;
        }
        return false;
    }
    case kMoveTopLeft:
        for (int row = 1; row <= lastRow; ++row) {
            for (int column = 1; column <= lastColumn; ++column) {
                if (take(row, column)) return true;
            }
        }
        return false;
    case kMoveLastCell:
        for (int row = lastRow; row >= 1; --row) {
            for (int column = lastColumn; column >= 1; --column) {
                if (take(row, column)) return true;
            }
        }
        return false;
    default:
        return false;
    }
}

GridMoveResult BaseGridMove(CGridMoveContext& grid, const GridCell& current, int direction) {
    if (!IsStep(direction)) return {GridMoveResult::kKitMove, current};
    GridCell target;
    if (FindGridStep(grid, current, direction, target)) return {GridMoveResult::kSelect, target};
    if (direction == kMoveLeft) {
        // A wrap to the end of the row above; at the top the grid is left.
        for (int row = current.row - 1; row >= 1; --row) {
            // A row with no cell that can be current is passed over, and the search goes on in the
            // row above it.
            if (FindGridStep(grid, {row, current.column}, kMoveRowEnd, target)) return {GridMoveResult::kSelect, target};
        }
        return Leave(grid, current, true);
    }
    if (direction == kMoveRight) {
        for (int row = current.row + 1; row <= grid.GetLastRow(); ++row) {
            if (FindGridStep(grid, {row, current.column}, kMoveRowStart, target))
                return {GridMoveResult::kSelect, target};
        }
        return Leave(grid, current, false);
    }
    // Up and down do not wrap: at the edge the default result is returned.
    return {};
}

GridMoveResult DataGridMove(CGridMoveContext& grid, const GridCell& current, int direction) {
    const int lastRow = grid.GetLastRow();
    const int lastColumn = grid.GetLastColumn();
    if (lastRow < 1 || lastColumn < 1) {
        // With no cells to search, up and left leave towards the previous, down and right towards
        // the next, and the cell stays as it was given.
        if (IsStep(direction))
            return {direction == kMoveUp || direction == kMoveLeft ? GridMoveResult::kLeavePrevious
                                                                   : GridMoveResult::kLeaveNext,
                    current};
        return {GridMoveResult::kKitMove, current};
    }
    if (direction == kMoveTopLeft && grid.StaysOnHomeMove()) return {GridMoveResult::kKitMove, current};
    if (!IsStep(direction) && !IsJump(direction)) return {GridMoveResult::kKitMove, current};

    // Row and column 0 are allowed here, so a step down from the header row finds row 1 first.
    GridCell cursor{std::clamp(current.row, 0, lastRow), std::clamp(current.column, 0, lastColumn)};
    // Every cell is visited at most once per direction; the bound only
    // guards against a grid that answers inconsistently.
    const long limit = (static_cast<long>(lastRow) + 2) * (lastColumn + 2) + 4;
    // With 10 rows and 5 columns the bound is 12 * 7 + 4 = 88 rounds.
    for (long step = 0; step < limit; ++step) {
        GridCell from = cursor;
        if (direction == kMoveRight && from.row >= 1 && from.column >= 1) {
            const CGridRange block = grid.GetCoveredRange(from.row, from.column);
            // A step right starts at the last column of the covering range, so the search goes on
            // beyond it.
            if (block.Contains(from.row, from.column)) from.column = block.right;
        }
        GridCell candidate;
        if (FindGridStep(grid, from, direction, candidate)) {
            // The grid is asked about the move from the real current cell, not from the cursor,
            // which may have passed several cells by now. A cell skipped as read-only is not asked
            // about at all.
            const bool readOnlyPassed = grid.SkipsReadOnlyCells() && grid.IsCellReadOnly(candidate.row, candidate.column);
            if (!readOnlyPassed &&
                grid.CanMoveCurrentCell(current.row, current.column, candidate.row, candidate.column))
                return {GridMoveResult::kSelect, candidate};
            // A refused jump ends the move, while a refused step goes on in the same direction
            // from the refused cell.
            if (IsJump(direction)) return {};
            cursor = candidate;
            continue;
        }
        if (direction == kMoveLeft) {
            if (cursor.row <= 1) return Leave(grid, current, true);
            // The cursor is set one past the last column so that the next step left tries the last
            // one: from row 3 of a grid with 6 columns it becomes (2, 7), and column 6 is tried
            // first. The wrap to the right uses column 0 in the same way.
            cursor = {cursor.row - 1, lastColumn + 1};
            continue;
        }
        if (direction == kMoveRight) {
            if (cursor.row >= lastRow) return Leave(grid, current, false);
            cursor = {cursor.row + 1, 0};
            continue;
        }
        // Up and down end here when the column has no further cell to offer.
        return {};
    }
    return {};
}
