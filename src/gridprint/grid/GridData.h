// The data side of the library's data grid windows: an abstract table of
// rows and columns that a grid window asks, cell by cell, for text, type,
// look and behaviour, and tells about edits, clicks, keys, width changes
// and moves of the current cell. Being printable data, the same object
// prints itself as a table and exports itself to a text file, the clipboard
// or an .xlsx workbook.
//
// A source must supply the row count, the column count and a cell's text;
// everything else has a default, so a source that overrides nothing is a
// plain, read-only, left-aligned text table without header row or header
// column. Rows and columns are counted from 0 (the grid window's own
// numbers, with the headers at 0, appear only where a name says so).
//
// The grid window is reached through its link (CPGridLink); without a bound
// grid window every operation that needs one does nothing or answers false,
// -1, 0 or the empty text.
#pragma once

#include <memory>
#include <vector>

#include "gridprint/grid/CellStyle.h"
#include "gridprint/grid/GridLink.h"
#include "gridprint/grid/TableColumns.h"
#include "printroad/print/PrintData.h"
#include "platform/CString.h"
#include "platform/Geometry.h"
#include "uiframework/date/DateControlData.h"

class CErrorWarningHandler;
class CPExport;
class QWidget;
struct ExportSettings;

// Cell control ids (also the names of the controls in the string table).
enum GridControlId : int {
    kGridEdit = 608,
    kGridCombo = 609,
    kGridComboList = 610,
    kGridCheckButton = 611,
    kGridDate = 612,
    kGridHeader = 730,
};

// Width modes (GetWidthMode).
enum GridWidthMode : int {
    kWidthKitLayout = 0,   // the grid window's percent layout, column 0 stretched
    kWidthPercent = 1,     // percent of the usable width per column
    kWidthNeighbour = 2,   // dragging moves width to or from the next column
    kWidthStored = 3,      // stored widths within the track limits
    kWidthShared = 4,      // stored widths, extra width shared out
};

// Activation (GetActivation).
enum GridActivation : int { kActivateOnClick = 4, kActivateOnDoubleClick = 8 };

// Commands of the grid window's context menu.
enum GridMenuCommand : int {
    kCmdResetColumnWidths = 504,
    kCmdRow = 505,
    kCmdInsertRowBefore = 506,
    kCmdInsertRowAfter = 507,
};

// The fixed colours of the grid data.
inline constexpr COLORREF kGridErrorPink = 0xC0C0FF;
inline constexpr COLORREF kGridStripeGrey = 0xF4F4F4;
inline constexpr COLORREF kGridSilver = 0xC0C0C0;

// One stored column width.
class CColumnWidth {
public:
    virtual ~CColumnWidth() = default;
    int m_width = 0;         // pixels
    bool m_changed = false;  // the user dragged this column
};

class CPGridData : public CPrintData {
public:
    // IsCellBold asks with this column whether the whole row is bold.
    static constexpr int kWholeRow = -99;

    CPGridData();
    ~CPGridData() override;

    // Whether new sources paint every second row light grey (off until the
    // application switches it on).
    static void SetStripingDefault(bool on);
    static bool GetStripingDefault();

    // Cells ----------------------------------------------------------------------
    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual CString GetCellText(int r, int c) = 0;
    virtual bool SetCellText(int r, int c, const CString& text) { return true; }
    // Results 1 done, 0 failed, 2 cancelled by the user.
    virtual int ExportTable(QWidget* parent, ExportSettings& settings, CPExport& exporter, int tableCount,
                            int tableIndex, const char* sheetName);
    virtual int Export(QWidget* parent, ExportSettings& settings);
    virtual bool HasColumnHeaders() { return false; }
    virtual CString GetColumnTitle(int c) { return CString(); }
    virtual bool IsCellReadOnly(int r, int c) { return true; }
    virtual int GetCellType(int r, int c) { return 1; }
    // By type: 14 for 2 and 4, 10 for 6, 8 for 7, 23 for 8 to 14 and 19,
    // 13 for 16 and 17, -1 (no limit) for the rest.
    virtual int GetCellMaxLength(int r, int c);
    virtual bool ShowsVertScrollAlways() { return true; }
    virtual bool ShowsHorzScrollAlways() { return true; }
    virtual bool GetCellHorzAlign(int r, int c, int& alignment) { return false; }
    virtual bool GetCellVertAlign(int r, int c, int& alignment) { return false; }
    virtual int GetColumnTitleAlign(int c) { return kAlignLeft; }
    virtual bool AreHeadersBold() { return false; }
    virtual bool IsCurrentHeaderBold() { return false; }
    virtual bool DoColumnTitlesWrap() { return true; }
    virtual void OnColumnHeaderDoubleClick(int c) {}
    virtual bool HasRowHeaders() { return false; }
    virtual CString GetRowTitle(int r) { return CString(); }
    virtual int GetRowHeaderWidth() { return 5; }
    virtual int GetRowTitleAlign(int r) { return kAlignLeft; }
    virtual bool IsCellBold(int r, int c) { return false; }
    virtual bool IsCellItalic(int r, int c) { return false; }
    virtual bool DoesCellWrap(int r, int c) { return true; }
    virtual void AddCellMenuItems(int r, int c) {}
    virtual bool OffersWidthReset();
    // Appends a separator and the item "Återställ kolumnbredder" (command
    // 504, enabled while widths are stored) to the shared context menu.
    virtual void AddHeaderMenuItems(int c);
    virtual void ResetColumnWidths();
    virtual bool CellHookA(int a, int b, int c) { return false; }
    virtual bool ShowsCellTip(int r, int c) { return true; }
    virtual CString GetCellTipText(int r, int c, bool& flag, int value);

    // Widths ---------------------------------------------------------------------
    virtual int GetWidthMode() { return kWidthKitLayout; }
    // The fixed width of a column in pixels, or -1 for a percentage.
    virtual int GetColumnWidth(int c);
    virtual bool CanSaveLayout() { return GetWidthMode() != kWidthPercent; }
    virtual int GetColumnPercent(int c) { return 0; }
    virtual int GetMinColumnWidth(int c) { return -2147483647; }
    virtual int GetMaxColumnWidth(int c) { return 2147483647; }
    // Grid column numbers (the first data column is 1); -1 for none.
    virtual int GetMinTrackWidth(int gridColumn) { return -1; }
    virtual int GetMaxTrackWidth(int gridColumn) { return -1; }
    // The column's width in twips for printing and the workbook.
    virtual int GetColumnWidthTwips(int c);
    virtual bool UsesKitLayout() { return GetWidthMode() == kWidthKitLayout; }
    virtual bool FitsPercentLayout() { return GetWidthMode() != kWidthKitLayout; }
    virtual int GetStretchColumn() { return GetWidthMode() == kWidthKitLayout ? 0 : -1; }
    virtual bool IsTrackUnclipped() { return GetWidthMode() == kWidthKitLayout; }
    virtual void OnColumnResized(int c, int pixels) { SetColumnWidth(c, pixels); }
    virtual bool CellHookB(int gridRow, int gridColumn) { return true; }
    virtual void Refresh();
    virtual void OnTrackSizeEnd(int gridIndex, int pixels) {}
    virtual bool RelayoutsOnResize() { return GetWidthMode() != kWidthStored; }
    virtual void SetColumnWidth(int c, int pixels);
    virtual bool KeepsColumnWidths();

    // Layout ---------------------------------------------------------------------
    // "count;0;0;width...;reference width", or empty without stored widths.
    virtual CString GetLayoutText();
    virtual void SetLayoutText(const CString& text);
    virtual int GetColumnWidthPercent(int c) { return ColumnWidthPercent(c); }
    virtual bool SaveLayout();
    virtual bool LoadLayout();
    virtual bool HasCellBlock() { return false; }
    virtual int GetBlockRefresh() { return 0; }
    virtual bool HidesVertScrollBar() { return false; }
    virtual bool HidesHorzScrollBar() { return false; }
    virtual int GetFrozenColumnCount() { return 0; }
    virtual int GetFrozenRowCount() { return 0; }
    virtual bool LayoutHookA() { return false; }
    virtual bool ShowsVerticalLines() { return true; }
    virtual bool ShowsHorizontalLines() { return true; }

    // Colours ----------------------------------------------------------------------
    virtual COLORREF GetCellTextColor(int r, int c);
    virtual COLORREF GetColumnTitleColor(int c) { return 0; }
    virtual COLORREF GetCellBackColor(int r, int c);
    virtual COLORREF GetRowBackColor(int r, int c);
    virtual COLORREF GetGridLineColor() { return kGridSilver; }
    virtual COLORREF GetHeaderBackColor() { return kGridSilver; }
    virtual COLORREF GetColumnHeaderBackColor(int c) { return GetHeaderBackColor(); }
    virtual COLORREF GetRowHeaderBackColor(int r) { return GetHeaderBackColor(); }
    virtual bool HasThreeDHeaders() { return true; }
    virtual bool IsRowSelectMode() { return false; }
    // Text with focus, background of editable cells with focus, background
    // of read-only cells with focus, text without focus, background without
    // focus; false: the current row is not coloured.
    virtual bool GetSelectionColors(COLORREF& textFocus, COLORREF& backEditableFocus, COLORREF& backReadOnlyFocus,
                                    COLORREF& textNoFocus, COLORREF& backNoFocus) {
        return false;
    }

    // Current cell -------------------------------------------------------------------
    virtual bool IsCurrentRow(int r);
    virtual void OnCurrentCellChanged(int oldRow, int oldColumn, int newRow, int newColumn);
    virtual int CellHookC(int r, int c) { return 0; }
    virtual bool SkipsReadOnlyCells() { return true; }
    virtual bool CanMoveCurrentCell(int key, int fromRow, int fromColumn, int toRow, int toColumn) { return true; }
    virtual bool MoveHookA(int a, int b, int c, int d) { return false; }
    virtual bool MoveHookB(int a, int b, int c, int d) { return false; }
    // Offered every key message before the grid window; true: handled.
    virtual bool ProcessKeys(QWidget* sender, unsigned message, unsigned key, unsigned repeat, unsigned flags);
    virtual bool StaysOnHomeMove() { return false; }
    virtual int GetRowHeight(int r) { return -1; }
    virtual int GetRowHeightPercent() { return 100; }
    virtual int GetBlockFirstColumn() { return 0; }
    virtual int GetBlockColumnCount() { return GetColumnCount(); }

    // Editing and controls -----------------------------------------------------------
    virtual bool AreCellsDisabled() { return false; }
    virtual bool IsCellDisabled(int r, int c) { return AreCellsDisabled(); }
    virtual void OnReadOnlyCellCommit(int r, int c) {}
    virtual int GetCellActivation(int r, int c) { return GetActivation(); }
    virtual int GetActivation() { return kActivateOnClick; }
    virtual int GetCellControlId(int r, int c) { return kGridEdit; }
    virtual int GetHeaderControlId(int r, int c) { return kGridHeader; }
    // Items separated by newlines.
    virtual CString GetChoiceList(int r, int c) { return CString(); }
    virtual int ControlHookA(int r, int c) { return -1; }
    virtual bool CentersCheckBox(int r, int c) { return false; }
    virtual CPDateControlData* GetDateControlData(int r, int c) { return &m_calendar; }
    virtual bool ControlHookB(int r, int c) { return true; }
    virtual void ControlHookC(int r, int c, int value) {}
    virtual bool ControlHookD(int a, int b, int c, int d, const CString& text, int f) { return false; }
    virtual bool ControlHookE(int a, int b, int c, int& out) {
        out = 0;
        return false;
    }
    virtual bool ControlHookF(int a, int b, int c, const CString& text, CString& out) {
        out.Empty();
        return false;
    }
    virtual bool ControlHookG(int a, int b, int c, CString& out) {
        out.Empty();
        return false;
    }
    virtual bool ControlHookH(int a, int b, int c, int d) { return false; }
    virtual bool ControlHookI(int a, int b, int c) { return false; }
    virtual bool ControlHookJ(int a, int b, int c) { return false; }
    virtual CString ControlHookK(int a, int b, int c) { return CString(); }
    virtual bool ControlHookL(int a, int b, int c) { return false; }
    virtual int ControlHookM(int a, int b, int c) { return 0; }
    virtual CPGridCellObject* GetCellObject(int r, int c);
    virtual void ControlHookN(int a) {}
    virtual CString GetCellObjectText(int r, int c);
    virtual int ControlHookO() { return 0; }
    virtual bool IsCellInError(int r, int c);
    virtual void SetErrorHandler(CErrorWarningHandler* handler) { m_errorHandler = handler; }
    virtual CPGridLink* GetGrid() { return m_grid; }
    // Printing repeats the column titles before the rows.
    virtual bool PrintsColumnTitles() { return false; }
    virtual CString GetCornerText() { return CString(); }
    virtual int GetCornerAlign() { return kAlignLeft; }
    virtual bool RefreshCurrentRow(bool activate);
    // 1 answers true, 2 false, anything else leaves it to the grid.
    virtual int VetoRangeOperation(int value, int r, int c, int toRow, int toColumn) { return 0; }
    virtual CString GetCellSourceText(int r, int c) { return GetCellText(r, c); }
    virtual bool ClearPending() { return true; }
    virtual int CellHookD(int a, int b) { return 0; }
    // A small mark printed at the cell's top left corner.
    virtual bool GetCellPicture(int r, int c, int value, CString& text) {
        text.Empty();
        return false;
    }
    virtual int CellHookE(int a, int b) { return 1; }
    virtual bool SortByColumn(int c, int& currentRow, int& currentColumn) { return true; }
    virtual CString GetSortSuffix(int c);
    // Grid numbers: the covered range the cell lies in, or the cell alone.
    virtual CGridRange GetCoveredRange(int gridRow, int gridColumn, CGridRange& range);
    virtual void HandleRange(const CGridRange& range);
    // Maximum input length and wrapping of the cell; the last word on it.
    virtual void AdjustCellStyle(CPCellStyle& style, int r, int c);
    virtual bool OnCellClick(int r, int c, int x, int y) { return false; }
    virtual bool OnCellDoubleClick(int r, int c) { return false; }
    virtual bool OnCellRightClick(int r, int c, int x, int y) { return false; }
    virtual bool OnCellRightDoubleClick(int r, int c) { return false; }
    virtual bool CellHookF(int a, int b, int c, int d) { return false; }
    virtual bool CellHookG(int a, int b) { return false; }
    virtual void OnGridClick(unsigned flags, CPoint point) {}
    virtual bool SortsOnHeaderClick() { return true; }
    virtual void OnRowCommand(int r) {}
    virtual void OnRowInsertCommand(int r, bool after) {}
    virtual bool OpensSearchOnKey(int r, int c) { return false; }
    // Type-ahead: the next row (after the current one, wrapping) whose cell
    // begins with the prefix, ignoring case, becomes current; its text, or
    // empty.
    virtual CString FindRowByPrefix(const CString& prefix, int c);
    virtual bool CellHookH(int a, int b) { return false; }
    virtual double GetPrintLineFactor() { return 1.5; }
    virtual CString GetPrintHeaderFontName() { return GetPrintFontName(); }
    virtual int GetPrintHeaderFontSize() { return GetPrintFontSize(); }
    virtual CString GetPrintFontName() { return "Arial"; }
    virtual int GetPrintFontSize() { return 7; }

    // Printing (the CPrintData hook) and the title row for page headers.
    int Print(int param) override;
    int PrintTitleRow(int param);

    // Makes the data cell current in the bound grid window, scrolled into
    // view; whether the grid window accepted.
    bool SetCurrentCell(int r, int c);
    // The stored width as a percentage of all stored widths, or the
    // column's own percentage.
    int ColumnWidthPercent(int c);

    // The grid window that shows this source (not owned); set and cleared
    // by the grid window.
    void SetGrid(CPGridLink* grid) { m_grid = grid; }
    void SetLayoutKey(const CString& key) { m_layoutKey = key; }
    const CString& GetLayoutKey() const { return m_layoutKey; }
    CErrorWarningHandler* GetErrorHandler() const { return m_errorHandler; }
    int GetStoredWidthCount() const { return m_widthCount; }
    int GetStoredWidth(int c) const;
    int GetReferenceWidth() const { return m_referenceWidth; }
    bool IsStriped() const { return m_striping; }
    void SetStriped(bool on) { m_striping = on; }
    // The usable width: the client width less the header column, at least 1.
    int GetUsableWidth();

protected:
    bool m_striping;
    std::unique_ptr<CColumnWidth[]> m_widths;
    int m_widthCount = 0;
    int m_referenceWidth = 0;
    CString m_layoutKey;
    CPDateControlData m_calendar;
    CErrorWarningHandler* m_errorHandler = nullptr;
    CPGridLink* m_grid = nullptr;
    int m_sortDescending = 1;
    int m_sortColumn = -1;

private:
    void ClearStoredWidths();
    std::vector<TableColumnSpan> ColumnSpans();
    int AlignmentForPrint(int r, int c);
};
