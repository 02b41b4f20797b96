/*
 * Shows and edits cells that the grid itself does not hold: each style request is answered from
 * the derived grid's hooks, and a typed value goes back through SetValue after the owner has been
 * sent PM_COMMITTED. Heading cells are edited by a combo laid over the current cell. When the
 * current cell moves, the combo's changed text is stored first, then the move is made, then the
 * combo is placed again or hidden. The combo asks the dialog owning the grid for its list and
 * texts. Grid numbers count from 1, with 0 for the headers, while the hooks take 0-based data
 * numbers.
 */
#include "areditor/content/ArGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include "annualreport/format/ReportReadOnly.h"
#include "platform/ScopedValue.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog2.h"

namespace {

// One store at a time in the whole program: storing a value may make a
// grid store again (a dialog answering PM_COMMITTED).
bool s_arGridStoring = false;

// The entries of a column table ended by kEndOfColumns; empty for none.
ListColumnSpan ArGridColumnsOfTable(const ListColumnDesc* table) {
    if (!table) return {};
    // The end mark itself is not counted: two columns and the mark give a span of 2. The table
    // must carry the mark, as nothing else stops the count.
    size_t count = 0;
    while (table[count].alignment != kEndOfColumns) ++count;
    return ListColumnSpan(table, count);
}

}  // namespace

// ---------------------------------------------------------------------------
// CArGrid

CArGrid::CArGrid(QWidget* parent) : CBaseGrid(parent) {}

CArGrid::~CArGrid() {
    // The drop-down goes while the grid is whole: closing, it reports to
    // the grid.
    delete m_dialogCombo.data();
}

bool CArGrid::Init(QWidget* dialog, int controlId) {
    SetGridControlId(controlId);
    (void)CBaseGrid::Init(dialog, controlId, 0, 0, 10, ShowsVertScrollAlways() ? 9 : 10);
    // GetStyleRowCol names a cell's control by id, and the default GetCellControlId answers
    // kArGridTextEdit, so a control with that id has to be registered.
    RegisterControl(std::make_unique<CPArGridGXEditControl>(this));
    SetBackgroundColor(0xFFFFFF);
    SetLineColor(GetGridLineColor());
    ShowHeaders(ShowsColumnHeadings(), ShowsRowHeaders());
    SyncCounts();
    // Set before the first layout but after the set-up above, because OnSize does nothing until
    // the flag is up.
    m_initDone = true;
    ResizeColumns();
    return true;
}

int CArGrid::GetClientWidth() const { return viewport()->width(); }

void CArGrid::ResizeColumns() {
    const int columns = GetDataColumnCount();
    if (columns <= 0) return;
    int sum = 0;
    for (int c = 1; c <= columns; ++c) sum += GetColWidth(c);
    // With a client width of 500 and columns of 200, 100 and 100, spare is 100 and the first
    // column becomes 300. When the columns are wider than the view, spare is negative and the
    // widths stay.
    const int spare = GetClientWidth() - sum;
    if (spare > 0) SetColWidth(1, GetColWidth(1) + spare);
    viewport()->update();
}

bool CArGrid::IsReadOnly() const { return IsReportReadOnly(m_pReportGroup); }

bool CArGrid::SetCellText(int r, int c, const CString& text) {
    (void)SetValue(r, c, text);
    return true;
}

COLORREF CArGrid::GetCellBackColor(int r, int c) {
    int row = 0;
    int column = 0;
    // GetCurrentCellRowCol answers grid numbers, r and c are data numbers: current cell (3, 2)
    // matches r 2 and c 1.
    if (IsFocusInGrid() && GetCurrentCellRowCol(row, column) && row - 1 == r && column - 1 == c)
        return GetPColor().GetColor(PCOLOR_INPUTBACK);
    return GetSysColor(COLOR_WINDOW);
}

bool CArGrid::IsCellEditable(int row, int column) {
    return !IsReadOnly() && !IsCellReadOnly(row - 1, column - 1);
}

bool CArGrid::CanActivateCell(int row, int column) {
    if (IsReadOnly()) return false;
    return CBaseGrid::CanActivateCell(row, column);
}

bool CArGrid::GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) {
    // Nothing is asked for, so the look stays as the caller passed it.
    if (modifyType == kStyleModifyNone) return true;
    CPCellStyle& style = look.style;
    // Header cells are finished here, before the hooks below could be asked for row or column -1.
    if (row == 0 || column == 0) {
        style.controlId = kGridHeader;
        style.interior = kArGridGrey;
        style.wrapText = false;
        style.value = CString();
        if (row == 0 && column > 0 && ShowsColumnHeadings()) {
            style.value = GetArColumnHeading(column - 1);
            style.horzAlign = kAlignLeft;
        }
        return true;
    }
    const int r = row - 1;
    const int c = column - 1;
    // A row past the data, such as the appending row, is shown empty without asking GetValue for a
    // row it does not have.
    style.value = r < GetDataRowCount() ? GetValue(r, c) : CString();
    style.horzAlign = GetAlignment(r, c);
    style.fontWeight = IsBold(r, c) ? kWeightBold : kWeightNormal;
    style.controlId = GetCellControlId(r, c);
    style.wrapText = false;
    style.textColor = 0;
    const bool cellReadOnly = IsCellReadOnly(r, c);
    // Either kind of read-only locks the cell, but further down only a cell's own read-only state
    // turns it grey; in a read-only grid the other cells keep their normal colour.
    if (cellReadOnly || IsReadOnly()) {
        style.readOnly = true;
        if (DisablesReadOnlyCells()) style.enabled = false;
    }
    style.interior = cellReadOnly ? kArGridGrey : GetCellBackColor(r, c);
    return true;
}

bool CArGrid::StoreStyleRowCol(int row, int column, const CString& value) {
    // A store started from within another store is refused, as is one aimed at a header cell.
    if (s_arGridStoring || row < 1 || column < 1) return false;
    const ScopedValue storing(s_arGridStoring, true);
    (void)SendToOwner(PM_COMMITTED);
    (void)SetValue(row - 1, column - 1, value);
    // SetValue may have changed the number of rows, so the counts are brought up to date before
    // the layout and the redraw rely on them.
    SyncCounts();
    ResizeColumns();
    RedrawRow(row);
    return true;
}

// The combo calls this too when its text is first changed, so the owner gets the same message for
// both ways of editing.
void CArGrid::OnModifyCell(int, int) { (void)SendToOwner(PM_CHANGED); }

void CArGrid::OnSize() {
    if (!m_initDone) return;
    const CGridUpdateLock lock(*this);
    RedrawAll();
    ResizeColumns();
}

bool CArGrid::GetComboCell(int& row, int& column) const {
    int r = 0;
    int c = 0;
    // The caller's row and column are written only when the answer is true.
    if (!GetCurrentCellRowCol(r, c) || r < 1 || c < 1) return false;
    row = r - 1;
    column = c - 1;
    return true;
}

QRect CArGrid::GetComboCellScreenRect(int row, int column) const {
    const QRect cell = CalcRectFromRowCol(row + 1, column + 1);
    return QRect(viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

void CArGrid::SetDialogCombo(CGridDialogComboAr* combo) { m_dialogCombo = combo; }

bool CArGrid::StoreDialogCombo() {
    CGridDialogComboAr* combo = m_dialogCombo;
    if (!combo || combo->isHidden() || !combo->IsModified()) return false;
    // Cleared before the store, since storing sends messages to the dialog: a call coming back
    // here meanwhile finds nothing left to store.
    combo->SetModified(false);
    // The target is the cell the combo was last shown over, in grid numbers, not whatever cell is
    // current by now.
    return StoreStyleRowCol(combo->GetRow(), combo->GetColumn(), combo->GetText());
}

bool CArGrid::SetCurrentCell(int row, int column, unsigned flags) {
    // Storing and moving can run code of the dialog that destroys the grid; the guarded pointer is
    // then null and no member may be touched.
    QPointer<CArGrid> self(this);
    (void)StoreDialogCombo();
    if (!self) return false;
    const bool moved = CBaseGrid::SetCurrentCell(row, column, flags);
    // Taking the new cell's value overwrites the combo's text and clears its modified mark, which
    // is why the old text had to be stored before the move.
    if (self) PlaceDialogCombo(true);
    return moved;
}

void CArGrid::PlaceDialogCombo(bool takeValue) {
    CGridDialogComboAr* combo = m_dialogCombo;
    if (!combo) return;
    int row = 0;
    int column = 0;
    // The combo needs a current data cell of the heading kind in a grid that may be edited. The
    // appending row lies past GetDataRowCount and gets none.
    if (!GetCurrentCellRowCol(row, column) || row < 1 || column < 1 || row > GetDataRowCount() || IsReadOnly() ||
        GetCellControlId(row - 1, column - 1) != kArGridHeadingCombo) {
        combo->HideCombo();
        return;
    }
    // Read before the combo is shown: the edit takes the focus only if the grid had it, so placing
    // the combo does not pull the focus out of another control.
    const bool focusHere = IsFocusInGrid();
    combo->ShowOver(row, column, CalcRectFromRowCol(row, column), GetValue(row - 1, column - 1), takeValue);
    if (focusHere && combo->GetEdit() && !combo->GetEdit()->hasFocus()) combo->GetEdit()->setFocus(Qt::OtherFocusReason);
}

void CArGrid::OnScrolled() {
    // After the scrolling: the combo follows its cell.
    QPointer<CArGrid> self(this);
    // Queued, so the placing runs from the event loop when the cell's rectangle is the scrolled
    // one. Passing false keeps text that is typed but not yet stored.
    QMetaObject::invokeMethod(
        this, [self] { if (self) self->PlaceDialogCombo(false); }, Qt::QueuedConnection);
}

void CArGrid::OnGridSetFocus() {
    CGridDialogComboAr* combo = m_dialogCombo;
    if (combo && !combo->isHidden() && combo->GetEdit()) combo->GetEdit()->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// CGridDialogComboAr

CGridDialogComboAr::CGridDialogComboAr(CArGrid* grid) : m_grid(grid) {}

bool CGridDialogComboAr::Create() {
    // The combo takes the place of an item of its host, the grid, and then
    // lives in the grid's cell area like a cell editor.
    auto* placeholder = new QWidget(m_grid);
    // The placeholder must carry the id before Attach, which is given only the host and that id to
    // go by.
    SetCtrlIdOf(placeholder, kArGridHeadingCombo);
    placeholder->setGeometry(0, 0, 120, 20);
    if (!Attach(m_grid, kArGridHeadingCombo)) {
        delete placeholder;
        return false;
    }
    // From here on the combo's geometry counts from the viewport, the same origin as the cell
    // rectangles given to ShowOver.
    setParent(m_grid->viewport());
    hide();
    if (GetEdit()) {
        connect(GetEdit(), &QLineEdit::textChanged, this, [this] {
            // Only the first change by the user is reported: typing "abc" calls OnModifyCell once,
            // at "a". Text set by the program and changes while hidden do not count as edits.
            if (!GetEdit() || GetEdit()->IsSettingText() || m_modified || isHidden()) return;
            m_modified = true;
            m_grid->OnModifyCell(m_row, m_column);
        });
    }
    return true;
}

void CGridDialogComboAr::ShowOver(int row, int column, const QRect& rect, const CString& value, bool takeValue) {
    m_row = row;
    m_column = column;
    setGeometry(rect);
    // Without takeValue the combo is only moved; its text and modified mark stay, as scrolling
    // needs.
    if (takeValue) {
        SetText(value);
        m_modified = false;
    }
    show();
    raise();
}

// Text must be stored before this call, because StoreDialogCombo passes over a hidden combo.
void CGridDialogComboAr::HideCombo() {
    if (isHidden()) return;
    CloseDropDown();
    setGeometry(QRect());
    hide();
}

// Null when the grid's owner is not a CPDialog2; the callers then fall back to 0, an empty text,
// no list or the default columns.
CPDialog2* CGridDialogComboAr::Dialog() const { return qobject_cast<CPDialog2*>(m_grid->GetOwner()); }

int CGridDialogComboAr::GetValueColumn(int) {
    CPDialog2* dialog = Dialog();
    return dialog ? dialog->GetComboValueColumn(m_grid->GetControlId()) : 0;
}

CString CGridDialogComboAr::GetDisplayText(int, const CString& row) {
    CPDialog2* dialog = Dialog();
    return dialog ? dialog->GetComboDisplayText(m_grid->GetControlId(), row) : CString();
}

void CGridDialogComboAr::FillList(int, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) {
    if (CPDialog2* dialog = Dialog()) dialog->FillComboList(m_grid->GetControlId(), list, filter, lastCharIsControl);
}

CString CGridDialogComboAr::GetHeaderText() {
    CPDialog2* dialog = Dialog();
    return dialog ? dialog->GetComboHeaderText(m_grid->GetControlId()) : CString();
}

ListColumnSpan CGridDialogComboAr::GetColumns() {
    CPDialog2* dialog = Dialog();
    const ListColumnDesc* table = dialog ? dialog->GetComboColumns(m_grid->GetControlId()) : nullptr;
    const ListColumnSpan columns = ArGridColumnsOfTable(table);
    return columns.empty() ? DefaultComboColumns() : columns;
}

bool CGridDialogComboAr::OnNavigationKey(int key, bool shift) {
    if (key == kComboKeyTab || key == kComboKeyEnter) {
        QPointer<CArGrid> grid(m_grid);
        // Shift+Tab becomes Key_Backtab with the shift modifier, which is how Qt itself reports
        // that key.
        const Qt::Key qtKey = key == kComboKeyEnter ? Qt::Key_Return : (shift ? Qt::Key_Backtab : Qt::Key_Tab);
        // Queued, so the combo's own key handling has returned before the grid moves its cell and
        // hides or refills the combo.
        QMetaObject::invokeMethod(
            m_grid,
            [grid, qtKey, shift] {
                if (!grid) return;
                // The key as the grid's own: the cell is left as any other.
                grid->setFocus(Qt::TabFocusReason);
                QKeyEvent event(QEvent::KeyPress, qtKey, shift ? Qt::ShiftModifier : Qt::NoModifier);
                (void)grid->ProcessKeys(grid, &event);
            },
            Qt::QueuedConnection);
        return false;
    }
    if (key == kComboKeyEscape) {
        // The dialog decides: Escape with no list open ends it.
        QPointer<QWidget> owner = m_grid->GetOwner();
        QMetaObject::invokeMethod(
            m_grid,
            [owner] {
                if (auto* dialog = qobject_cast<CPDialog*>(owner.data()))
                    dialog->OnCommand(IDCANCEL, BN_CLICKED, dialog->GetDlgItem(IDCANCEL));
            },
            Qt::QueuedConnection);
        return false;
    }
    return CPDialogCombo::OnNavigationKey(key, shift);
}

bool CGridDialogComboAr::IsDroppedDown() const { return GetEdit() && GetEdit()->GetOpenDropDown(); }

void CGridDialogComboAr::resizeEvent(QResizeEvent* event) {
    CPDialogCombo::resizeEvent(event);
    LayoutEdit();
}

void CGridDialogComboAr::LayoutEdit() {
    // One pixel stays free on each side: a height of 20 gives an edit of 18. The lower limit of 1
    // matters when HideCombo sets an empty rectangle, where the subtraction goes below zero.
    if (QWidget* edit = GetEdit()) edit->setGeometry(1, 1, std::max(width() - kButtonWidth - 2, 1), std::max(height() - 2, 1));
}

