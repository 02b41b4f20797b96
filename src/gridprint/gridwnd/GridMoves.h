// Moves of a grid's current cell by the keyboard, computed without a
// window: the grid's own step search (past hidden, disabled and covered
// cells), the base rule of the library's grid window (wrapping at the ends
// of a row, leaving the grid at its ends) and the walk of the data grid
// window (skipping read-only cells and cells its data source refuses).
//
// All numbers are grid numbers: the header row and column are 0, data cells
// start at 1.
#pragma once

#include "gridprint/grid/CellStyle.h"

// Directions of a move.
enum GridDirection : int {
    kMoveUp = 1,
    kMoveLeft = 2,
    kMoveDown = 3,
    kMoveRight = 4,
    kMovePageUp = 5,
    kMovePageDown = 6,
    kMoveRowStart = 9,   // the first column of the row
    kMoveRowEnd = 10,    // the last column of the row
    kMoveTopLeft = 11,   // the first cell of the grid
    kMoveLastCell = 12,  // the last cell of the grid
};

// What a move asks of the grid.
class CGridMoveContext {
public:
    virtual ~CGridMoveContext() = default;
    // The last grid row and column (the data counts).
    virtual int GetLastRow() = 0;
    virtual int GetLastColumn() = 0;
    // Whether the grid could make the cell current: a data cell whose row
    // and column are shown and which is not disabled.
    virtual bool CanBeCurrent(int row, int column) = 0;
    // The covered range the cell lies in, or the cell alone.
    virtual CGridRange GetCoveredRange(int row, int column) = 0;
    virtual bool IsCellReadOnly(int row, int column) { return false; }
    virtual bool SkipsReadOnlyCells() { return false; }
    // The data source's permission for a move by the key in process.
    virtual bool CanMoveCurrentCell(int fromRow, int fromColumn, int toRow, int toColumn) { return true; }
    // True leaves the move to the top-left cell to the grid's own step.
    virtual bool StaysOnHomeMove() { return false; }
    virtual int GetFrozenRowCount() { return 0; }
};

struct GridCell {
    int row = 0;
    int column = 0;
    friend constexpr bool operator==(const GridCell&, const GridCell&) = default;
};

// What a move comes to.
struct GridMoveResult {
    enum Kind : int {
        kNone,           // nothing moves
        kSelect,         // cell becomes current (by the walk)
        kKitMove,        // the grid's own step in the direction
        kLeavePrevious,  // cell (the top-left) becomes current, the focus goes to the previous control
        kLeaveNext,      // the same, the focus goes to the next control
    };
    Kind kind = kNone;
    GridCell cell;
    friend constexpr bool operator==(const GridMoveResult&, const GridMoveResult&) = default;
};

// The grid's own step: the cell the current cell would move to from the
// cell in the direction (1 to 4 step to the next cell the grid can make
// current, passing hidden and disabled cells and a covered range the
// start lies in; landing inside another covered range gives its top-left
// cell; 9 to 12 jump), or false at the edge.
bool FindGridStep(CGridMoveContext& grid, const GridCell& from, int direction, GridCell& to);

// The base rule for a single step from the current cell: the grid's own
// step when it finds a cell; at the start of a row the end of the row
// above; at the end of a row the start of the row below; at the first or
// last cell the grid is left (its current cell going to the top-left
// cell). Up and down end at the edge.
GridMoveResult BaseGridMove(CGridMoveContext& grid, const GridCell& current, int direction);

// The data grid's walk for a single step: as the base rule, but a cell is
// taken only when it is not read-only (while the source skips read-only
// cells) and the source allows the move; a refused cell is passed and the
// walk goes on from it. A grid without rows or columns is left at once.
// The jumps (9 to 12) never repeat: a refused jump ends the move.
GridMoveResult DataGridMove(CGridMoveContext& grid, const GridCell& current, int direction);
