// CGridView: the grid the library's grid windows are built on, our own
// layer on Qt's model/view in place of a grid component.
//
// A QTableView over a QAbstractTableModel adapter (CGridModel) that stores
// nothing per cell: every cell's look comes from the grid's style request
// (GetStyleRowCol) each time it is asked, and an edited value goes back
// through StoreStyleRowCol. The grid numbers its cells as the library does:
// the header row and the header column are 0 (Qt's header sections), data
// cell (r, c) of the model is grid cell (r + 1, c + 1).
//
// The grid keeps one cell control per id (GridControl.h); its item delegate
// draws each cell with the control its style names, and a control that
// edits opens its editor over the current cell ("active"). Covered cells
// are spans; frozen rows and columns are views laid over this one that
// share its model and current cell. There is no range selection and no undo
// list. Keys, moves, clicks and the current cell go through virtual
// operations whose defaults are the grid's own handling, so the library's
// grid windows put their rules in front of them.
#pragma once

#include <memory>
#include <vector>

#include <QTableView>

#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridMoves.h"

class CGridModel;
struct CGridViewPrivate;

// Flags of SetCurrentCell.
enum GridSelectFlags : unsigned {
    kSelectScroll = 0x02,          // scroll the cell into view
    kSelectInvalidate = 0x04,      // redraw the cell
    kSelectUpdate = 0x08,          // redraw at once
    kSelectNoNotify = 0x20,        // no focus notification, no scrolling of the dialog
    kSelectNoActivate = 0x1000,    // the cell's control stays inactive
};
inline constexpr unsigned kSelectDefault = kSelectScroll | kSelectUpdate;

// Activation flags.
enum GridActivationFlags : int {
    kActivateWhenCurrent = 4,  // a cell's control opens when it becomes current or is clicked
    kActivateDoubleClick = 8,  // ... on a double click
};

// The view class the grid and its frozen parts share: it hands editors of
// its cells to the grid's editing.
class CGridTableView : public QTableView {
public:
    explicit CGridTableView(QWidget* parent = nullptr);
    bool OpenEditor(const QModelIndex& index);
    void CommitEditor(QWidget* editor);
    void CloseEditor(QWidget* editor);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

class CGridTextWidths;
class CGridView : public CGridTableView {
public:
    explicit CGridView(QWidget* parent = nullptr);
    ~CGridView() override;

    // What the grid answers -----------------------------------------------------
    // The rows and columns of data cells (the headers not counted).
    virtual int GetKitRowCount() = 0;
    virtual int GetColCount() = 0;
    // The look of grid cell (row, column); false leaves it to the grid's own
    // style (then look.ownStyle is set by the caller).
    virtual bool GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) = 0;
    // Stores a value the user edited; true when the grid took the request.
    virtual bool StoreStyleRowCol(int row, int column, const CString& value) = 0;
    virtual int GetFrozenRowCount() { return 0; }
    virtual int GetFrozenColCount() { return 0; }
    // The height of a grid row in pixels; -1 for the default height.
    virtual int GetRowHeightAt(int row) { return -1; }
    virtual int GetDefaultRowHeight();
    // The covered range the cell lies in; false when it lies in none. By
    // default the ranges set with SetCoveredCellsRowCol.
    virtual bool GetCoveredCellsRowCol(int row, int column, CGridRange& range);
    // The activation flags in force for a cell.
    virtual int GetActivationAt(int row, int column);
    // Whether the cell's control may open its editor (an editing control on
    // a cell that is not read-only).
    virtual bool CanActivateCell(int row, int column);

    // Events, the grid's own handling by default ------------------------------------
    // Every key of the grid and of its cell editors (source); true: handled.
    virtual bool ProcessKeys(QWidget* source, QKeyEvent* event);
    // A move of the current cell (GridDirection); false when nothing moved.
    virtual bool MoveCurrentCell(int direction, int count = 1);
    // Makes the grid cell current (stores an edited value first, opens the
    // new cell's editor when its activation asks for it); false when refused.
    virtual bool SetCurrentCell(int row, int column, unsigned flags = kSelectDefault);
    // The user changed a cell in its editor.
    virtual void OnModifyCell(int row, int column) {}
    // A left press on a cell; true took it (the grid does nothing more).
    virtual bool OnLButtonHitRowCol(int row, int column, QMouseEvent* event) { return false; }
    // A left press outside every cell.
    virtual void OnLButtonOutsideCells(QMouseEvent* event) {}
    // A right press on a cell (after it became current).
    virtual void OnRButtonClickedRowCol(int row, int column, const QPoint& point) {}
    // A left double click on a cell; the default opens a cell that
    // activates on a double click.
    virtual bool OnLButtonDblClkRowCol(int row, int column, const QPoint& point);
    virtual bool OnRButtonDblClkRowCol(int row, int column, const QPoint& point) { return false; }
    // Presses on header cells (orientation: the column headers are
    // horizontal; index: grid number); true took them.
    virtual bool OnHeaderPress(Qt::Orientation orientation, int index, QMouseEvent* event) { return false; }
    virtual bool OnHeaderDoubleClick(Qt::Orientation orientation, int index, QMouseEvent* event) { return false; }
    virtual bool OnHeaderRightPress(Qt::Orientation orientation, int index, QMouseEvent* event) { return false; }
    // Dragging column borders: whether the border of grid column may be
    // dragged, the width a drag may give it, and the end of a drag (the
    // default applies the width).
    virtual bool CanTrackColumn(int column);
    virtual int ClampTrackWidth(int column, int width, int left, int rightEdge);
    virtual void OnTrackColumnEnd(int column, int oldWidth, int newWidth);
    // A key that types into the current cell while its editor is closed.
    virtual bool OnTypeInCell(QKeyEvent* event, int row, int column);
    virtual void OnMouseMoveInGrid(QMouseEvent* event) {}
    // The focus came into the grid from outside it, or left it.
    virtual void OnGridSetFocus() {}
    virtual void OnGridKillFocus() {}
    // The user scrolled the grid (a scroll bar, the wheel); before the
    // scrolling is done.
    virtual void OnScrolled() {}

    // Cell controls -----------------------------------------------------------------
    void RegisterControl(std::unique_ptr<CGridControl> control);
    void RemoveControls();
    CGridControl* GetRegisteredControl(int id) const;
    // The control a cell of that look uses (the edit control when its id is
    // not registered).
    CGridControl* GetControlOf(const CGridCellLook& look) const;
    CGridCellLook GetCellLook(int row, int column);

    // The current cell and its editor ---------------------------------------------
    bool GetCurrentCellRowCol(int& row, int& column) const;
    bool IsCurrentCell(int row, int column) const;
    bool IsActiveCurrentCell() const;
    QWidget* GetActiveEditor() const;
    CGridControl* GetActiveControl() const;
    // Opens the current cell's editor (and hands it the key that opened it).
    bool ActivateCurrentCell(QKeyEvent* openingKey = nullptr);
    // Stores the open editor's value when it was changed; true when it stored.
    bool StoreCurrentCell();
    // Closes the editor without storing.
    void DeactivateCurrentCell();
    // The editor shows the cell's stored value again; true when it had
    // been changed.
    bool ReloadCurrentCell();
    bool IsCurrentCellModified() const;
    // Set while SetCurrentCell runs, and while the focus goes between the
    // grid and its editors.
    bool IsSettingCurrentCell() const;
    bool IsFocusHandOver() const;
    bool IsFocusInGridWindow() const;

    // Layout and drawing ---------------------------------------------------------------
    // Reads the counts again (rows and columns added or removed at the end).
    void SyncCounts();
    // Everything read again: counts, covered cells, row heights.
    void ResetCells();
    // The source inserted, removed or changed rows (data row numbers).
    void NotifyRowsInserted(int first, int count);
    void NotifyRowsRemoved(int first, int count);
    void NotifyCellsChanged(int firstRow, int lastRow);
    void ApplyRowHeights();
    void SetCoveredCellsRowCol(const CGridRange& range);
    void ClearCoveredCells();
    // The cell's rectangle in viewport coordinates (the whole covered range).
    QRect CalcRectFromRowCol(int row, int column) const;
    // Grid column widths (0 the header column).
    int GetColWidth(int column) const;
    void SetColWidth(int column, int width);
    // The width the contents of a grid column need over every row and its
    // header; the height the contents of a row need over the columns.
    int MeasureColumnWidth(int column);
    int MeasureRowHeight(int row, int firstColumn, int lastColumn);
    void RedrawRowCol(int row, int column);
    void RedrawRow(int row);
    void RedrawColumn(int column);
    void Redraw();
    void ShowHeaders(bool columnHeaders, bool rowHeaders);
    void SetScrollBarModes(Qt::ScrollBarPolicy vertical, Qt::ScrollBarPolicy horizontal);
    // The grid lines' colour and the colour beside the cells.
    void SetLineColor(COLORREF colour);
    COLORREF GetLineColor() const;
    void SetBackgroundColor(COLORREF colour);
    void SetStandardFont(const QFont& font);
    const QFont& GetStandardFont() const;
    // The widths of texts in a font, each distinct text measured once while
    // the grid lives (the cell controls' sizes take them from here).
    CGridTextWidths& TextWidths(const QFont& font);
    void SetActivationFlags(int flags);
    int GetActivationFlags() const;
    // One line up or down (a wheel's notch, whatever its delta).
    void ScrollByWheel(const QPoint& angleDelta);
    // Scrolls grid cell into view (frozen rows and columns kept clear).
    void ScrollCellInView(int row, int column);
    // The first rows and columns that are not frozen and fully visible.
    int GetTopRow() const;
    int GetLeftCol() const;
    // The frozen views are laid out again (after their counts changed).
    void UpdateFrozenViews();
    CGridModel* GetGridModel() const;

    // The focus hand-over: set while the grid moves the focus between
    // itself and a cell editor.
    class FocusHandOver {
    public:
        explicit FocusHandOver(CGridView& grid);
        ~FocusHandOver();

    private:
        CGridView& m_grid;
        bool m_old;
    };

protected:
    // The grid's own handling of keys and moves (what the defaults do).
    bool KitProcessKeys(QWidget* source, QKeyEvent* event);
    bool KitMoveCurrentCell(int direction, int count);

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    friend class CGridDelegate;
    friend class CGridHeaderView;
    friend class CGridFrozenView;
    friend struct CGridViewPrivate;

    void OnApplicationFocusChanged(QWidget* old, QWidget* now);
    void ScanCoveredCells();
    void HandleMouse(QMouseEvent* event, CGridTableView* view);
    CGridTableView* EditorHostFor(int row, int column);
    void RegisterEditor(QWidget* editor, CGridControl* control, int row, int column);

    std::unique_ptr<CGridViewPrivate> d;
};

// The grid's own answers to a move: its counts, which cells it can make
// current (shown and not disabled) and its covered ranges. The library's
// grid windows add their sources' rules in derived contexts.
class CGridKitMoveContext : public CGridMoveContext {
public:
    explicit CGridKitMoveContext(CGridView& grid);
    int GetLastRow() override;
    int GetLastColumn() override;
    bool CanBeCurrent(int row, int column) override;
    CGridRange GetCoveredRange(int row, int column) override;
    int GetFrozenRowCount() override;

protected:
    CGridView& m_grid;
};

// Holds a grid's drawing off while it lives; one redraw when it ends.
class CGridUpdateLock {
public:
    explicit CGridUpdateLock(CGridView& grid);
    ~CGridUpdateLock();
    CGridUpdateLock(const CGridUpdateLock&) = delete;
    CGridUpdateLock& operator=(const CGridUpdateLock&) = delete;

private:
    CGridView& m_grid;
    bool m_wasEnabled;
};
