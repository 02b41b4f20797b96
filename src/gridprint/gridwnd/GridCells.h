// The cell interface of the library's grid window and the rule that turns
// its answers into the look of one cell.
//
// A grid window asks these virtual operations, cell by cell, for text,
// type, look and behaviour; each has a harmless default, so a grid that
// overrides only the counts and the text shows a plain table. The data
// grid window (CPGrid) answers them from its data source.
//
// Rows and columns are data numbers (the first data row and column are 0);
// the grid's own numbers put the header row and the header column at 0, so
// grid cell (r + 1, c + 1) is data cell (r, c). ComposeCellStyle takes grid
// numbers, everything else data numbers.
#pragma once

#include "gridprint/grid/CellStyle.h"
#include "platform/CString.h"
#include "uiframework/dialog/PColor.h"

// Cell-control ids the grid window knows beside the data sources' ones
// (gridprint/grid/GridData.h names 608 to 612 and 730).
enum GridButtonControlId : int {
    kGridDateDC = 634,
    kGridSalDefInfoCombo = 744,
    kGridBtnStatic = 745,
    kGridBtnStaticHideButton = 749,
    kGridBigListDialogCombo = 877,
    kGridBtnStatic2 = 878,
    kGridBtnStatic2HideButton = 879,
};

// The colour of header borders when headers are drawn flat.
inline constexpr COLORREF kGridHeaderPenColor = RGB(184, 184, 184);

// Grid-wide properties a style request sets besides the cell's style.
struct CGridKitProperties {
    bool threeDHeaders = true;
    bool verticalLines = true;
    bool horizontalLines = true;
};

class CPGridCells {
public:
    virtual ~CPGridCells() = default;

    virtual int GetRowCount() = 0;
    virtual int GetColumnCount() = 0;
    virtual CString GetCellText(int r, int c) = 0;
    virtual bool SetCellText(int r, int c, const CString& text) = 0;
    // Takes back row r, which the last store added (a value stored on the
    // line where a new row is typed); true when the row is gone.
    virtual bool RemoveAppendedRow(int r) { return false; }

    virtual CString GetColumnTitle(int c) { return CString(); }
    virtual CString GetRowTitle(int r) { return CString(); }
    virtual CString GetCornerText() { return CString(); }
    virtual bool HasColumnHeaders() { return false; }
    virtual bool HasRowHeaders() { return false; }
    virtual bool HasThreeDHeaders() { return true; }
    virtual void OnColumnHeaderDoubleClick(int c) {}
    virtual bool CentersCheckBox(int r, int c) { return false; }
    // Centre for a centred check box, else by the type (BaseHorzAlign).
    virtual int GetCellHorzAlign(int r, int c);
    virtual int GetCellVertAlign(int r, int c) { return kAlignTop; }
    // Read-only cells of the first two data rows can never become current.
    virtual bool LocksTopRows() { return false; }
    virtual bool IsCellReadOnly(int r, int c) { return false; }
    virtual int GetCellType(int r, int c) { return 1; }
    virtual bool IsCellBold(int r, int c) { return false; }
    virtual bool AreHeadersBold() { return false; }
    virtual bool IsCurrentHeaderBold() { return false; }
    virtual bool IsCellItalic(int r, int c) { return false; }
    virtual bool DoColumnTitlesWrap() { return true; }
    virtual int GetColumnTitleAlign(int c) { return kAlignLeft; }
    virtual int GetRowTitleAlign(int r) { return kAlignLeft; }
    virtual int GetCornerAlign() { return kAlignLeft; }
    // One grid row more than the data rows.
    virtual bool HasExtraRow() { return false; }
    virtual int GetCellControlId(int r, int c);
    virtual int GetHeaderControlId(int r, int c);
    virtual bool AreCellsDisabled() { return false; }
    virtual bool IsCellDisabled(int r, int c) { return AreCellsDisabled(); }
    virtual bool ShowsVerticalLines() { return true; }
    virtual bool ShowsHorizontalLines() { return true; }
    virtual COLORREF GetRowBackColor(int r, int c) { return 0xC0C0C0; }
    virtual COLORREF GetCellBackColor(int r, int c) { return 0xFFFFFF; }
    virtual COLORREF GetGridLineColor() { return 0xC0C0C0; }
    virtual COLORREF GetHeaderBackColor() { return 0xC0C0C0; }
    virtual COLORREF GetColumnHeaderBackColor(int c) { return GetHeaderBackColor(); }
    virtual COLORREF GetRowHeaderBackColor(int r) { return GetHeaderBackColor(); }
    virtual COLORREF GetCellTextColor(int r, int c) { return 0; }
    virtual COLORREF GetColumnTitleColor(int c) { return 0; }
    virtual bool ShowsVertScrollAlways() { return true; }
    virtual bool ShowsHorzScrollAlways() { return true; }
    virtual bool HidesVertScrollBar() { return false; }
    virtual bool HidesHorzScrollBar() { return false; }
    // Blue corner marks the edit cell draws: top right, and top left in the
    // first data column.
    virtual bool DrawCellHook(int r, int c, bool& topRight, bool& topLeft) { return false; }
    // A small caption over the cell's top.
    virtual bool GetCellPicture(int r, int c, int value, CString& text) { return false; }
    // The ids of the controls that edit text (the edit and the editable combo).
    virtual bool IsEditorControlId(int id);
    // The cell's type with 0x800 when it is read-only, else 0x400 (the
    // format flags of the edit fields' character filter).
    virtual int GetCellFlags(int r, int c);
    // The widest a combo cell's dropped list may be; -1 leaves it alone.
    virtual int ControlHookA(int r, int c) { return -1; }
    // Items separated by line feeds.
    virtual CString GetChoiceList(int r, int c) { return CString(); }
    virtual bool HasCellBlock() { return false; }
    virtual int GetBlockRefresh() { return 0; }
    // The last word on a cell's style.
    virtual void AdjustCellStyle(CPCellStyle& style, int r, int c) {}
    // 4: a cell's control opens on a click (when it becomes current); 8 on a
    // double click.
    virtual int GetActivation() { return 4; }
    // A button cell was pressed (-1) or got a character.
    virtual bool CellHookA(int r, int c, int value) { return false; }
    // Whether a combo cell shows its drop-down mark.
    virtual bool ControlHookB(int r, int c) { return true; }
    // A cell control (by its id) offers Up and Down (A) or Left and Right
    // (B); true takes the key.
    virtual bool MoveHookA(int controlId, int key, int repeat, int flags) { return false; }
    virtual bool MoveHookB(int controlId, int key, int repeat, int flags) { return false; }
    virtual int WindowHookA(int a, int b) { return 0; }
    // Grid columns: the first column and the column count whose contents
    // the row heights are fitted to.
    virtual int GetBlockFirstColumn() { return 0; }
    virtual int GetBlockColumnCount() { return GetColumnCount(); }
};

// The alignment of a cell by its type (taken modulo 32): text (1), dates
// (6), times (7), 15, identity numbers (16, 17) left; every other type right.
int BaseHorzAlign(int type);

// Whether a cell type (taken modulo 32) is one of the amount types, 8 to 14
// (0 to 6 decimals).
bool IsAmountCellType(int type);

// The current cell as the style rule needs it (grid numbers; 0 for none).
struct CGridCurrentCell {
    int row = 0;
    int column = 0;
};

// Modify type of a style request that asks for nothing (answered at once).
inline constexpr int kStyleModifyNone = 1;

// Fills the style of grid cell (row, column) from the cells' answers;
// false leaves the cell to the grid's own style (a header that is not
// shown). Header cells of flat headers get borders (the header pen);
// data cells set the grid's line properties.
bool ComposeCellStyle(CPGridCells& cells, int row, int column, int modifyType, const CGridCurrentCell& current,
                      CPCellStyle& style, CGridKitProperties& properties);
