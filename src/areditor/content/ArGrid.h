// CArGrid: an editable grid of the editor's dialogs over rows and columns
// that a derived grid answers through a few hooks (counts, a cell's value,
// storing a typed value, headings, look). It stands on the report grid base
// and keeps no cells itself. Its text cell is CPArGridGXEditControl (64160);
// a heading drop-down cell is CGridDialogComboAr, a dialog combo over the
// grid's current cell whose list the dialog holding the grid supplies.
//
// Rows and columns given to the hooks are data numbers (0-based, without
// the header row and column).
#pragma once
#include <QPointer>
#include <QRect>
#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "gridprint/gridwnd/ReportGrid.h"
#include "uiframework/combo/DialogCombo.h"

// The cell controls of the editor's dialog grids.
enum ArGridControlId : int {
    kArGridTextEdit = 64160,      // the text cell
    kArGridHeadingCombo = 63094,  // the heading drop-down of the column grid
    kArGridYearCombo = 63030,     // the year list of the column grid
    kArGridTypeCombo = 63040,     // the type list of the column grid
};

class CBaseBokfData;
class CPDialog2;
class CGridDialogComboAr;

class CArGrid : public CBaseGrid, public CPComboGridHost {
public:
    explicit CArGrid(QWidget* parent = nullptr);
    ~CArGrid() override;

    // Takes the place of the dialog's item with the id, registers the text
    // cell, sets the look and lays the columns out.
    using CBaseGrid::Init;
    bool Init(QWidget* dialog, int controlId);

    // The hooks ----------------------------------------------------------------------
    // Widens the first column so that the columns fill the client width
    // (never narrows it), then repaints.
    virtual void ResizeColumns();
    virtual int GetDataRowCount() = 0;
    virtual int GetDataColumnCount() = 0;
    virtual CString GetValue(int row, int column) = 0;
    virtual int SetValue(int row, int column, const CString& text) = 0;
    virtual CString GetArColumnHeading(int column) { return CString(); }
    virtual bool ShowsColumnHeadings() { return false; }
    virtual bool ShowsRowHeaders() { return false; }
    virtual int GetAlignment(int row, int column) { return kAlignLeft; }
    virtual bool IsBold(int row, int column) { return false; }
    virtual bool HasAppendingRow() { return true; }
    // Read-only cells are also disabled, so that moves pass over them.
    virtual bool DisablesReadOnlyCells() { return false; }
    // Own-format marks of a data cell; none here.
    virtual bool MarkOwnFormat(int row, int column, bool& cellMark, bool& rowMark) { return false; }
    virtual bool IsEditControlId(int id) const { return id == kArGridTextEdit; }
    virtual void RedrawAll() {}
    // Read-only as the kit says, or while the annual report may not change.
    bool IsReadOnly() const;
    // The group of the report the grid edits (its lock decides); set by the
    // dialog that holds the grid. Null: no group.
    void SetReportGroup(const CBaseBokfData* group) { m_pReportGroup = group; }

    // The cell interface --------------------------------------------------------------
    int GetRowCount() override { return GetDataRowCount(); }
    int GetColumnCount() override { return GetDataColumnCount(); }
    bool HasExtraRow() override { return HasAppendingRow(); }
    CString GetCellText(int r, int c) override { return GetValue(r, c); }
    bool SetCellText(int r, int c, const CString& text) override;
    bool HasColumnHeaders() override { return ShowsColumnHeadings(); }
    bool HasRowHeaders() override { return ShowsRowHeaders(); }
    bool IsCellReadOnly(int r, int c) override { return false; }
    int GetCellControlId(int r, int c) override { return kArGridTextEdit; }
    // The window colour; the current cell of a grid holding the focus in
    // the input colour (1001).
    COLORREF GetCellBackColor(int r, int c) override;
    COLORREF GetGridLineColor() override { return kArGridGrey; }
    bool ShowsVertScrollAlways() override { return true; }
    bool ShowsHorzScrollAlways() override { return false; }
    bool IsCellEditable(int row, int column) override;
    bool DrawCellHook(int r, int c, bool& topRight, bool& topLeft) override {
        return MarkOwnFormat(r, c, topRight, topLeft);
    }

    // The kit's side ----------------------------------------------------------------
    bool GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) override;
    // A typed value: PM_COMMITTED to the dialog, the value stored through
    // SetValue, the columns laid out again.
    bool StoreStyleRowCol(int row, int column, const CString& value) override;
    void OnModifyCell(int row, int column) override;
    void OnSize() override;
    bool CanActivateCell(int row, int column) override;

    // The combo over the current cell ----------------------------------------------------
    bool GetComboCell(int& row, int& column) const override;
    QRect GetComboCellScreenRect(int row, int column) const override;
    int GetComboGridId() const override { return GetControlId(); }

    // The client width the columns fill.
    int GetClientWidth() const;

    // The dialog combo of the heading cells: shown over the current cell
    // when that cell is one, hidden otherwise; its text is stored into the
    // cell before the current cell moves.
    void SetDialogCombo(CGridDialogComboAr* combo);
    CGridDialogComboAr* GetDialogCombo() const { return m_dialogCombo; }
    // A changed combo text into its cell; false when nothing was changed.
    bool StoreDialogCombo();
    bool SetCurrentCell(int row, int column, unsigned flags = kSelectDefault) override;
    void OnScrolled() override;
    void OnGridSetFocus() override;

    static constexpr COLORREF kArGridGrey = 0xC0C0C0;

private:
    // The combo over the current cell, or hidden.
    void PlaceDialogCombo(bool takeValue);

    bool m_initDone = false;
    QPointer<CGridDialogComboAr> m_dialogCombo;
    const CBaseBokfData* m_pReportGroup = nullptr;
};

// The text cell of CArGrid: the grid edit with the dialog's consent to each
// change, and the own-format marks where the grid asks for them.
// The grid edit draws the marks DrawCellHook answers, which asks
// MarkOwnFormat.
class CPArGridGXEditControl : public CPGridEdit {
public:
    explicit CPArGridGXEditControl(CArGrid* grid) : CPGridEdit(grid, kArGridTextEdit) {}
};

// The dialog combo over the current cell of a CArGrid: one window of the
// grid, shown over the cell while it is the current one. The dialog holding
// the grid answers its list, column titles and columns under the grid's id.
class CGridDialogComboAr : public CPDialogCombo {
    Q_OBJECT
public:
    explicit CGridDialogComboAr(CArGrid* grid);

    // Made inside the grid's cell area under the id 63094, hidden.
    bool Create();
    CArGrid* GetGrid() const { return m_grid; }
    // Shown over the cell (grid numbers, viewport rectangle) with its value
    // when takeValue, unmodified.
    void ShowOver(int row, int column, const QRect& rect, const CString& value, bool takeValue);
    void HideCombo();
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }

    // The dialog's answers, under the grid's control id.
    int GetValueColumn(int id) override;
    CString GetDisplayText(int id, const CString& row) override;
    void FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) override;
    CString GetHeaderText() override;
    ListColumnSpan GetColumns() override;
    // Tab and Enter go to the grid as in any other cell; Escape is the
    // dialog's.
    bool OnNavigationKey(int key, bool shift) override;
    void SetModified(bool modified) override { m_modified = modified; }
    bool IsModified() const override { return m_modified; }
    // Whether this combo's drop-down is open.
    bool IsDroppedDown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CPDialog2* Dialog() const;
    // The inner edit at (1,1) beside the drop button.
    void LayoutEdit();
    CArGrid* m_grid;
    bool m_modified = false;
    int m_row = 0;
    int m_column = 0;
};

// The cell control 63094: draws the heading cells; the combo over the
// current one is the grid's.
class CGridDialogComboArCell : public CGridControl {
public:
    explicit CGridDialogComboArCell(CArGrid* grid) : CGridControl(grid, kArGridHeadingCombo) {}
};
