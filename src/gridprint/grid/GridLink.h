// What a grid data source (CPGridData) asks of the data grid window that
// shows it. The grid window implements it and binds itself to the source;
// tests bind a fake. Rows and columns are data numbers (the first data row
// and column are 0) unless a name says grid numbers (headers at 0).
#pragma once

#include "gridprint/grid/CellStyle.h"
#include "platform/CString.h"

class CPGridData;

// A cell's own object held by the grid window (a control's item data).
class CPGridCellObject {
public:
    virtual ~CPGridCellObject() = default;
    virtual CString GetText() const = 0;
};

class CPGridLink {
public:
    virtual ~CPGridLink() = default;

    // The current cell; false when there is none.
    virtual bool GetCurrentCell(int& row, int& column) const = 0;
    // Makes the cell current and scrolls it into view; false when refused.
    virtual bool SetCurrentCell(int row, int column) = 0;
    // The grid window's own focus test.
    virtual bool HasFocus() const = 0;
    // Whether the current cell's control is being edited.
    virtual bool IsCurrentCellEditing() const = 0;
    // Re-enters the current cell (after Enter or Tab).
    virtual void ReenterCurrentCell() = 0;
    // Activates the current cell's control.
    virtual void ActivateCurrentCell() = 0;

    // The present width of a data column in pixels.
    virtual int GetColumnWidth(int column) const = 0;
    // The width of the client area in pixels (0 before the window has one).
    virtual int GetClientWidth() const = 0;
    virtual int GetControlId() const = 0;
    // Lays the columns out again from the source's widths.
    virtual void LayoutColumns() = 0;
    virtual void UpdateScrollRange() = 0;
    // Fits every row's height to its contents.
    virtual void FitRowHeights() = 0;

    // The covered (merged) range a cell lies in, in grid numbers; false when
    // it lies in none.
    virtual bool GetCoveredRange(int gridRow, int gridColumn, CGridRange& range) const = 0;
    // Hands a range to the grid's own range handling.
    virtual void HandleRange(const CGridRange& range) = 0;
    virtual CPGridCellObject* GetCellObject(int row, int column) = 0;

    // Redrawing.
    virtual void Invalidate() = 0;
    virtual void RedrawRow(int row) = 0;
    virtual void RedrawCell(int row, int column) = 0;

    // Notifications to the owning dialog: the column widths changed (posted,
    // with the column), and the current row changed (sent as a change and
    // then as a commit).
    virtual void PostColumnWidthsChanged(int wParam, int lParam) = 0;
    virtual void SendChanged() = 0;
    virtual void SendCommitted() = 0;

    // The data source is going away: the grid window forgets it.
    virtual void OnDataDestroyed(CPGridData* data) = 0;
};
