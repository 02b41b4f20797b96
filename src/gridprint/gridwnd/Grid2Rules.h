// Rules of the worksheet grids (CPGrid2) computed without a window: the
// walk of the current cell, which wraps at every edge of the grid and
// skips read-only cells when the source asks for it, and the column layout
// by percentages of the client width.
//
// Row and column numbers are grid numbers (headers at 0).
#pragma once

#include <vector>

#include "gridprint/gridwnd/GridColumnLayout.h"
#include "gridprint/gridwnd/GridMoves.h"

// The worksheet grid's walk for a single step from the current cell.
// Up from the first row goes on at the last row of the column to the
// left, down from the last row at the first row of the column to the
// right, left from the first column at the last column of the row above,
// right from the last column at the first column of the row below. Where
// there is nothing to wrap to the grid is left: up and left to the
// previous control (the current cell going to the top-left cell), down to
// the next control with the last cell current and right to the next
// control with the top-left cell current. While the source skips
// read-only cells the walk passes them; a jump (row start, row end,
// top-left) never wraps or repeats and ends on the cell it reaches even
// when that is read-only.
GridMoveResult WorksheetGridMove(CGridMoveContext& grid, const GridCell& current, int direction);

// One column of the percent layout (data numbers in the vector's order).
struct Grid2ColumnShare {
    int percent = 0;
    int minWidth = -2147483647 - 1;
    int maxWidth = 2147483647;
    // What the column's widest amount needs (0: it holds none).
    int amountWidth = 0;
    // What the column's title needs to show its words whole (0: nothing).
    int titleWidth = 0;
};

// The percent layout over the client width: every column but the stretch
// column gets its percentage of the width (rounded), raised to its minimum
// and cut to its maximum; the stretch column gets what is left, less one
// pixel, raised to its minimum. A column that is given any width is
// widened to what its widest amount needs, up to its maximum
// (FitAmountWidth), and to what its title needs, whatever its maximum
// (FitTitleWidth); the stretch column gets what the others leave after
// that.
// headerWidth is the width the header column takes. False (and no widths)
// when the percentages of the other columns sum to 0 or to more than 100:
// the fitted layout is to run instead.
bool Grid2PercentLayout(const std::vector<Grid2ColumnShare>& columns, int stretchColumn, int clientWidth,
                        int headerWidth, std::vector<int>& widths);
// Whether the percentages of the columns other than the stretch column sum
// to 1 .. 100, so that the percent layout runs.
bool Grid2UsesPercentLayout(const std::vector<Grid2ColumnShare>& columns, int stretchColumn);
