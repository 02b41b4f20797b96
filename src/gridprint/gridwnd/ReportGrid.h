// CBaseGrid: the grid window the report editor's grids stand on. It keeps
// the values and styles of its cells itself (the derived grids fill them),
// gives every report grid the same look (one font, white cells, grey lines,
// no undo, no numbering), a row height from its font, the library's keys and
// moves, notices to its owner dialog, the current cell's text through the
// dialog's text access, and an optional column description from which it
// sets titles and widths and spreads spare width over chosen columns.
//
// Rows and columns are the grid's own: row 0 the column titles, column 0
// the row headers, data from 1.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "gridprint/gridwnd/GridBase.h"

// One column record of a column description; a derived grid's records may
// carry more, the base reads these four.
struct CBaseGridColumn {
    int titleIndex = -1;  // the column's field of the title text; -1: no title, no width
    int shown = 1;        // 0: the column is hidden
    int stretch = 0;      // non-zero: takes a share of spare width
    int width = -1;       // pixels; -1 on a shown column: from the title
};

// Record i describes grid column i (record 0 the row-header column).
struct CBaseGridColumnTable {
    int count = -1;  // -1: no records
    const CBaseGridColumn* records = nullptr;
};

// The width a title of length bytes gets at a character width of
// charWidth pixels: about two characters more than the title, at most about
// 20 characters (the character width held within 1..1000).
int ReportTitleWidth(int length, int charWidth);
// The widths after spreading the spare width W - S over the visible
// stretch columns (the first |E| mod k of them one pixel more), or, without
// stretch columns, giving the last visible column the rest.
std::vector<int> ReportStretchWidths(const std::vector<int>& widths, const std::vector<bool>& visible,
                                     const std::vector<bool>& stretch, int areaWidth);
// The destination the grid is given when rows first..last move in front of
// row destination (counted before the move).
int ReportMoveDestination(int first, int last, int destination);
// The default row height of a font's text height.
inline int ReportRowHeight(int textHeight) { return textHeight * 13 / 10; }

class CBaseGrid : public CPGridBase {
public:
    explicit CBaseGrid(QWidget* owner = nullptr);
    ~CBaseGrid() override;

    // Binds the grid to the owner's placeholder, sets its look, the counts
    // and the scroll-bar modes (0 none, 9 always, 10 when needed).
    virtual int Init(QWidget* owner, int controlId, int rows, int columns, int horzMode, int vertMode);
    // Titles, hidden columns and widths from the column table.
    virtual void SetColumnTitles(unsigned stringId);
    virtual void StretchColumns();
    // The font (bold unless normal weight) and the row height from it.
    virtual void InitFont(bool normalWeight);
    void InitFont() override { InitFont(true); }
    // Only asked by PM_ISREADONLY; false here.
    virtual bool IsCellEditable(int row, int column) { return false; }

    void SetColumnTable(const CBaseGridColumnTable* table) { m_columns = table; }
    const CBaseGridColumnTable* GetColumnTable() const { return m_columns; }
    void SetGridControlId(int id) { m_gridControlId = id; }

    // The cell store --------------------------------------------------------------
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    int GetStoredRowCount() const { return m_rows; }
    int GetStoredColumnCount() const { return m_cols; }
    void SetValueRange(int row, int column, const CString& value);
    CString GetValueRowCol(int row, int column) const;
    // The style's attributes are added to the cell's own.
    void SetStyleRange(int row, int column, const CPCellStyle& style);
    void HideColumn(int column, bool hide = true);
    bool IsColumnHidden(int column) const;
    // Sets the widths of columns first..last; the owner hears of it.
    bool SetColumnWidths(int first, int last, int width);
    // Moves rows first..last in front of row destination (counted before
    // the move).
    bool MoveRows(int first, int last, int destination);
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    // The character width the titles are measured in.
    int GetCharWidth() const;

    // The dialog's text access: the current cell's text; a new text is
    // stored without asking. Both do nothing without a current cell.
    CString GetHeldText() const override;
    void SetHeldText(const CString& text) override;
    // The current cell's text into a buffer of size bytes; its length.
    int GetText(char* buffer, int size) const;

    // The grid's side ------------------------------------------------------------------
    int GetRowCount() override { return m_rows; }
    int GetColumnCount() override { return m_cols; }
    CString GetCellText(int r, int c) override { return GetValueRowCol(r + 1, c + 1); }
    bool SetCellText(int r, int c, const CString& text) override;
    bool HasColumnHeaders() override { return true; }
    bool HasRowHeaders() override { return !IsColumnHidden(0); }
    bool IsCellReadOnly(int r, int c) override;
    bool GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) override;
    bool StoreStyleRowCol(int row, int column, const CString& value) override;
    void OnModifyCell(int row, int column) override;
    bool OnLButtonDblClkRowCol(int row, int column, const QPoint& point) override;
    bool OnHeaderDoubleClick(Qt::Orientation orientation, int index, QMouseEvent* event) override { return true; }
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;
    // A dragged border sets the width like SetColumnWidths: the owner hears of it.
    void OnTrackColumnEnd(int column, int oldWidth, int newWidth) override { SetColumnWidths(column, column, newWidth); }
    void LayoutColumns() override {}
    void ApplySettings() override {}
    void OnSize() override {}

private:
    const CBaseGridColumnTable* m_columns = nullptr;
    int m_gridControlId = -1;
    int m_rows = 0;
    int m_cols = 0;
    bool m_modified = false;
    std::map<std::pair<int, int>, CPCellStyle> m_cells;
    std::vector<bool> m_hidden;
};
