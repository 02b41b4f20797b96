// What a worksheet grid data source (CPGridData2) asks of the grid window
// that shows it. The grid window implements it and binds itself to the data
// source; tests bind a fake. Rows and columns are the grid's own numbers
// (headers at 0, the first data row and column at 1).
#pragma once

#include "gridprint/grid/CellStyle.h"

class CPGridData2;

class CPGrid2Link {
public:
    virtual ~CPGrid2Link() = default;

    // The width of the grid's client area in pixels, as the grid reports it.
    virtual int GetClientWidth() const = 0;
    // The current cell; false when there is none.
    virtual bool GetCurrentCell(int& row, int& column) const = 0;
    // Moves the current cell, scrolling it into view and updating the grid.
    virtual bool SetCurrentCell(int row, int column) = 0;
    // When the current cell's control is active, it reads its value again.
    virtual void RefreshActiveCellControl() = 0;
    // The data source is going away: the grid forgets it.
    virtual void OnDataDestroyed(CPGridData2* data) = 0;
    // The data changed outside the grid's own editing: every cell is drawn
    // again.
    virtual void Redraw() {}
};
