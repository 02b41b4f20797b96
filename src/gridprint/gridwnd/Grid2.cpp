// The worksheet grid windows: the dialog control level, the hook level and
// the level bound to a worksheet data source.
#include "gridprint/gridwnd/Grid2.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "foundation/format/TextUtil.h"
#include "gridprint/gridwnd/Grid2Rules.h"
#include "gridprint/gridwnd/GridCellRules.h"
#include "gridprint/gridwnd/GridCheckButton.h"
#include "gridprint/gridwnd/GridModel.h"
#include "platform/ScopedValue.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/ListHeaderDlg.h"

namespace {

// The hook sits in a function-local static, built on first use, so it can be installed even while
// other units are still initialising. The setter and StoreCellText reach the same object through
// this reference.
std::function<void()>& WorksheetModifiedHook() {
    static std::function<void()> hook;
    return hook;
}

// The walk's questions answered by the grid and its data.
class CWorksheetMoveContext final : public CGridKitMoveContext {
public:
    CWorksheetMoveContext(CPGrid2& grid, CPGridData2* data) : CGridKitMoveContext(grid), m_data(data) {}
    // The walk asks in grid numbers, where row and column 0 are the headers, while the data counts
    // from 0, so grid cell (1, 1) asks about data cell (0, 0). Without data no cell counts as
    // read-only here, whereas CPGrid2::IsCellReadOnly answers true in that case.
    bool IsCellReadOnly(int row, int column) override {
        return m_data && m_data->IsCellReadOnly(row - 1, column - 1);
    }
    bool SkipsReadOnlyCells() override { return m_data && m_data->SkipsReadOnlyCells(); }

private:
    CPGridData2* m_data;
};

}  // namespace

// Modes 1 and 4 give the same policy. Mode 2 has no case of its own and falls to the default, as
// does a value outside the enum.
Qt::ScrollBarPolicy Grid2ScrollBarPolicy(int mode) {
    switch (mode) {
    case kGrid2ScrollHidden: return Qt::ScrollBarAlwaysOff;
    case kGrid2ScrollAlways:
    case kGrid2ScrollDisabled: return Qt::ScrollBarAlwaysOn;
    default: return Qt::ScrollBarAsNeeded;
    }
}

// Replaces the hook set before; an empty function turns the marking off again.
void SetWorksheetModifiedHook(std::function<void()> hook) { WorksheetModifiedHook() = std::move(hook); }

// ---------------------------------------------------------------------------
// The cell controls

CPGridEdit2::CPGridEdit2(CBaseGrid3* grid) : CPGridEdit(grid, kGrid2EditControl), m_grid3(grid) {}

CPGridCombo2::CPGridCombo2(CBaseGrid3* grid, int id, bool listOnly) : CPGridCombo(grid, id, listOnly), m_grid3(grid) {}

void CPGridCombo2::Reset() {
    m_typedLength = 0;
    SetComboHeightPercent(100);
}

// The percentage is kept here for GetHeightPercent and also handed to the base. Changing it
// through this method keeps the two in step, which is why Reset goes through it too.
void CPGridCombo2::SetComboHeightPercent(int percent) {
    m_heightPercentOf = percent;
    SetHeightPercent(percent);
}

// ---------------------------------------------------------------------------
// CBaseGrid2

CBaseGrid2::CBaseGrid2(QWidget* parent) : CPGridBase(parent) {}

void CBaseGrid2::SetOwner(QWidget* dialog, int id) { Init(dialog, id); }

// AdjustFont sees the font before it is set, so a derived grid can change size or weight there
// without replacing this method. ApplySettings calls this again each time it runs.
void CBaseGrid2::SetDefaultFont() {
    QFont font = GridStandardFont(GetOwner());
    AdjustFont(font);
    SetStandardFont(font);
}

// ---------------------------------------------------------------------------
// CBaseGrid3

CBaseGrid3::CBaseGrid3(QWidget* parent) : CBaseGrid2(parent) {}

// The three control pointers do not own anything and are cleared with the flag. Until
// RegisterControls has run, ApplySettings and RefitRows return at once because
// m_controlsRegistered is false.
void CBaseGrid3::Attach(QWidget* dialog, int id) {
    SetOwner(dialog, id);
    m_settingsFlag = 1;
    m_controlsRegistered = false;
    m_edit = nullptr;
    m_combo = nullptr;
    m_listCombo = nullptr;
}

// The raw pointers must be taken before the moves, since a moved-from unique_ptr is empty. They
// serve only as shortcuts to the registered controls. The check box gets no shortcut.
void CBaseGrid3::RegisterControls() {
    CPGridBase::RegisterControls();
    auto edit = std::make_unique<CPGridEdit2>(this);
    auto combo = std::make_unique<CPGridCombo2>(this, kGrid2Combo, false);
    auto listCombo = std::make_unique<CPGridCombo2>(this, kGrid2ComboList, true);
    m_edit = edit.get();
    m_combo = combo.get();
    m_listCombo = listCombo.get();
    RegisterControl(std::move(edit));
    RegisterControl(std::move(combo));
    RegisterControl(std::make_unique<CPGridCheckButton>(this, kGrid2CheckBox));
    RegisterControl(std::move(listCombo));
    // Must precede ApplySettings, which does nothing while this flag is false. CPGrid2::Init
    // defers the settings, because SetGridData applies them right afterwards.
    m_controlsRegistered = true;
    if (!m_settingsDeferred) ApplySettings();
}

// Type 1 aligns left and every other type right. CPGrid2 falls back to this when its data gives no
// alignment.
int CBaseGrid3::GetCellAlign(int row, int col) { return GetCellType(row, col) == 1 ? kAlignLeft : kAlignRight; }

// The list combo and the check box are left out, so they answer false.
bool CBaseGrid3::IsOwnCellControl(int id) { return id == kGrid2EditControl || id == kGrid2Combo; }

// Combines one state bit with the cell type: an editable cell of type 1 gives 1024 | 1 = 1025, a
// read-only one 2048 | 1 = 2049.
int CBaseGrid3::GetEditCharFlags(int row, int col) {
    return (IsCellReadOnly(row, col) ? 2048 : 1024) | GetCellType(row, col);
}

void CBaseGrid3::ApplySettings() {
    if (!m_controlsRegistered) return;
    {
        // The lock and the applying scope both end with this block, so the Redraw below runs after
        // they are released.
        const CGridUpdateLock lock(*this);
        // New counts, bars and headers resize the view on the way; the
        // columns are laid out once, below.
        const CApplyingScope applying(*this);
        SetActivationFlags(GetActivation());
        SetBackgroundColor(0xFFFFFF);
        SetLineColor(GetGridColour());
        SetDefaultFont();
        const int vertical = AlwaysShowsVertScrollBar() ? kGrid2ScrollAlways : kGrid2ScrollWhenNeeded;
        int horizontal = kGrid2ScrollWhenNeeded;
        // Hiding wins over always showing. AlwaysShowsHorzScrollBar is true by default, so a grid
        // that overrides only HidesHorzScrollBar still gets no horizontal bar.
        if (HidesHorzScrollBar()) {
            horizontal = kGrid2ScrollHidden;
        } else if (AlwaysShowsHorzScrollBar()) {
            horizontal = kGrid2ScrollAlways;
        }
        SetScrollBarModes(Grid2ScrollBarPolicy(vertical), Grid2ScrollBarPolicy(horizontal));
        // The counts come first because the column and row steps below loop over them. The rows
        // are refitted last, so they are measured with the headers and final column widths in
        // place.
        SyncCounts();
        ApplyRowHeights();
        ShowHeaders(HasTitleRow(), HasRowHeaders());
        LayoutColumns();
        if (parentWidget()) RefitRows();
    }
    Redraw();
}

// Does nothing unless the grid opts in through FitsRowHeights. Grid row 0 is the title row and is
// sized through the horizontal header; the loop then covers rows 1 to the row count. A measured
// height of 0 or less leaves the old height standing.
void CBaseGrid3::RefitRows() {
    if (!FitsRowHeights() || !m_controlsRegistered) return;
    const CGridUpdateLock lock(*this);
    const int columns = GetColCount();
    const int rows = GetKitRowCount();
    if (!horizontalHeader()->isHidden()) {
        const int height = MeasureRowHeight(0, 1, columns);
        if (height > 0) horizontalHeader()->setFixedHeight(height);
    }
    for (int r = 1; r <= rows; ++r) {
        const int height = MeasureRowHeight(r, 1, columns);
        // The view numbers its rows from 0, so grid row 1 is view row 0. Comparing first avoids
        // resizing rows that already have the right height.
        if (height > 0 && rowHeight(r - 1) != height) setRowHeight(r - 1, height);
    }
}

// The base look comes from ComposeCellStyle, and its failure is passed on as false. The choice
// list is added only for body cells and only when a modify type is given, so plain style requests
// and headers skip it.
bool CBaseGrid3::GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) {
    CGridCurrentCell current;
    GetCurrentCellRowCol(current.row, current.column);
    if (!ComposeCellStyle(*this, row, column, modifyType, current, look.style, look.properties)) return false;
    if (modifyType == kStyleModifyNone || row < 1 || column < 1) return true;
    // A style without a control id counts as using the edit control, which needs no choice list.
    const int control = look.style.controlId.value_or(kGrid2EditControl);
    // Only the current cell carries its choice list.
    if ((control == kGrid2Combo || control == kGrid2ComboList) && row == current.row && column == current.column)
        look.style.choiceList = GetChoiceList(row - 1, column - 1);
    return true;
}

// Takes grid numbers and stores under data numbers: grid cell (3, 2) goes to data cell (2, 1). The
// owner hears PM_CHANGED and then PM_COMMITTED, both after the value was stored, so a handler can
// read it back from the grid.
bool CBaseGrid3::StoreStyleRowCol(int row, int column, const CString& value) {
    if (row < 1 || column < 1) return false;
    // The owner's handlers may close the dialog and destroy this grid. The QPointer then turns
    // null, so it is tested before each later step that touches the grid.
    QPointer<CBaseGrid3> self(this);
    StoreCellText(row - 1, column - 1, value);
    if (self) SendToOwner(PM_CHANGED, EN_CHANGE);
    if (self) SendToOwner(PM_COMMITTED, EN_CHANGE);
    if (self) OnCellStored(row, column);
    // The stored value, and what was computed from it, may be wider.
    if (self) (void)FitAmountColumns();
    return true;
}

// Takes data numbers and stores without telling the owner or refitting, unlike StoreStyleRowCol.
// It returns true whatever StoreCellText did with the text.
bool CBaseGrid3::SetCellText(int r, int c, const CString& text) {
    StoreCellText(r, c, text);
    return true;
}

bool CBaseGrid3::OnLButtonDblClkRowCol(int row, int column, const QPoint& point) {
    QPointer<CBaseGrid3> self(this);
    // The base answer is kept for the caller; OnCellDblClick is called whether or not the base
    // activated the cell, provided the grid still exists.
    const bool activated = CPGridBase::OnLButtonDblClkRowCol(row, column, point);
    if (self) OnCellDblClick(row, column);
    return activated;
}

// Returns false only when there is no menu to fill. OnPrepareContextMenu lets a derived grid add
// its commands, and the menu is tracked here only if MayTrackContextMenu allows it. CPGrid2
// forbids that during its own call, so that it can track the filled menu itself.
bool CBaseGrid3::ShowContextMenu(int row, int col, int x, int y) {
    QPointer<CBaseGrid3> self(this);
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu) return false;
    if (QWidget* editor = GetActiveEditor();
        editor && GetActiveControl() && GetActiveControl()->GetId() == kGrid2EditControl) {
        if (CGridEditorCore* core = GridEditorCore(editor)) {
            // The edit's own commands come first; the grid's follow.
            const bool inMenu = !MayTrackContextMenu();
            if (inMenu) {
                OnPrepareContextMenu(row, col);
                return true;
            }
            // x and y are relative to the grid, so they pass through screen coordinates to become
            // relative to the editor.
            core->HandleContextMenu(editor->mapFromGlobal(mapToGlobal(QPoint(x, y))));
            return true;
        }
    }
    OnPrepareContextMenu(row, col);
    if (self && MayTrackContextMenu() && menu->HasItems()) menu->Track();
    return true;
}

// ---------------------------------------------------------------------------
// CPGrid2: the data's link to the window

class CPGrid2::Link final : public CPGrid2Link {
public:
    // The data holds this link rather than the window. The grid owns the link, so the reference
    // stays valid for the link's whole life.
    explicit Link(CPGrid2& grid) : m_grid(grid) {}
    int GetClientWidth() const override { return m_grid.viewport()->width(); }
    bool GetCurrentCell(int& row, int& column) const override { return m_grid.GetCurrentCellRowCol(row, column); }
    bool SetCurrentCell(int row, int column) override { return m_grid.SetCurrentCell(row, column); }
    void RefreshActiveCellControl() override {
        if (m_grid.IsActiveCurrentCell()) m_grid.ReloadCurrentCell();
    }
    void OnDataDestroyed(CPGridData2* data) override {
        // The check keeps a source that was already replaced from clearing the binding to the new
        // one.
        if (m_grid.m_data == data) m_grid.Unbind();
    }
    void Redraw() override {
        // The counts are synchronised first, because the data may have gained or lost rows before
        // the columns are fitted and drawn.
        m_grid.SyncCounts();
        (void)m_grid.FitAmountColumns();
        m_grid.Redraw();
    }

private:
    CPGrid2& m_grid;
};

CPGrid2::CPGrid2(QWidget* parent) : CBaseGrid3(parent), m_link(std::make_unique<Link>(*this)) {}

CPGrid2::~CPGrid2() {
    // The data may outlive the window, so its pointer to the link is cleared. The comparison
    // leaves it alone if another grid has taken the data over since.
    if (m_data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
    m_data = nullptr;
}

CPGrid2Link* CPGrid2::GetLink() const { return m_link.get(); }

void CPGrid2::Unbind() {
    // Cleared before the other steps, so that hooks they call answer with their no-data defaults
    // instead of asking the source that is going away.
    m_data = nullptr;
    DeactivateCurrentCell();
    ResetCells();
    Redraw();
}

// A null source is accepted and gives a grid of 0 rows and 0 columns. The data is bound before the
// controls are registered, so hooks asked during registration already answer from it. SetGridData
// then repeats the binding and does the first layout.
bool CPGrid2::Init(QWidget* dialog, int id, CPGridData2* data) {
    if (m_data && m_data != data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
    m_data = data;
    if (m_data) m_data->SetGrid(m_link.get());
    Attach(dialog, id);
    {
        // Binding the data applies the settings (and measures the columns)
        // right after.
        const ScopedValue deferred(m_settingsDeferred, true);
        RegisterControls();
    }
    SetGridData(data);
    return true;
}

void CPGrid2::SetGridData(CPGridData2* data) {
    {
        const CGridUpdateLock lock(*this);
        // Only a different source is released, and only if it still points to this grid's link.
        // Binding the same source again therefore just resets and lays out the cells.
        if (m_data && m_data != data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
        m_data = data;
        if (m_data) m_data->SetGrid(m_link.get());
        ResetCells();
        ApplySettings();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        // The qualified call bypasses the override in this class and its PM_SETFOCUS, so the
        // parent is not told of a focus change when data is merely bound. An empty grid gets no
        // current cell here.
        if (GetKitRowCount() > 0 && GetColCount() > 0)
            CGridView::SetCurrentCell(1, 1, kSelectNoNotify | kSelectNoActivate);
    }
    Redraw();
}

// ---------------------------------------------------------------------------
// CPGrid2: the hooks from the data

bool CPGrid2::SkipsReadOnlyCells() { return m_data && m_data->SkipsReadOnlyCells(); }

// The view and the data can disagree on the row count until SyncCounts runs, so the smaller count
// keeps the loop valid for both. With a title row of 20 and three rows of 18 the result is 20 + 54
// = 74.
int CPGrid2::GetTotalRowHeight() {
    if (!m_data) return 0;
    int total = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    const int rows = std::min(GetKitRowCount(), m_data->GetRowCount());
    for (int r = 0; r < rows; ++r) total += rowHeight(r);
    return total;
}

bool CPGrid2::ShowsDropDownMark(int row, int col) { return m_data && m_data->ShowsDropDownMark(row, col); }
int CPGrid2::GetRowCount() { return m_data ? m_data->GetRowCount() : 0; }
int CPGrid2::GetColumnCount() { return m_data ? m_data->GetColumnCount() : 0; }
CString CPGrid2::GetCellText(int row, int col) { return m_data ? m_data->GetCellText(row, col) : CString(); }

void CPGrid2::StoreCellText(int row, int col, const CString& text) {
    if (!m_data) return;
    // Calling an empty std::function throws, so the hook is tested first. It runs before the value
    // reaches the data.
    if (WorksheetModifiedHook()) WorksheetModifiedHook()();
    (void)m_data->SetCellText(row, col, text);  // a refused value simply stays as it was
}

bool CPGrid2::RemoveAppendedRow(int row) {
    // A refusal by the data leaves the grid untouched and returns false; only a real removal
    // synchronises the counts and redraws.
    if (!m_data || !m_data->RemoveAppendedRow(row)) return false;
    SyncCounts();
    Redraw();
    return true;
}

CString CPGrid2::GetColumnTitle(int col) { return m_data ? m_data->GetColumnTitle(col) : CString(); }
bool CPGrid2::HasTitleRow() { return m_data && m_data->HasTitleRow(); }

int CPGrid2::GetCellAlign(int row, int col) {
    int alignment = kAlignLeft;
    // The data may decline to choose, and the alignment then follows from the cell type.
    if (m_data && m_data->GetCellAlign(row, col, alignment)) return alignment;
    return CBaseGrid3::GetCellAlign(row, col);
}

// An unbound grid reports every cell as read-only, as there is nothing to store an edit in.
bool CPGrid2::IsCellReadOnly(int row, int col) { return !m_data || m_data->IsCellReadOnly(row, col); }
int CPGrid2::GetCellType(int row, int col) { return m_data ? m_data->GetCellType(row, col) : 1; }
bool CPGrid2::IsCellBold(int row, int col) { return m_data && m_data->IsCellBold(row, col); }
bool CPGrid2::IsTitleBold() { return m_data && m_data->IsTitleBold(); }
bool CPGrid2::IsCellItalic(int row, int col) { return m_data && m_data->IsCellItalic(row, col); }
int CPGrid2::GetTitleAlign(int col) { return m_data ? m_data->GetTitleAlign(col) : kAlignLeft; }

int CPGrid2::GetCellControlId(int row, int col) {
    return m_data ? m_data->GetCellControlId(row, col) : kGrid2EditControl;
}

bool CPGrid2::DisablesReadOnlyCells() { return m_data && m_data->DisablesReadOnlyCells(); }
bool CPGrid2::ShowsVerticalLines() { return !m_data || m_data->ShowsVerticalLines(); }
bool CPGrid2::ShowsHorizontalLines() { return !m_data || m_data->ShowsHorizontalLines(); }

COLORREF CPGrid2::GetReadOnlyBackColour(int row, int col) {
    return m_data ? m_data->GetReadOnlyBackColour(row, col) : CBaseGrid3::GetReadOnlyBackColour(row, col);
}

COLORREF CPGrid2::GetEditableBackColour(int row, int col) {
    return m_data ? m_data->GetEditableBackColour(row, col) : CBaseGrid3::GetEditableBackColour(row, col);
}

COLORREF CPGrid2::GetGridColour() { return m_data ? m_data->GetGridColour() : CBaseGrid3::GetGridColour(); }

COLORREF CPGrid2::GetCellTextColour(int row, int col) {
    return m_data ? m_data->GetCellTextColour(row, col) : CBaseGrid3::GetCellTextColour(row, col);
}

bool CPGrid2::GetCellNote(int row, int col, CPCellStyle* style, CString& text) {
    // Emptied first, so without data the caller gets an empty text rather than whatever it passed
    // in.
    text.Empty();
    return m_data && m_data->GetCellNote(row, col, style, text);
}

CString CPGrid2::GetChoiceList(int row, int col) { return m_data ? m_data->GetChoiceList(row, col) : CString(); }
bool CPGrid2::FitsRowHeights() { return m_data && m_data->FitsRowHeights(); }

void CPGrid2::AdjustCellStyle(CPCellStyle& style, int row, int col) {
    if (m_data) m_data->AdjustCellStyle(style, row, col);
}

// Chooses between the base layout and the percent layout. The base one is used without data, when
// the data asks for it, or when the column shares do not qualify as percentages. Otherwise the
// widths are computed from the viewport width and set in one go.
void CPGrid2::LayoutColumns() {
    if (!AreControlsRegistered()) return;
    if (!m_data || m_data->UseKitColumnWidths()) {
        CBaseGrid3::LayoutColumns();
        return;
    }
    const int columns = GetColCount();
    // The count is clamped at 0 before it becomes unsigned; a negative one would turn into a huge
    // size.
    std::vector<Grid2ColumnShare> shares(static_cast<size_t>(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c) {
        shares[static_cast<size_t>(c)] = {m_data->GetColumnWidthPercent(c), m_data->GetColumnMinWidth(c),
                                          m_data->GetColumnMaxWidth(c)};
    }
    const int stretch = m_data->GetStretchColumn();
    // The fitted layout measures every cell itself.
    if (!Grid2UsesPercentLayout(shares, stretch)) {
        CBaseGrid3::LayoutColumns();
        return;
    }
    const std::vector<int>& amounts = AmountWidths();
    // The measured widths may be fewer than the columns. Both bounds are checked, and a column
    // without a measurement keeps the default of its share.
    for (size_t c = 0; c < shares.size() && c < amounts.size(); ++c) shares[c].amountWidth = amounts[c];
    const std::vector<int>& titles = TitleWidths();
    for (size_t c = 0; c < shares.size() && c < titles.size(); ++c) shares[c].titleWidth = titles[c];
    std::vector<int> widths;
    // Grid column 0 is the row header. Its width is passed on separately because it takes room in
    // the viewport without having a share.
    const int header = HasRowHeaders() ? GetColWidth(0) : 0;
    (void)Grid2PercentLayout(shares, stretch, viewport()->width(), header, widths);  // the per cents were checked
    const CGridUpdateLock lock(*this);
    for (int c = 0; c < columns; ++c) SetColWidth(c + 1, widths[static_cast<size_t>(c)]);
}

// ---------------------------------------------------------------------------
// CPGrid2: moves, focus and the grid's side

bool CPGrid2::MoveCurrentCell(int direction, int count) {
    GridCell current;
    // Only single steps follow the worksheet walk. Larger counts, and moves without a current
    // cell, go straight to the library's grid.
    if (count != 1 || !GetCurrentCellRowCol(current.row, current.column)) return CGridView::MoveCurrentCell(direction, count);
    CWorksheetMoveContext context(*this, m_data);
    // The walk only works out the outcome and ApplyMove carries it out. The lambda calls this
    // class's SetCurrentCell, so a completed step also notifies the parent.
    return ApplyMove(WorksheetGridMove(context, current, direction), direction, count,
                     [this](const GridCell& cell) { return SetCurrentCell(cell.row, cell.column); });
}

// The parent gets PM_SETFOCUS only after a successful move, unless kSelectNoNotify is given. The
// base call may run code that destroys the grid, hence the QPointer.
bool CPGrid2::SetCurrentCell(int row, int column, unsigned flags) {
    QPointer<CPGrid2> self(this);
    const bool moved = CBaseGrid3::SetCurrentCell(row, column, flags);
    if (moved && self && !(flags & kSelectNoNotify)) SendSetFocus();
    return moved;
}

void CPGrid2::SendSetFocus() {
    if (QWidget* parent = parentWidget())
        DeliverCtrlNotify(parent, PM_SETFOCUS, PCtrlNotify{GetControlId(), PM_SETFOCUS, this});
}

void CPGrid2::OnGridSetFocus() {
    CBaseGrid3::OnGridSetFocus();
    // A hand-over of focus is not reported to the parent as the grid gaining focus.
    if (!IsFocusHandOver()) SendSetFocus();
}

int CPGrid2::GetFrozenRowCount() { return m_data ? m_data->GetFrozenRowCount() : 0; }
int CPGrid2::GetFrozenColCount() { return m_data ? m_data->GetFrozenColumnCount() : 0; }

int CPGrid2::GetDefaultRowHeight() {
    const int height = CBaseGrid3::GetDefaultRowHeight();
    // The line spacing is a percentage: a base height of 20 at 150 gives 20 * 150 / 100 = 30.
    // Multiplying first keeps precision, and the integer division drops the fraction, so 17 at 110
    // gives 18.
    return m_data ? height * m_data->GetLineSpacing() / 100 : height;
}

bool CPGrid2::GetCoveredCellsRowCol(int row, int column, CGridRange& range) {
    // The range is expanded only when the data reports a covered cell; otherwise the caller is
    // told there is none.
    if (m_data && m_data->GetCoveredCells(row, column, range)) {
        m_data->ExpandCoveredRange(range);
        return true;
    }
    return false;
}

// Both the base and the data must agree, and an unbound grid never activates a cell.
bool CPGrid2::CanActivateCell(int row, int column) {
    return CBaseGrid3::CanActivateCell(row, column) && m_data && m_data->CanStartEditing(row, column);
}

void CPGrid2::OnTrackColumnEnd(int column, int oldWidth, int newWidth) {
    QPointer<CPGrid2> self(this);
    CBaseGrid3::OnTrackColumnEnd(column, oldWidth, newWidth);
    if (self && m_data) m_data->OnSizeTracked();
    // Row 0 stands for the title row. By default OnCellStored refits the row heights, which the
    // new column width may have changed.
    if (self) OnCellStored(0, column);
}

bool CPGrid2::OnHeaderPress(Qt::Orientation orientation, int index, QMouseEvent* event) {
    // Returning false leaves the press unhandled here. Index 0 is the row header column, which has
    // no data column to sort by.
    if (orientation != Qt::Horizontal || index < 1 || !m_data || event->button() != Qt::LeftButton) return false;
    QPointer<CPGrid2> self(this);
    int row = 0;
    int column = 0;
    const bool hasCurrent = GetCurrentCellRowCol(row, column);
    // -1 tells the sort that no row is current. For grid row 5 this is 4, and adding 1 below turns
    // it back into a grid number.
    int dataRow = hasCurrent ? row - 1 : -1;
    {
        const CGridUpdateLock lock(*this);
        m_data->SetSortColumn(index - 1, dataRow);
        if (!self) return true;
        ResetCells();
        // The cell becomes current without opening its editor. ResetCells comes first, so the cell
        // is chosen against the sorted rows.
        if (hasCurrent && dataRow >= 0) SetCurrentCell(dataRow + 1, column, kSelectDefault | kSelectNoActivate);
    }
    if (self) Redraw();
    return true;
}

bool CPGrid2::ShowContextMenu(int row, int col, int x, int y) {
    QPointer<CPGrid2> self(this);
    bool shown = false;
    {
        const bool wasInMenu = m_inMenu;
        // While this is set, MayTrackContextMenu answers false, so the base only fills the menu.
        // The parents are notified next, and the menu is tracked once at the end. A nested call
        // sees wasInMenu as true and leaves the tracking to the outer one.
        m_inMenu = true;
        shown = CBaseGrid3::ShowContextMenu(row, col, x, y);
        // The grid may have been destroyed while the menu was filled, and then no member may be
        // touched, not even to restore the flag.
        if (!self) return shown;
        m_inMenu = wasInMenu;
        if (shown && !wasInMenu) {
            NotifyContextMenuParents(this);
            if (self) {
                if (CRButtonMenu* menu = GetSharedRButtonMenu(); menu && menu->HasItems()) menu->Track();
            }
        }
    }
    if (self) m_contextRow = row;
    return shown;
}

bool CPGrid2::OnTypeAheadChar(int kitRow, int kitCol, const QRect& cellRect, unsigned char ch) {
    // Only characters fit for searching, in a column the data lets be searched, open the box.
    // False means the character was not used here.
    if (!IsGridSearchChar(ch) || !m_data || !m_data->CanSearchColumn(kitRow - 1, kitCol - 1)) return false;
    return OpenGridSearchBox(*this, this, kitCol - 1, cellRect, GetColumnTitle(kitCol - 1), ch);
}

void CPGrid2::Search(int column, const CString& text) {
    if (m_data) (void)m_data->FindRow(text, column);  // the found row is current; its text is not needed here
}

// ---------------------------------------------------------------------------
// CPGrid2: commands

void CPGrid2::DeleteContextRow() {
    int row = 0;
    int column = 0;
    // The row of the current cell is deleted, not m_contextRow. Row 0 is the title row and has no
    // data row behind it.
    if (!m_data || !GetCurrentCellRowCol(row, column) || row == 0) return;
    // The current cell leaves the row before it goes: for row 5 it moves to row 4, and data row 4
    // is deleted. Row 1 has none above it, so the cell stays there and the next row moves up into
    // it.
    SetCurrentCell(std::max(row - 1, 1), column, kSelectDefault | kSelectNoActivate);
    m_data->DeleteRow(row - 1);
    m_contextRow = -1;
    SyncCounts();
    Redraw();
}

void CPGrid2::InsertRowBefore() {
    int row = 0;
    int column = 0;
    if (!m_data || !GetCurrentCellRowCol(row, column) || row == 0) return;
    // False asks for a plain new row, while InsertRowCopy passes true. With the current cell in
    // grid row 3 the data gets row 2.
    m_data->InsertRow(row - 1, false);
    m_contextRow = -1;
    SyncCounts();
    Redraw();
}

void CPGrid2::InsertRowCopy() {
    int row = 0;
    int column = 0;
    if (!m_data || !GetCurrentCellRowCol(row, column) || row == 0) return;
    m_data->InsertRow(row - 1, true);
    m_contextRow = -1;
    SyncCounts();
    Redraw();
}

void CPGrid2::ForwardPrintCommand() {
    // The command is dropped silently when the parent is not a CPDialog.
    if (auto* dialog = dynamic_cast<CPDialog*>(parentWidget())) dialog->OnCommand(kGrid2Print, 0, this);
}

// The four commands count as handled even when they find no data or current cell. They go through
// virtual methods, so a derived grid can replace one without touching this switch.
bool CPGrid2::OnMenuCommand(int commandId) {
    switch (commandId) {
    case kGrid2DeleteRow: DeleteContextRow(); return true;
    case kGrid2InsertRowBefore: InsertRowBefore(); return true;
    case kGrid2InsertRowCopy: InsertRowCopy(); return true;
    case kGrid2Print: ForwardPrintCommand(); return true;
    default: return CBaseGrid3::OnMenuCommand(commandId);
    }
}
