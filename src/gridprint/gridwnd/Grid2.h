// The worksheet grid windows, in three levels over the library's grid
// window:
//
// - CBaseGrid2: the grid as a dialog control: owner and control id, the
//   default font, Esc and F4, Left and Right wrapping at the ends of a row,
//   the double-click notice.
// - CBaseGrid3: a grid that asks its own virtual hooks what every cell
//   looks like (value, alignment, read-only state, control, colours, fonts,
//   notes), registers its cell controls (59754 edit, 59755 editable combo,
//   59756 list combo, 64168 check box), applies its settings, fits columns
//   and rows, stores edited values and runs the right-button menu.
// - CPGrid2: answers the hooks from a worksheet data source (CPGridData2)
//   and adds the percent column layout, the row commands, the type-ahead
//   column search and the walk that wraps at every edge and may skip
//   read-only cells.
//
// The hooks take data numbers (the first data row and column are 0) unless
// their arguments are named kit rows and columns (grid numbers).
#pragma once

#include <functional>
#include <memory>

#include "gridprint/grid/GridData2.h"
#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "uiframework/list/ListSearchBase.h"

// The cell-control ids of the worksheet grids (59754 is kGrid2EditControl).
enum Grid2ControlId : int {
    kGrid2Combo = 59755,
    kGrid2ComboList = 59756,
    kGrid2CheckBox = 64168,
};

// Scroll-bar modes of the worksheet grids' own scroll ranges.
enum Grid2ScrollMode : int {
    kGrid2ScrollHidden = 0,
    kGrid2ScrollAlways = 1,
    kGrid2ScrollWhenNeeded = 2,
    kGrid2ScrollDisabled = 4,  // a disabled bar is shown
};

// The scroll bar of a mode; an always-shown bar is disabled by Qt while there
// is nothing to scroll, which is what mode 4 asks for.
Qt::ScrollBarPolicy Grid2ScrollBarPolicy(int mode);

// Commands of a worksheet grid.
enum Grid2Command : int {
    kGrid2DeleteRow = 505,
    kGrid2InsertRowBefore = 506,
    kGrid2InsertRowCopy = 507,
    kGrid2Print = 33009,
};

// A stored cell edit marks the open group modified. The group model lies
// above this library, so it installs the hook; without one nothing is
// marked.
void SetWorksheetModifiedHook(std::function<void()> hook);

class CBaseGrid3;

// The edit control (59754) of the worksheet grids.
class CPGridEdit2 : public CPGridEdit {
public:
    explicit CPGridEdit2(CBaseGrid3* grid);
    CBaseGrid3* Grid3() const { return m_grid3; }

private:
    CBaseGrid3* m_grid3;
};

// The combo control of the worksheet grids: 59755 with an editable
// drop-down, 59756 a drop-down list.
class CPGridCombo2 : public CPGridCombo {
public:
    CPGridCombo2(CBaseGrid3* grid, int id, bool listOnly);
    // Typed length 0, height percent 100 (the id stays: a registered
    // control keeps its key).
    void Reset();
    CBaseGrid3* Grid3() const { return m_grid3; }
    int GetTypedLength() const { return m_typedLength; }
    void SetTypedLength(int length) { m_typedLength = length; }
    int GetHeightPercent() const { return m_heightPercentOf; }
    void SetComboHeightPercent(int percent);

private:
    CBaseGrid3* m_grid3;
    int m_typedLength = 0;
    int m_heightPercentOf = 100;
};

class CBaseGrid2 : public CPGridBase {
public:
    explicit CBaseGrid2(QWidget* parent = nullptr);

    // Stores the owner dialog and the control id.
    void SetOwner(QWidget* dialog, int id);

    virtual void SetDefaultFont();
    virtual bool ReservedFlag() { return false; }
    // The default font before it is used; the default leaves it.
    virtual void AdjustFont(QFont& font) {}

    void InitFont() override { SetDefaultFont(); }
};

class CBaseGrid3 : public CBaseGrid2 {
public:
    explicit CBaseGrid3(QWidget* parent = nullptr);

    // Owner and id; the settings flag 1, nothing registered.
    void Attach(QWidget* dialog, int id);
    // Takes the owner's placeholder, registers the cell controls and
    // applies the settings.
    void RegisterControls();
    bool AreControlsRegistered() const { return m_controlsRegistered; }
    int GetSettingsFlag() const { return m_settingsFlag; }
    CPGridEdit2* GetEditControl() const { return m_edit; }
    CPGridCombo2* GetComboControl() const { return m_combo; }
    CPGridCombo2* GetListComboControl() const { return m_listCombo; }

    // The hooks ---------------------------------------------------------------------
    // LayoutColumns (CPGridBase): each column fitted to its contents, the
    // first one filling the window.
    virtual void OnCellDblClick(int kitRow, int kitCol) {}
    virtual bool ShowsDropDownMark(int row, int col) { return true; }
    int GetRowCount() override = 0;
    int GetColumnCount() override = 0;
    CString GetCellText(int row, int col) override = 0;
    virtual void StoreCellText(int row, int col, const CString& text) = 0;
    CString GetColumnTitle(int col) override { return CString(); }
    virtual bool HasTitleRow() { return false; }
    bool HasRowHeaders() override { return false; }
    // 0 (left) for text cells, else 2 (right).
    virtual int GetCellAlign(int row, int col);
    int GetCellVertAlign(int row, int col) override { return kAlignTop; }
    bool IsCellReadOnly(int row, int col) override { return false; }
    int GetCellType(int row, int col) override { return 1; }
    bool IsCellBold(int row, int col) override { return false; }
    virtual bool IsTitleBold() { return false; }
    bool IsCellItalic(int row, int col) override { return false; }
    virtual int GetTitleAlign(int col) { return kAlignLeft; }
    bool HasExtraRow() override { return false; }
    int GetCellControlId(int row, int col) override { return kGrid2EditControl; }
    virtual bool DisablesReadOnlyCells() { return false; }
    bool ShowsVerticalLines() override { return true; }
    bool ShowsHorizontalLines() override { return true; }
    virtual COLORREF GetReadOnlyBackColour(int row, int col) { return RGB(192, 192, 192); }
    virtual COLORREF GetEditableBackColour(int row, int col) { return RGB(255, 255, 255); }
    virtual COLORREF GetGridColour() { return RGB(192, 192, 192); }
    virtual COLORREF GetCellTextColour(int row, int col) { return RGB(0, 0, 0); }
    virtual bool AlwaysShowsVertScrollBar() { return true; }
    virtual bool AlwaysShowsHorzScrollBar() { return true; }
    bool HidesHorzScrollBar() override { return false; }
    virtual bool GetCellCornerMarks(int row, int col, bool& rightMark, bool& leftMark) { return false; }
    virtual bool GetCellNote(int row, int col, CPCellStyle* style, CString& text) { return false; }
    virtual bool IsOwnCellControl(int id);
    void ApplySettings() override;
    virtual int GetEditCharFlags(int row, int col);
    CString GetChoiceList(int row, int col) override { return CString(); }
    virtual bool FitsRowHeights() { return false; }
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override {}
    virtual int GetGridMode() { return 4; }
    virtual void OnPrepareContextMenu(int row, int col) {}
    bool ShowContextMenu(int row, int col, int x, int y) override;
    virtual bool MayTrackContextMenu() { return true; }
    virtual bool OnTypeAheadChar(int kitRow, int kitCol, const QRect& cellRect, unsigned char ch) { return false; }
    virtual void OnCellStored(int kitRow, int kitCol) { RefitRows(); }
    virtual void RefitRows();

    // The grid's side -------------------------------------------------------------------
    bool GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) override;
    bool StoreStyleRowCol(int row, int column, const CString& value) override;
    bool OnLButtonDblClkRowCol(int row, int column, const QPoint& point) override;

    // The cell interface of the grid window, answered by the hooks above.
    bool SetCellText(int r, int c, const CString& text) override;
    bool HasColumnHeaders() override { return HasTitleRow(); }
    int GetCellHorzAlign(int r, int c) override { return GetCellAlign(r, c); }
    bool AreHeadersBold() override { return IsTitleBold(); }
    int GetColumnTitleAlign(int c) override { return GetTitleAlign(c); }
    bool IsCellDisabled(int r, int c) override { return DisablesReadOnlyCells(); }
    COLORREF GetRowBackColor(int r, int c) override { return GetReadOnlyBackColour(r, c); }
    COLORREF GetCellBackColor(int r, int c) override { return GetEditableBackColour(r, c); }
    COLORREF GetGridLineColor() override { return GetGridColour(); }
    COLORREF GetCellTextColor(int r, int c) override { return GetCellTextColour(r, c); }
    bool ShowsVertScrollAlways() override { return AlwaysShowsVertScrollBar(); }
    bool ShowsHorzScrollAlways() override { return AlwaysShowsHorzScrollBar(); }
    bool DrawCellHook(int r, int c, bool& topRight, bool& topLeft) override {
        return GetCellCornerMarks(r, c, topRight, topLeft);
    }
    bool GetCellPicture(int r, int c, int value, CString& text) override { return GetCellNote(r, c, nullptr, text); }
    bool IsEditorControlId(int id) override { return IsOwnCellControl(id); }
    int GetCellFlags(int r, int c) override { return GetEditCharFlags(r, c); }
    bool ControlHookB(int r, int c) override { return ShowsDropDownMark(r, c); }
    void AfterCellStored(int gridRow, int gridColumn) override { OnCellStored(gridRow, gridColumn); }
    void FitRowHeights() override { RefitRows(); }
    bool OnSearchKey(int gridRow, int gridColumn, const QRect& cellRect, unsigned char ch) override {
        return OnTypeAheadChar(gridRow, gridColumn, cellRect, ch);
    }

protected:
    // Set while the settings are left to a binding that follows at once.
    bool m_settingsDeferred = false;

private:
    int m_settingsFlag = 1;
    bool m_controlsRegistered = false;
    CPGridEdit2* m_edit = nullptr;
    CPGridCombo2* m_combo = nullptr;
    CPGridCombo2* m_listCombo = nullptr;
};

class CPGrid2 : public CBaseGrid3, public CListSearchBase {
public:
    explicit CPGrid2(QWidget* parent = nullptr);
    ~CPGrid2() override;

    // Binds the data both ways, takes the dialog's placeholder, registers
    // the controls and shows the data.
    bool Init(QWidget* dialog, int id, CPGridData2* data);
    // Binds another source: the top-left scrollable cell current, the
    // settings applied again.
    void SetGridData(CPGridData2* data);
    CPGridData2* GetGridData() const { return m_data; }
    CPGrid2Link* GetLink() const;
    void SetOwnScrollRanges(bool own) { m_ownScrollRanges = own; }
    int GetContextRow() const { return m_contextRow; }

    // Operations CPGrid2 adds -------------------------------------------------------------
    virtual bool SkipsReadOnlyCells();
    // The height of the title row and every data row; 0 without data.
    virtual int GetTotalRowHeight();
    virtual void DeleteContextRow();
    virtual void InsertRowBefore();
    virtual void InsertRowCopy();
    // The print command goes to the grid's parent window.
    virtual void ForwardPrintCommand();

    // The hooks, from the data ---------------------------------------------------------
    void LayoutColumns() override;
    bool ShowsDropDownMark(int row, int col) override;
    int GetRowCount() override;
    int GetColumnCount() override;
    CString GetCellText(int row, int col) override;
    void StoreCellText(int row, int col, const CString& text) override;
    bool RemoveAppendedRow(int row) override;
    CString GetColumnTitle(int col) override;
    bool HasTitleRow() override;
    int GetCellAlign(int row, int col) override;
    bool IsCellReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool IsCellBold(int row, int col) override;
    bool IsTitleBold() override;
    bool IsCellItalic(int row, int col) override;
    int GetTitleAlign(int col) override;
    int GetCellControlId(int row, int col) override;
    bool DisablesReadOnlyCells() override;
    bool ShowsVerticalLines() override;
    bool ShowsHorizontalLines() override;
    COLORREF GetReadOnlyBackColour(int row, int col) override;
    COLORREF GetEditableBackColour(int row, int col) override;
    COLORREF GetGridColour() override;
    COLORREF GetCellTextColour(int row, int col) override;
    bool GetCellNote(int row, int col, CPCellStyle* style, CString& text) override;
    CString GetChoiceList(int row, int col) override;
    bool FitsRowHeights() override;
    void AdjustCellStyle(CPCellStyle& style, int row, int col) override;
    bool ShowContextMenu(int row, int col, int x, int y) override;
    bool MayTrackContextMenu() override { return !m_inMenu; }
    bool OnTypeAheadChar(int kitRow, int kitCol, const QRect& cellRect, unsigned char ch) override;

    // The grid's side --------------------------------------------------------------------
    bool MoveCurrentCell(int direction, int count = 1) override;
    bool SetCurrentCell(int row, int column, unsigned flags = kSelectDefault) override;
    int GetFrozenRowCount() override;
    int GetFrozenColCount() override;
    int GetDefaultRowHeight() override;
    bool GetCoveredCellsRowCol(int row, int column, CGridRange& range) override;
    bool CanActivateCell(int row, int column) override;
    void OnTrackColumnEnd(int column, int oldWidth, int newWidth) override;
    bool OnHeaderPress(Qt::Orientation orientation, int index, QMouseEvent* event) override;
    void OnGridSetFocus() override;
    bool OnMenuCommand(int commandId) override;

    // The column search: a search asks the data's FindRow.
    void BeginSearch() override {}
    void EndSearch() override {}
    void Search(int column, const CString& text) override;

private:
    class Link;
    friend class Link;
    void Unbind();
    void SendSetFocus();

    std::unique_ptr<Link> m_link;
    CPGridData2* m_data = nullptr;
    bool m_ownScrollRanges = false;
    bool m_inMenu = false;
    int m_contextRow = -1;
};
