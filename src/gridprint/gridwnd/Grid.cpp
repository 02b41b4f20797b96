// CPGrid: binding to the source, the source's link and the cell interface
// answered from the source.
#include "gridprint/gridwnd/Grid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "gridprint/gridwnd/GridCellRules.h"
#include "gridprint/gridwnd/GridModel.h"
#include "platform/ScopedValue.h"
#include "uiframework/dialog/PDialog.h"

namespace {

// The grid storing a cell: a store started from inside a store does nothing.
CPGrid* g_storingGrid = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// The source's link to the window

class CPGrid::Link final : public CPGridLink {
public:
    explicit Link(CPGrid& grid) : m_grid(grid) {}

    bool GetCurrentCell(int& row, int& column) const override { return m_grid.GetCurrentCell(row, column); }
    bool SetCurrentCell(int row, int column) override { return m_grid.SetCurrentDataCell(row, column); }
    bool HasFocus() const override { return m_grid.IsFocusInGridWindow(); }
    bool IsCurrentCellEditing() const override { return m_grid.IsActiveCurrentCell(); }
    void ReenterCurrentCell() override { m_grid.ReselectCurrentCell(); }
    void ActivateCurrentCell() override { m_grid.ActivateCurrentCell(); }
    // Data columns are one less than grid columns, because grid column 0 belongs to the headers;
    // the redraw calls below shift in the same way.
    int GetColumnWidth(int column) const override { return m_grid.GetColWidth(column + 1); }
    int GetClientWidth() const override { return m_grid.ClientWidth(); }
    int GetControlId() const override { return m_grid.GetControlId(); }
    void LayoutColumns() override { m_grid.LayoutColumns(); }
    void UpdateScrollRange() override { m_grid.updateGeometries(); }
    void FitRowHeights() override { m_grid.FitRowHeights(); }
    bool GetCoveredRange(int gridRow, int gridColumn, CGridRange& range) const override {
        // Naming the class makes this a direct call to the view's own version, past the override
        // in CPGrid.
        return m_grid.CGridView::GetCoveredCellsRowCol(gridRow, gridColumn, range);
    }
    void HandleRange(const CGridRange&) override {}
    CPGridCellObject* GetCellObject(int, int) override { return nullptr; }
    // The source's cells changed: what their contents measured is old,
    // and an amount may have outgrown its column.
    void Invalidate() override {
        // The order matters: old measurements go and the row and column counts are brought up to
        // date before the amount columns are fitted, and the redraw comes last so that it shows
        // the result.
        m_grid.ForgetContentWidths();
        m_grid.SyncCounts();
        (void)m_grid.FitAmountColumns();
        m_grid.Redraw();
    }
    void RedrawRow(int row) override {
        m_grid.ForgetContentWidths();
        // The source may have gained or lost rows since the last call, so the counts are matched
        // before a row is addressed by its number.
        m_grid.SyncCounts();
        m_grid.CGridView::RedrawRow(row + 1);
    }
    void RedrawCell(int row, int column) override {
        m_grid.ForgetContentWidths();
        m_grid.RedrawRowCol(row + 1, column + 1);
    }
    void PostColumnWidthsChanged(int wParam, int) override { m_grid.PostToOwner(PM_COLUMNSCHANGED, wParam); }
    // The row changes of a row-selecting source: a change, then a commit.
    void SendChanged() override { m_grid.SendToOwner(PM_CHANGED, 1); }
    void SendCommitted() override { m_grid.SendToOwner(PM_COMMITTED, 1); }
    void OnDataDestroyed(CPGridData* data) override {
        // The grid may have been bound to another source in the meantime; the end of an earlier
        // one must not empty it.
        if (m_grid.m_data == data) m_grid.Unbind();
    }

private:
    CPGrid& m_grid;
};

// ---------------------------------------------------------------------------
// Lifetime and binding

CPGrid::CPGrid(QWidget* parent) : CPGridBase(parent), m_link(std::make_unique<Link>(*this)) {
    // The title tip shows cells in viewport coordinates and in the cell's
    // font, which this hidden child at the viewport's origin carries.
    m_fontCarrier = new QWidget(viewport());
    m_fontCarrier->setGeometry(0, 0, 0, 0);
    m_fontCarrier->hide();
    m_titleTip.Create(m_fontCarrier);
}

// The layout is saved here when OnDestroyWindow has not done so, and while the source is still
// linked to this window. The source is then told to forget the link, which is about to be freed.
CPGrid::~CPGrid() {
    m_titleTip.Hide();
    if (m_data && !m_layoutSaved) (void)m_data->SaveLayout();  // nothing to tell anyone when it fails
    // Another window may have bound the same source since; its link must stay, so the source is
    // released just when it still points here.
    if (m_data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
    m_data = nullptr;
    FreeCellFont();
}

CPGridLink* CPGrid::GetLink() const { return m_link.get(); }

// Binds in a fixed order: link first, then the window and its controls, then the settings, and
// last the saved layout, which would be overwritten by the default widths if it were loaded
// earlier. Returns what Init reported, or false at once for a null source, leaving the present
// binding untouched.
bool CPGrid::SetGridData(QWidget* owner, int controlId, CPGridData* data, CErrorWarningHandler* handler) {
    if (!data) return false;
    // The former source lets go of this window before the new one takes over, or it would go on
    // sending its redraws here.
    if (m_data && m_data != data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
    m_data = data;
    data->SetGrid(m_link.get());
    SetLayoutKept(data->CanSaveLayout());
    const bool result = Init(owner, controlId);
    RegisterControls();
    // UpdateFromData ends in ApplySettings: the columns are laid out once.
    UpdateFromData(data);
    // If the source is destroyed while the update runs, Unbind clears m_data and there is nothing
    // left to set up.
    if (!m_data) return result;
    m_data->SetErrorHandler(handler);
    auto* dialog = dynamic_cast<CPDialog*>(owner);
    // An owner that is null or not a CPDialog gives an empty key, and then no layout is loaded.
    const CString key = dialog ? GridLayoutKey(dialog->GetTemplateId(), controlId) : CString();
    m_data->SetLayoutKey(key);
    // A new binding has a layout of its own to save, even if the earlier one was already written.
    m_layoutSaved = false;
    if (!key.IsEmpty()) (void)m_data->LoadLayout();  // an absent layout leaves the default widths
    return result;
}

// Accepts null as well: the grid then has no source and the cell interface answers with its
// defaults. Binding the same source again keeps its link and rebuilds the cells, scroll position
// and settings.
void CPGrid::UpdateFromData(CPGridData* data) {
    {
        // The lock lasts to the end of this block, so the Redraw after it runs with updates
        // released.
        const CGridUpdateLock lock(*this);
        if (m_data && m_data != data && m_data->GetGrid() == m_link.get()) m_data->SetGrid(nullptr);
        m_data = data;
        if (m_data) m_data->SetGrid(m_link.get());
        ResetCells();
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
        ApplySettings();
        // After the layout: a new current cell lays the view out, and a
        // new size before the columns are measured would measure them twice.
        CGridModel* model = GetGridModel();
        // An empty model has no cell 0, 0 to make current. NoUpdate moves the current cell without
        // selecting it.
        if (model->rowCount() > 0 && model->columnCount() > 0)
            selectionModel()->setCurrentIndex(model->index(0, 0), QItemSelectionModel::NoUpdate);
    }
    Redraw();
}

// The source went first: the grid forgets it and shows an empty table.
void CPGrid::Unbind() {
    // Cleared first, so that whatever ResetCells and Redraw ask for is answered from the defaults
    // and no call reaches the source that is going away.
    m_data = nullptr;
    m_titleTip.Hide();
    ResetCells();
    Redraw();
}

void CPGrid::OnDestroyWindow() {
    if (!m_data || m_layoutSaved) return;
    // Set before the attempt, so that neither a second call nor the destructor writes the layout
    // again, whether or not this save succeeds.
    m_layoutSaved = true;
    (void)m_data->SaveLayout();  // a failed write leaves the old widths; nothing is shown
}

// ---------------------------------------------------------------------------
// The cell interface, from the source

int CPGrid::GetRowCount() { return m_data ? m_data->GetRowCount() : 0; }
// A count of 0 for rows and columns is what makes a grid without a source an empty table.
int CPGrid::GetColumnCount() { return m_data ? m_data->GetColumnCount() : 0; }

// Negative numbers come from header cells, as grid row 0 is data row -1. They have no cell text
// and are not passed on to the source.
CString CPGrid::GetCellText(int r, int c) {
    if (r < 0 || c < 0 || !m_data) return CString();
    return m_data->GetCellText(r, c);
}

// The source's SetCellText can lead back here before it returns; that inner call reports success
// without storing. The test compares with this grid alone, so a store into a different grid still
// goes through.
bool CPGrid::SetCellText(int r, int c, const CString& text) {
    if (g_storingGrid == this) return true;
    const ScopedValue storing(g_storingGrid, this);
    return m_data ? m_data->SetCellText(r, c, text) : true;
}

CString CPGrid::GetColumnTitle(int c) { return c < 0 || !m_data ? CString() : m_data->GetColumnTitle(c); }
CString CPGrid::GetRowTitle(int r) { return r < 0 || !m_data ? CString() : m_data->GetRowTitle(r); }
CString CPGrid::GetCornerText() { return m_data ? m_data->GetCornerText() : CString(); }
bool CPGrid::HasColumnHeaders() { return m_data && m_data->HasColumnHeaders(); }
bool CPGrid::HasRowHeaders() { return m_data && m_data->HasRowHeaders(); }
// Two patterns give the answer without a source: "!m_data ||" makes it true, "m_data &&" makes it
// false. Both also keep the null pointer from being used, so the order of the operands matters
// here and in the methods below.
bool CPGrid::HasThreeDHeaders() { return !m_data || m_data->HasThreeDHeaders(); }

void CPGrid::OnColumnHeaderDoubleClick(int c) {
    if (m_data) m_data->OnColumnHeaderDoubleClick(c);
}

bool CPGrid::CentersCheckBox(int r, int c) { return m_data && m_data->CentersCheckBox(r, c); }

// A source that returns false has no opinion on the alignment, and the base class decides.
int CPGrid::GetCellHorzAlign(int r, int c) {
    int alignment = kAlignLeft;
    if (m_data && m_data->GetCellHorzAlign(r, c, alignment)) return alignment;
    return CPGridBase::GetCellHorzAlign(r, c);
}

// Here the fallback is fixed at the top; a value the source wrote before returning false is
// ignored.
int CPGrid::GetCellVertAlign(int r, int c) {
    int alignment = kAlignTop;
    if (m_data && m_data->GetCellVertAlign(r, c, alignment)) return alignment;
    return kAlignTop;
}

// Without a source there is nowhere to store an edit, so the cells count as read-only.
bool CPGrid::IsCellReadOnly(int r, int c) { return !m_data || m_data->IsCellReadOnly(r, c); }
// Type 1 is the one AlignmentForPrint treats as text.
int CPGrid::GetCellType(int r, int c) { return m_data ? m_data->GetCellType(r, c) : 1; }
bool CPGrid::IsCellBold(int r, int c) { return m_data && m_data->IsCellBold(r, c); }
bool CPGrid::AreHeadersBold() { return m_data && m_data->AreHeadersBold(); }
bool CPGrid::IsCurrentHeaderBold() { return m_data && m_data->IsCurrentHeaderBold(); }
bool CPGrid::IsCellItalic(int r, int c) { return m_data && m_data->IsCellItalic(r, c); }
bool CPGrid::DoColumnTitlesWrap() { return !m_data || m_data->DoColumnTitlesWrap(); }
int CPGrid::GetColumnTitleAlign(int c) { return m_data ? m_data->GetColumnTitleAlign(c) : kAlignLeft; }
int CPGrid::GetRowTitleAlign(int r) { return m_data ? m_data->GetRowTitleAlign(r) : kAlignLeft; }
int CPGrid::GetCornerAlign() { return m_data ? m_data->GetCornerAlign() : kAlignLeft; }
int CPGrid::GetCellControlId(int r, int c) { return m_data ? m_data->GetCellControlId(r, c) : kGridEdit; }
int CPGrid::GetHeaderControlId(int r, int c) { return m_data ? m_data->GetHeaderControlId(r, c) : kGridHeader; }
bool CPGrid::AreCellsDisabled() { return m_data && m_data->AreCellsDisabled(); }
bool CPGrid::IsCellDisabled(int r, int c) { return m_data && m_data->IsCellDisabled(r, c); }
bool CPGrid::ShowsVerticalLines() { return !m_data || m_data->ShowsVerticalLines(); }
bool CPGrid::ShowsHorizontalLines() { return !m_data || m_data->ShowsHorizontalLines(); }
// Without a source the cells are white, and their text colour below is 0, black.
COLORREF CPGrid::GetRowBackColor(int r, int c) { return m_data ? m_data->GetRowBackColor(r, c) : 0xFFFFFF; }
COLORREF CPGrid::GetCellBackColor(int r, int c) { return m_data ? m_data->GetCellBackColor(r, c) : 0xFFFFFF; }
COLORREF CPGrid::GetGridLineColor() { return m_data ? m_data->GetGridLineColor() : kGridSilver; }
COLORREF CPGrid::GetHeaderBackColor() { return m_data ? m_data->GetHeaderBackColor() : kGridSilver; }

// Falls back on the general header colour through the virtual call, so a derived grid that changes
// that one changes this one too.
COLORREF CPGrid::GetColumnHeaderBackColor(int c) {
    return m_data ? m_data->GetColumnHeaderBackColor(c) : GetHeaderBackColor();
}

COLORREF CPGrid::GetRowHeaderBackColor(int r) { return m_data ? m_data->GetRowHeaderBackColor(r) : GetHeaderBackColor(); }
COLORREF CPGrid::GetCellTextColor(int r, int c) { return m_data ? m_data->GetCellTextColor(r, c) : 0; }
COLORREF CPGrid::GetColumnTitleColor(int c) { return m_data ? m_data->GetColumnTitleColor(c) : 0; }
bool CPGrid::ShowsVertScrollAlways() { return !m_data || m_data->ShowsVertScrollAlways(); }
bool CPGrid::ShowsHorzScrollAlways() { return !m_data || m_data->ShowsHorzScrollAlways(); }
bool CPGrid::HidesVertScrollBar() { return m_data && m_data->HidesVertScrollBar(); }
bool CPGrid::HidesHorzScrollBar() { return m_data && m_data->HidesHorzScrollBar(); }

bool CPGrid::GetCellPicture(int r, int c, int value, CString& text) {
    // Emptied first, so that a caller reusing its string does not find an old picture text in it
    // when there is no source.
    text.Empty();
    return m_data && m_data->GetCellPicture(r, c, value, text);
}

int CPGrid::ControlHookA(int r, int c) { return m_data ? m_data->ControlHookA(r, c) : -1; }
CString CPGrid::GetChoiceList(int r, int c) { return m_data ? m_data->GetChoiceList(r, c) : CString(); }
bool CPGrid::HasCellBlock() { return m_data && m_data->HasCellBlock(); }
int CPGrid::GetBlockRefresh() { return m_data ? m_data->GetBlockRefresh() : 0; }

void CPGrid::AdjustCellStyle(CPCellStyle& style, int r, int c) {
    if (m_data) m_data->AdjustCellStyle(style, r, c);
}

int CPGrid::GetActivation() { return m_data ? m_data->GetActivation() : kActivateOnClick; }
bool CPGrid::CellHookA(int r, int c, int value) { return m_data && m_data->CellHookA(r, c, value); }
bool CPGrid::ControlHookB(int r, int c) { return !m_data || m_data->ControlHookB(r, c); }

bool CPGrid::MoveHookA(int controlId, int key, int repeat, int flags) {
    return m_data && m_data->MoveHookA(controlId, key, repeat, flags);
}

bool CPGrid::MoveHookB(int controlId, int key, int repeat, int flags) {
    return m_data && m_data->MoveHookB(controlId, key, repeat, flags);
}

// Turns the source's data column into a grid column: 2 becomes 3. Without a source the block
// starts at the first data column and, with a count of 0, is empty.
int CPGrid::GetBlockFirstColumn() { return m_data ? m_data->GetBlockFirstColumn() + 1 : 1; }
int CPGrid::GetBlockColumnCount() { return m_data ? m_data->GetBlockColumnCount() : 0; }

// ---------------------------------------------------------------------------
// The operations CPGrid adds, from the source

int CPGrid::CellHookC(int gridRow, int gridColumn) { return m_data ? m_data->CellHookC(gridRow - 1, gridColumn - 1) : 0; }

void CPGrid::OnReadOnlyCellCommit(int r, int c) {
    if (m_data) m_data->OnReadOnlyCellCommit(r, c);
}

bool CPGrid::SkipsReadOnlyCells() { return !m_data || m_data->SkipsReadOnlyCells(); }

// Takes grid numbers, unlike the r and c methods, and hands the source data numbers: grid cell 1,
// 1 is asked for as 0, 0, a header as -1. The date control data below is looked up in the same
// way.
int CPGrid::GetCellActivation(int gridRow, int gridColumn) {
    return m_data ? m_data->GetCellActivation(gridRow - 1, gridColumn - 1) : GetActivation();
}

// The source can veto a move; without one, moves are allowed.
bool CPGrid::CanMoveCurrentCell(int key, int fromRow, int fromColumn, int toRow, int toColumn) {
    return !m_data || m_data->CanMoveCurrentCell(key, fromRow, fromColumn, toRow, toColumn);
}

CString CPGrid::GetCellTipText(int r, int c, bool& flag, int value) {
    // Set before the early return, so the caller's flag has a value on both paths.
    flag = false;
    if (r < 0 || c < 0 || !m_data) return CString();
    return m_data->GetCellTipText(r, c, flag, value);
}

CPDateControlData* CPGrid::GetDateControlData(int gridRow, int gridColumn) {
    return m_data ? m_data->GetDateControlData(gridRow - 1, gridColumn - 1) : nullptr;
}

void CPGrid::ControlHookC(int r, int c, int value) {
    if (m_data) m_data->ControlHookC(r, c, value);
}

// Both ends are included: 2 to 4 adds up three rows, and a first row beyond the last gives 0.
// Measuring starts at grid column 1, which leaves the row headers out.
int CPGrid::MeasureRowHeights(int firstGridRow, int lastGridRow) {
    int sum = 0;
    for (int row = firstGridRow; row <= lastGridRow; ++row) sum += MeasureRowHeight(row, 1, GetColCount());
    return sum;
}

int CPGrid::GetTotalHeight() {
    if (!m_data) return 0;
    // A hidden header takes no room, though it may still report a height.
    int height = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    // The source and the model can differ until the counts are matched again; the smaller number
    // keeps to rows that both have.
    const int rows = std::min(m_data->GetRowCount(), GetGridModel()->rowCount());
    for (int r = 0; r < rows; ++r) height += rowHeight(r);
    return height;
}

// ---------------------------------------------------------------------------
// Fonts

void CPGrid::CreateCellFont(int gridRow, int gridColumn) {
    // Changes a copy, so the standard font stays as it is. Bold is the one style taken from the
    // cell; italic, underline and strikeout are cleared whatever the source says.
    QFont font = GetStandardFont();
    font.setPointSize(8);
    font.setBold(IsCellBold(gridRow - 1, gridColumn - 1));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    m_cellFont = std::make_unique<QFont>(font);
    // The carrier gets the same font as m_cellFont, so the title tip shows the text as the cell
    // does.
    m_fontCarrier->setFont(font);
}

void CPGrid::FreeCellFont() { m_cellFont.reset(); }

// The grid owns the font: a pointer from here is valid until the next CreateCellFont or
// FreeCellFont, and callers must not keep or delete it.
const QFont* CPGrid::GetCellFont() const { return m_cellFont.get(); }
