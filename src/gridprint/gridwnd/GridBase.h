// CPGridBase: the library's grid window. It takes the place of a
// placeholder control of a dialog, shows a table that it asks cell by cell
// through the cell interface (CPGridCells), registers the library's cell
// controls, keeps the grid's look uniform (one font, header look, grid
// lines, scroll bars, no undo list) and reports to its dialog through the
// control protocol (PM_CHANGED, PM_COMMITTED, PM_GRIDDBLCLK, ...).
//
// The data grid window CPGrid answers the cell interface from a grid data
// source; application grids derive from it.
#pragma once

#include <functional>
#include <vector>

#include <QPointer>

#include "gridprint/gridwnd/GridCells.h"
#include "gridprint/gridwnd/GridView.h"
#include "uiframework/checks/ErrorWarningHandler.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/menus/RButtonMenu.h"

class CListSearchBase;
class CPGridEdit;
class QAbstractScrollArea;

class CPGridBase : public CGridView,
                   public CPGridCells,
                   public CPCtrl,
                   public CPNotifyTarget,
                   public CPCommandTarget,
                   public CWindowTextHolder,
                   public CPCheckCellTarget {
public:
    explicit CPGridBase(QWidget* parent = nullptr);
    ~CPGridBase() override;

    // Binding --------------------------------------------------------------------
    // Stores the owner (the dialog that gets the notifications and holds the
    // placeholder) and the placeholder's id, forgets the cell controls.
    bool Init(QWidget* owner, int controlId);
    // Takes the placeholder's place (CPDialog::SubclassCtrl) and registers
    // the cell controls; the grid is then initialised.
    void RegisterControls();
    QWidget* GetOwner() const { return m_owner; }
    int GetControlId() const { return m_controlId; }
    bool IsInitialised() const { return m_initialised; }
    // Whether the columns' widths are kept (the source can save them).
    bool IsLayoutKept() const { return m_layoutKept; }
    void SetLayoutKept(bool kept) { m_layoutKept = kept; }
    // The dialog deletes the grid with its window (a grid made with new);
    // otherwise the grid is the dialog's member and is only released.
    void SetAutoDelete(bool autoDelete) { m_autoDelete = autoDelete; }
    // Read by the edit cell control when it gets the focus.
    bool IsEditSuppressed() const { return m_editSuppressed; }
    void SetEditSuppressed(bool suppressed) { m_editSuppressed = suppressed; }

    // The grid window's own operations ---------------------------------------------
    virtual bool IsFocusInGrid();
    // The grid's font: the dialog font's family at 8 points (OnInitFont may
    // change it).
    virtual void InitFont();
    virtual void OnInitFont(QFont& font) {}
    // Each column as wide as its contents, the first data column filling
    // the window.
    virtual void LayoutColumns();
    // The same for a new size of the window: the widths the contents need,
    // as the last layout measured them, are taken again.
    void LayoutColumnsForNewSize();
    // An amount is never shown cut. Every layout widens a shown column to
    // what its widest amount needs, within the column's maximum
    // (FitAmountWidth, GridColumnLayout.h), and a dragged border stops
    // there too; after its cells changed the grid lays its columns out
    // again when an amount has outgrown its column. An amount is a data
    // cell of an amount type (8 to 14), measured by its cell control in the
    // cell's own font, margins and grid line included.
    // What the widest amount of grid column needs; 0 when it holds none.
    int MeasureAmountWidth(int column);
    // One width per data column (data numbers), as MeasureAmountWidth. A
    // new size of the window alone measures nothing again: the widths the
    // last layout measured are taken, as with the contents' widths.
    const std::vector<int>& AmountWidths();
    // What the widest amount of grid column needs, as the last layout
    // measured it (measured now when that is unknown); for a border dragged.
    int KnownAmountWidth(int column);
    // Measures the amounts afresh and lays the columns out again when a
    // shown column has become narrower than its widest amount needs; true
    // when it did.
    bool FitAmountColumns();
    // No word of a column title is shown cut either: every layout widens a
    // shown column to what its title needs (FitTitleWidth,
    // GridColumnLayout.h), beyond the column's maximum if need be, and a
    // dragged border stops there too.
    // What the title of grid column needs in the header's own font to show
    // every word whole on at most three lines (CPGridHeader::CalcLeastWidth);
    // 0 without column headers, for a title spanning several columns or a
    // header cell the header control does not paint.
    int MeasureTitleWidth(int column);
    // One width per data column (data numbers), as MeasureTitleWidth; a new
    // size of the window alone measures nothing again.
    const std::vector<int>& TitleWidths();
    // What the title of grid column needs, as the last layout measured it.
    int KnownTitleWidth(int column);
    // The edit cell control was double-clicked.
    virtual void OnEditDoubleClick(int gridRow, int gridColumn) {}
    // PM_CONTEXTMENU to the grid: the menu items of the current cell (or of
    // the cell the message carries when there is no current cell).
    virtual void OnContextMenuMessage(int row, int column);
    // Grid settings from the cell interface: activation, colours, font,
    // scroll bars, headers, the column layout and the row heights.
    virtual void ApplySettings();
    virtual void AddMenuItems(int r, int c) {}
    // The shared right-button menu for a cell at a point of the grid.
    virtual bool ShowContextMenu(int r, int c, int x, int y);
    // A character typed into a cell (grid numbers; the cell's rectangle in
    // the grid's parent); true when it opened the search.
    virtual bool OnSearchKey(int gridRow, int gridColumn, const QRect& cellRect, unsigned char ch) { return false; }
    virtual void AfterCellStored(int gridRow, int gridColumn);
    // Fits every row's height to the block columns' contents (when the
    // cells form a block).
    virtual void FitRowHeights();
    // The window's size changed.
    virtual void OnSize();
    // The dialog's window is being destroyed (with or without the grid).
    virtual void OnDestroyWindow() {}
    void OnCtrlWindowDestroyed() override;

    // The grid's own side ------------------------------------------------------------
    int GetKitRowCount() override;
    int GetColCount() override;
    bool GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) override;
    bool StoreStyleRowCol(int row, int column, const CString& value) override;
    int GetActivationAt(int row, int column) override { return GetActivation(); }
    // The rule of cell editing (GridEditKeys.h), then the grid's own keys.
    bool ProcessKeys(QWidget* source, QKeyEvent* event) override;
    // The rule of cell editing every grid window keeps (GridEditKeys.h):
    // Return, Escape, F2, F4 and the undo keys, pressed on the grid (source
    // the grid) or in a cell's editor; true when the key was the rule's.
    bool ProcessEditKeys(QWidget* source, QKeyEvent* event);
    bool MoveCurrentCell(int direction, int count = 1) override;
    void OnModifyCell(int row, int column) override;
    void OnRButtonClickedRowCol(int row, int column, const QPoint& point) override;
    bool OnLButtonDblClkRowCol(int row, int column, const QPoint& point) override;
    bool OnHeaderDoubleClick(Qt::Orientation orientation, int index, QMouseEvent* event) override;
    int ClampTrackWidth(int column, int width, int left, int rightEdge) override;
    bool OnTypeInCell(QKeyEvent* event, int row, int column) override;

    // The protocol ---------------------------------------------------------------------
    // Messages of the cell controls to the grid, and to the grid itself.
    int OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) override;
    bool OnMenuCommand(int commandId) override { return false; }
    // The dialog's text access: the current cell's text; a new text is
    // asked for (PM_QUERYCHANGE) and stored.
    CString OnGetText();
    bool OnSetText(const CString& text);
    // The current cell takes the value as a typed one: the change is asked
    // for first (PM_QUERYCHANGE; a refusal changes nothing), the value
    // stored the grid's way (PM_CHANGED, PM_COMMITTED) and shown by an
    // open editor. False without a current cell or when refused.
    bool SetCurrentCellValue(const CString& value);
    CString GetHeldText() const override { return const_cast<CPGridBase*>(this)->OnGetText(); }
    // A refused text leaves the grid as it was; the caller has no use for the answer.
    void SetHeldText(const CString& text) override { (void)OnSetText(text); }
    void GoToCheckCell(int gridRow, int gridColumn) override;

    // A cell control asks the grid whether its cell may change; non-zero:
    // it may.
    int QueryChange(QWidget* control);
    // A cell control's change was refused.
    void ChangeRefused(QWidget* control);
    // A cell control changed its cell: PM_CHANGED to the owner.
    void SendCellChanged();
    // Ctrl+Z: the current cell's editor shows the stored value again.
    void Undo();
    // Sends a report to the owner (the control id and the grid); posts it.
    int SendToOwner(PCtrlMessage message, int code = 0);
    void PostToOwner(PCtrlMessage message, int code = 0);
    // The cell's rectangle in the grid's parent's coordinates.
    QRect CellRectInParent(int row, int column) const;
    // Leaves the grid: its current cell goes to the cell, the focus to the
    // dialog's previous or next control.
    void LeaveGrid(int row, int column, bool previous);

protected:
    // The base layout keeps the widths the contents of its columns need and
    // takes them again while the window only changes its size; a change of
    // the cells (the model's signals, or the source telling) forgets them.
    void ForgetContentWidths() {
        m_contentWidths.clear();
        m_amountWidths.clear();
        m_titleWidths.clear();
    }
    // F2 or F4 on the grid: opens the current cell's control unless it is open.
    void ActivateCurrentCellByKey();
    // Escape in a cell's editor: the edit ends and nothing more.
    void EndEditByKey();
    void resizeEvent(QResizeEvent* event) override;
    // While it lives, new sizes of the window lay nothing out: an
    // ApplySettings lays the columns out at its end, measuring them once.
    class CApplyingScope {
    public:
        explicit CApplyingScope(CPGridBase& grid) : m_grid(grid), m_was(grid.m_applying) { grid.m_applying = true; }
        ~CApplyingScope() { m_grid.m_applying = m_was; }
        CApplyingScope(const CApplyingScope&) = delete;
        CApplyingScope& operator=(const CApplyingScope&) = delete;

    private:
        CPGridBase& m_grid;
        bool m_was;
    };
    // Carries out a computed move: a cell to make current (by select), the
    // grid's own step, or leaving the grid.
    bool ApplyMove(const GridMoveResult& result, int direction, int count,
                   const std::function<bool(const GridCell&)>& select);

private:
    QPointer<QWidget> m_owner;
    int m_controlId = -1;
    bool m_layoutKept = true;
    bool m_initialised = false;
    bool m_editSuppressed = false;
    bool m_autoDelete = false;
    bool m_subclassing = false;
    // Set while the layout follows a new size of the window.
    bool m_sizing = false;
    // Set while ApplySettings runs: it lays the columns out at its end.
    bool m_applying = false;
    // One width per grid column (the header column first); empty: unknown.
    std::vector<int> m_contentWidths;
    // One per data column (AmountWidths); empty: unknown.
    std::vector<int> m_amountWidths;
    // One per data column (TitleWidths); empty: unknown.
    std::vector<int> m_titleWidths;
};

// The grid window that holds the widget (a grid's cell editor), or null.
CPGridBase* GridOfWidget(QWidget* widget);

// The grids' font: the owner dialog's family (the application's without a
// dialog) at 8 points, plain or bold.
QFont GridStandardFont(QWidget* owner, bool bold = false);

// Opens the column search box over a grid for the target's column: from
// the cell's left edge (cellRect in the grid's parent's coordinates) over
// the grid's client area, captioned with the title without its '&' marks,
// searching the typed character at once. A box that cannot be made beeps;
// false then.
bool OpenGridSearchBox(QAbstractScrollArea& grid, CListSearchBase* target, int column, const QRect& cellRect,
                       const CString& title, unsigned char ch);
