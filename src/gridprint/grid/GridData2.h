// The data side of the worksheet grids (the consolidation worksheets, the
// group voucher, the currency table and several table views). One object
// holds or reaches the rows of one table and answers every question its grid
// window asks while it draws and edits; the same object prints itself
// through the line printer and exports itself to a text file, the clipboard
// or an Excel workbook, so a worksheet shows, prints and exports from one
// description.
//
// Rows and columns are counted from 0. The grid window counts them from 1
// (row 0 holds the column titles, column 0 the row headers) and converts;
// the covered-cell operations are the exception and take the grid's numbers.
//
// A sibling of CPGridData, not a subclass: both answer the same kind of
// questions through interfaces of their own.
#pragma once

#include "gridprint/grid/CellStyle.h"
#include "gridprint/grid/Grid2Link.h"
#include "gridprint/grid/TableColumns.h"
#include "printroad/print/PrintData.h"
#include "platform/CString.h"

class CPExport;
class QWidget;
struct ExportSettings;

// The cell control ids of the worksheet grids.
inline constexpr int kGrid2EditControl = 59754;

class CPGridData2 : public CPrintData {
public:
    // IsCellBold asks with this column whether the whole row is bold.
    static constexpr int kWholeRow = -99;

    CPGridData2() = default;
    ~CPGridData2() override;

    // Cells ------------------------------------------------------------------
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual CString GetCellText(int row, int col) = 0;
    // The row's name in the worksheet grids' context-menu captions.
    virtual CString GetCellCaption(int row, int col) { return GetCellText(row, col); }
    // True: the alignment given (CellHorzAlign) is to be used.
    virtual bool GetCellAlign(int row, int col, int& alignment) { return false; }
    // An edited value; true when it was taken.
    virtual bool SetCellText(int row, int col, const CString& text) { return true; }
    virtual bool IsCellReadOnly(int row, int col) { return true; }
    virtual CString GetColumnTitle(int col) { return CString(); }
    virtual bool HasTitleRow() { return false; }
    virtual bool PrintsTitleRow() { return false; }
    virtual int GetTitleAlign(int col) { return kAlignLeft; }
    // Type id of the cell's value: 1 text, anything else a number.
    virtual int GetCellType(int row, int col) { return 1; }
    virtual int ReservedCellHook(int row, int col) { return 0; }
    virtual bool IsCellBold(int row, int col) { return false; }
    virtual bool IsTitleBold() { return false; }
    virtual bool IsCellItalic(int row, int col) { return false; }
    // The cell's note, drawn as a small mark; false (and an empty note) when
    // it has none.
    virtual bool GetCellNote(int row, int col, CPCellStyle* style, CString& note) {
        note.Empty();
        return false;
    }
    virtual bool PageBreakBefore(int row) { return false; }
    // Asked by a cell control before it becomes active (grid numbers).
    virtual bool CanStartEditing(int gridRow, int gridCol) { return true; }

    // Widths -------------------------------------------------------------------
    // False: the grid lays its columns out by the percentages below.
    virtual bool UseKitColumnWidths() { return true; }
    virtual int GetColumnWidthPercent(int col) { return 0; }
    virtual int GetColumnMinWidth(int col) { return -2147483647 - 1; }
    virtual int GetColumnMaxWidth(int col) { return 2147483647; }
    // The column's width in twips, for the Excel columns.
    virtual int GetColumnWidth(int col);

    // Colours and look -----------------------------------------------------------
    virtual COLORREF GetReadOnlyBackColour(int row, int col) { return PRGB(255, 255, 255); }
    virtual COLORREF GetEditableBackColour(int row, int col) { return PRGB(255, 255, 192); }
    virtual COLORREF GetCellTextColour(int row, int col) { return 0; }
    virtual COLORREF GetGridColour() { return PRGB(192, 192, 192); }
    virtual bool DisablesReadOnlyCells() { return false; }
    // The column that takes the rest of the width.
    virtual int GetStretchColumn() { return 0; }

    // Sorting ------------------------------------------------------------------
    // A click on a column title: remembers the column; the current row
    // stays.
    virtual void SetSortColumn(int col, int& currentRow) { m_sortColumn = col; }
    virtual CString GetSortSuffix(int col);

    // Controls ------------------------------------------------------------------
    virtual int GetCellControlId(int row, int col) { return kGrid2EditControl; }
    // The choice list of a combo cell (asked for the current cell only).
    virtual CString GetChoiceList(int row, int col) { return CString(); }
    virtual int GetFrozenColumnCount() { return 0; }
    virtual int GetFrozenRowCount() { return 0; }
    virtual bool ShowsVerticalLines() { return true; }
    virtual bool ShowsHorizontalLines() { return true; }
    // Percent of the normal row height, also the print line spacing.
    virtual int GetLineSpacing() { return 100; }
    virtual void OnSizeTracked() {}
    virtual bool FitsRowHeights() { return false; }
    virtual bool SkipsReadOnlyCells() { return false; }
    // Covered (merged) cells, in grid numbers: true and the range when the
    // cell lies in one.
    virtual bool GetCoveredCells(int gridRow, int gridCol, CGridRange& range) { return false; }
    virtual void ExpandCoveredRange(CGridRange& range) {}
    // The last word on a cell's style (grid and print borders).
    virtual void AdjustCellStyle(CPCellStyle& style, int row, int col) {}
    virtual void DeleteRow(int row) {}
    // Takes back row, which the last store appended (a value stored on the
    // line where a new row is typed); true when the row is gone. By default
    // the source's own row deletion, where it has one.
    virtual bool RemoveAppendedRow(int row);
    virtual void InsertRow(int row, bool copy) {}
    virtual bool CanSearchColumn(int row, int col) { return false; }
    // Type-ahead: moves the grid's current cell to the next row whose cell
    // in the column begins with the text; that cell's text, or empty.
    virtual CString FindRow(const CString& text, int col);
    virtual void ReservedHook() {}

    // Printing and export ------------------------------------------------------
    virtual double GetPrintLineFactor() { return 1.5; }
    // Titles and rows as tab-separated lines; false when the file cannot be
    // written (an earlier file of that name then stays as it was).
    virtual bool ExportToTextFile(const CString& path);
    // Results: 1 done, 0 failed, 2 cancelled by the user.
    virtual int ExportTable(QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                            int tableIndex, const char* sheetName);
    virtual int Export(QWidget* parent, ExportSettings& settings);
    virtual bool ShowsDropDownMark(int row, int col) { return true; }

    int Print(int param) override;
    // The column titles as one table row, for the page-header hook; with
    // ruleOnly only the line under them.
    int PrintTitleRow(int param, bool ruleOnly);
    void RefreshActiveCellControl();

    // The grid window that shows this data (not owned); set and cleared by
    // the grid.
    void SetGrid(CPGrid2Link* grid) { m_grid = grid; }
    CPGrid2Link* GetGrid() const { return m_grid; }
    int GetSortColumn() const { return m_sortColumn; }

protected:
    bool m_sortDescending = true;
    int m_sortColumn = -1;
    CPGrid2Link* m_grid = nullptr;

private:
    std::vector<TableColumnSpan> ColumnSpans();
};
