// CPGrid: the grid window that shows a grid data source (CPGridData). It
// answers the cell interface of CPGridBase from the source, implements the
// source's link to its window (CPGridLink) and adds: the column layout by
// the source's width mode and the column widths saved per dialog
// ("CWidth%d"), the limits of dragged column borders, a current cell that
// skips read-only cells and asks the source before every move, sorting by
// a click on a column header, the type-ahead column search, title tips
// over cells cut off, the cell menu with its commands (504 to 507) and the
// cell font.
//
// The source and the window know each other while both live: destroying
// either clears the other's link, and a window without a source shows an
// empty table.
#pragma once

#include <memory>

#include <QFont>

#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/GridBase.h"
#include "uiframework/list/ListSearchBase.h"
#include "uiframework/list/TitleTip.h"

// A scrolling dialog: the grid asks it to bring a cell's rectangle (in the
// dialog's client coordinates) into view. Dialogs that do not scroll do not
// implement it, and nothing happens.
class CPScrollTarget {
public:
    virtual ~CPScrollTarget() = default;
    virtual void ScrollToRect(int left, int top, int right, int bottom) = 0;
};

class CPGrid : public CPGridBase, public CListSearchBase {
public:
    explicit CPGrid(QWidget* parent = nullptr);
    ~CPGrid() override;

    // Binding ----------------------------------------------------------------------
    // Binds the source, takes the dialog's placeholder, applies the settings
    // and restores the saved column widths (when the dialog has a template
    // id). False only without a source.
    virtual bool SetGridData(QWidget* owner, int controlId, CPGridData* data, CErrorWarningHandler* handler);
    // Binds another (or the same) source and applies everything again; the
    // grid shows its top-left corner.
    void UpdateFromData(CPGridData* data);
    CPGridData* GetGridData() const { return m_data; }
    // The source's link to this window.
    CPGridLink* GetLink() const;

    // The current cell (data numbers) --------------------------------------------------
    bool GetCurrentCell(int& r, int& c) const;
    bool HasCurrentDataCell() const;
    bool SetCurrentDataCell(int r, int c);
    // The same without focus notification; the open editor keeps its state.
    bool SetCurrentDataCellQuiet(int r, int c);
    // Sets the current cell again to refresh it (its edit is stored).
    bool ReselectCurrentCell();
    virtual bool SelectCell(int gridRow, int gridColumn, unsigned flags);
    // Stores the current cell's edit.
    bool CommitCurrentCell();
    void SortOnColumn(int c);
    // Brings the cell (the current one for -1, -1) into the view of a
    // scrolling dialog.
    void EnsureCellVisible(int gridRow = -1, int gridColumn = -1);
    void InvalidateDataRow(int r);
    void InvalidateDataColumn(int c);
    void InvalidateDataCell(int r, int c);
    // The column's width in percent of the grid's width; 0 without a width.
    int GetColumnPercentOfGrid(int c) const;

    // Fonts ------------------------------------------------------------------------------
    // The font of a cell (bold by IsCellBold): the grid's face at 8 points.
    void CreateCellFont(int gridRow, int gridColumn);
    void FreeCellFont();
    // The last cell font; null before the first CreateCellFont.
    const QFont* GetCellFont() const;

    // The operations CPGrid adds ------------------------------------------------------------
    virtual int CellHookC(int gridRow, int gridColumn);
    virtual void OnReadOnlyCellCommit(int r, int c);
    virtual int MeasureRowHeights(int firstGridRow, int lastGridRow);
    virtual bool SkipsReadOnlyCells();
    virtual int GetCellActivation(int gridRow, int gridColumn);
    virtual int GetTotalHeight();
    virtual bool CanMoveCurrentCell(int key, int fromRow, int fromColumn, int toRow, int toColumn);
    virtual CString GetCellTipText(int r, int c, bool& flag, int value);
    virtual CPDateControlData* GetDateControlData(int gridRow, int gridColumn);
    virtual void ControlHookC(int r, int c, int value);
    virtual void OnDeleteRowCommand();
    virtual void OnInsertRowCommand();
    virtual void OnInsertRowAfterCommand();
    virtual void OnResetWidthsCommand();

    // The cell interface, from the source --------------------------------------------------
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int r, int c) override;
    bool SetCellText(int r, int c, const CString& text) override;
    CString GetColumnTitle(int c) override;
    CString GetRowTitle(int r) override;
    CString GetCornerText() override;
    bool HasColumnHeaders() override;
    bool HasRowHeaders() override;
    bool HasThreeDHeaders() override;
    void OnColumnHeaderDoubleClick(int c) override;
    bool CentersCheckBox(int r, int c) override;
    int GetCellHorzAlign(int r, int c) override;
    int GetCellVertAlign(int r, int c) override;
    bool IsCellReadOnly(int r, int c) override;
    int GetCellType(int r, int c) override;
    bool IsCellBold(int r, int c) override;
    bool AreHeadersBold() override;
    bool IsCurrentHeaderBold() override;
    bool IsCellItalic(int r, int c) override;
    bool DoColumnTitlesWrap() override;
    int GetColumnTitleAlign(int c) override;
    int GetRowTitleAlign(int r) override;
    int GetCornerAlign() override;
    int GetCellControlId(int r, int c) override;
    int GetHeaderControlId(int r, int c) override;
    bool AreCellsDisabled() override;
    bool IsCellDisabled(int r, int c) override;
    bool ShowsVerticalLines() override;
    bool ShowsHorizontalLines() override;
    COLORREF GetRowBackColor(int r, int c) override;
    COLORREF GetCellBackColor(int r, int c) override;
    COLORREF GetGridLineColor() override;
    COLORREF GetHeaderBackColor() override;
    COLORREF GetColumnHeaderBackColor(int c) override;
    COLORREF GetRowHeaderBackColor(int r) override;
    COLORREF GetCellTextColor(int r, int c) override;
    COLORREF GetColumnTitleColor(int c) override;
    bool ShowsVertScrollAlways() override;
    bool ShowsHorzScrollAlways() override;
    bool HidesVertScrollBar() override;
    bool HidesHorzScrollBar() override;
    bool GetCellPicture(int r, int c, int value, CString& text) override;
    int ControlHookA(int r, int c) override;
    CString GetChoiceList(int r, int c) override;
    bool HasCellBlock() override;
    int GetBlockRefresh() override;
    void AdjustCellStyle(CPCellStyle& style, int r, int c) override;
    int GetActivation() override;
    bool CellHookA(int r, int c, int value) override;
    bool ControlHookB(int r, int c) override;
    bool MoveHookA(int controlId, int key, int repeat, int flags) override;
    bool MoveHookB(int controlId, int key, int repeat, int flags) override;
    int GetBlockFirstColumn() override;
    int GetBlockColumnCount() override;

    // The grid window's side -------------------------------------------------------------------
    void LayoutColumns() override;
    void AddMenuItems(int r, int c) override;
    bool OnSearchKey(int gridRow, int gridColumn, const QRect& cellRect, unsigned char ch) override;
    void OnSize() override;
    void OnDestroyWindow() override;
    int GetActivationAt(int row, int column) override;
    int GetFrozenRowCount() override;
    int GetFrozenColCount() override;
    int GetRowHeightAt(int row) override;
    int GetDefaultRowHeight() override;
    bool GetCoveredCellsRowCol(int row, int column, CGridRange& range) override;
    bool ProcessKeys(QWidget* source, QKeyEvent* event) override;
    bool MoveCurrentCell(int direction, int count = 1) override;
    bool SetCurrentCell(int row, int column, unsigned flags = kSelectDefault) override;
    void OnModifyCell(int row, int column) override;
    bool OnLButtonHitRowCol(int row, int column, QMouseEvent* event) override;
    void OnLButtonOutsideCells(QMouseEvent* event) override;
    void OnRButtonClickedRowCol(int row, int column, const QPoint& point) override;
    bool OnLButtonDblClkRowCol(int row, int column, const QPoint& point) override;
    bool OnRButtonDblClkRowCol(int row, int column, const QPoint& point) override;
    bool OnHeaderPress(Qt::Orientation orientation, int index, QMouseEvent* event) override;
    bool OnHeaderRightPress(Qt::Orientation orientation, int index, QMouseEvent* event) override;
    bool CanTrackColumn(int column) override;
    int ClampTrackWidth(int column, int width, int left, int rightEdge) override;
    void OnTrackColumnEnd(int column, int oldWidth, int newWidth) override;
    void OnMouseMoveInGrid(QMouseEvent* event) override;
    void OnGridSetFocus() override;
    void OnGridKillFocus() override;
    void OnScrolled() override;
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;
    bool OnMenuCommand(int commandId) override;

    // The column search (CListSearchBase): a search for a prefix asks the
    // source's FindRowByPrefix.
    void BeginSearch() override {}
    void EndSearch() override {}
    void Search(int column, const CString& text) override;

    CPTitleTip& GetTitleTip() { return m_titleTip; }
    // The key that ProcessKeys is handling (0 otherwise) and the move
    // running (its direction, -1 otherwise).
    int GetKeyInProcess() const { return m_keyInProcess; }
    bool IsMoving() const { return m_moving; }

private:
    class Link;
    friend class Link;
    void Unbind();
    int ClientWidth() const;

    std::unique_ptr<Link> m_link;
    CPTitleTip m_titleTip;
    QWidget* m_fontCarrier = nullptr;  // the cell font's holder; the title tip's owner
    std::unique_ptr<QFont> m_cellFont;
    CPGridData* m_data = nullptr;
    int m_keyInProcess = 0;
    bool m_moving = false;
    int m_moveDirection = -1;
    bool m_layoutSaved = false;
};
