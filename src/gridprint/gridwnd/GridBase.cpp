/*
 * Joins the grid view to its owner window: it registers the cell controls, lays out columns and
 * rows, stores edited values and passes notifications to the owner. Init records the owner,
 * RegisterControls then creates the controls and sets m_initialised, and until that is set the
 * layout methods return without doing anything. Grid rows and columns count from 1 with the
 * headers at 0, while the cell data counts from 0, hence the many "- 1". The flag m_sizing tells
 * the measuring methods that widths measured earlier may be used again. Owner handlers may destroy
 * the grid during a notification, so several methods watch themselves through a QPointer.
 */
#include "gridprint/gridwnd/GridBase.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScrollBar>

#include "foundation/format/TextUtil.h"
#include "gridprint/grid/GridData.h"
#include "gridprint/gridwnd/GridBtnStatic.h"
#include "gridprint/gridwnd/GridCheckButton.h"
#include "gridprint/gridwnd/GridColumnLayout.h"
#include "gridprint/gridwnd/GridCombo.h"
#include "gridprint/gridwnd/GridControl.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "gridprint/gridwnd/GridEditKeys.h"
#include "gridprint/gridwnd/GridHeader.h"
#include "gridprint/gridwnd/GridModel.h"
#include "gridprint/gridwnd/GridMoves.h"
#include "platform/ScopedValue.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/text/QtText.h"

namespace {

Qt::ScrollBarPolicy BarMode(bool hidden, bool always) {
    // Hidden wins when both flags are set.
    if (hidden) return Qt::ScrollBarAlwaysOff;
    return always ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
}

}  // namespace

CPGridBase* GridOfWidget(QWidget* widget) {
    // The search starts at the widget itself, so a grid finds itself; a null widget gives nullptr.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* grid = dynamic_cast<CPGridBase*>(w)) return grid;
    }
    return nullptr;
}

CPGridBase::CPGridBase(QWidget* parent) : CGridView(parent) {
    CGridModel* model = GetGridModel();
    // Measured content widths hold only while the model's cells and headers stay as they are, so
    // each of these signals drops them. With the grid as context object the connections end with
    // it.
    const auto forget = [this] { ForgetContentWidths(); };
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, forget);
    connect(model, &QAbstractItemModel::rowsRemoved, this, forget);
    connect(model, &QAbstractItemModel::columnsInserted, this, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(model, &QAbstractItemModel::dataChanged, this, forget);
    connect(model, &QAbstractItemModel::headerDataChanged, this, forget);
}

CPGridBase::~CPGridBase() = default;

// ---------------------------------------------------------------------------
// Binding

bool CPGridBase::Init(QWidget* owner, int controlId) {
    // Only records the binding. The old controls go and the grid counts as uninitialised until
    // RegisterControls has run.
    m_owner = owner;
    m_controlId = controlId;
    RemoveControls();
    m_initialised = false;
    return true;
}

void CPGridBase::RegisterControls() {
    // The grid takes the placeholder's place, size and tab position.
    auto* dialog = dynamic_cast<CPDialog*>(m_owner.data());
    if (dialog && dialog->GetDlgItem(m_controlId)) {
        // While the flag is set OnSetText refuses, so a text set on the grid during the swap does
        // not end up in a cell.
        const ScopedValue subclassing(m_subclassing, true);
        dialog->SubclassCtrl(m_controlId, this, m_autoDelete);
    } else {
        // Without a placeholder in a dialog the grid becomes a plain child of the owner and takes
        // the control id itself.
        if (m_owner && parentWidget() != m_owner) setParent(m_owner);
        SetCtrlIdOf(this, m_controlId);
    }

    // The registered ids are what a cell's look is matched with later; the last constructor
    // argument sets apart the two variants of the combo and of the button cell.
    RegisterControl(std::make_unique<CPGridEdit>(this, kGridEdit));
    RegisterControl(std::make_unique<CPGridCombo>(this, kGridCombo, false));
    RegisterControl(std::make_unique<CPGridCombo>(this, kGridComboList, true));
    RegisterControl(std::make_unique<CPGridCheckButton>(this, kGridCheckButton));
    RegisterControl(std::make_unique<CPGridHeader>(this, kGridHeader));
    RegisterControl(std::make_unique<CPGridBtnStatic>(this, kGridBtnStatic, false));
    RegisterControl(std::make_unique<CPGridBtnStatic>(this, kGridBtnStaticHideButton, true));
    RegisterControl(std::make_unique<CPGridBtnStatic>(this, kGridBtnStatic2, false));
    RegisterControl(std::make_unique<CPGridBtnStatic>(this, kGridBtnStatic2HideButton, true));
    // Set last, so that no layout or measuring runs before the controls it asks for sizes are
    // there.
    m_initialised = true;
}

// ---------------------------------------------------------------------------
// Settings, font and layout

bool CPGridBase::IsFocusInGrid() { return IsFocusInGridWindow(); }

QFont GridStandardFont(QWidget* owner, bool bold) {
    auto* dialog = dynamic_cast<CPDialog*>(owner);
    // The owner's font gives the family; size, weight, slant and lines are then set outright, so a
    // bold or underlined dialog font does not carry over. An owner that is no CPDialog gives the
    // application font.
    QFont font = dialog ? dialog->GetDialogFont() : QApplication::font();
    font.setPointSize(8);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

bool OpenGridSearchBox(QAbstractScrollArea& grid, CListSearchBase* target, int column, const QRect& cellRect,
                       const CString& title, unsigned char ch) {
    auto* box = new CListHeaderDlg;
    // cellRect has to be in this parent's coordinates, as CellRectInParent delivers it, because
    // the parent maps it to the screen below.
    QWidget* parent = grid.parentWidget() ? grid.parentWidget() : &grid;
    // Over the grid's client area, from the cell's left edge.
    const QPoint cellLeft = parent->mapToGlobal(cellRect.topLeft());
    const QPoint clientTop = grid.viewport()->mapToGlobal(QPoint(0, 0));
    if (!box->Open(parent, target, column, QPoint(cellLeft.x(), clientTop.y()), StripAmpersands(title),
                   static_cast<char>(ch))) {
        // The box is deleted here only when it did not open; the beep tells the user that the key
        // led nowhere.
        delete box;
        QApplication::beep();
        return false;
    }
    return true;
}

void CPGridBase::InitFont() {
    QFont font = GridStandardFont(m_owner);
    // The hook runs before the font is handed to the view.
    OnInitFont(font);
    SetStandardFont(font);
}

void CPGridBase::ApplySettings() {
    if (!m_initialised) return;
    {
        // The lock covers the whole rebuild and ends with this block, so the Redraw after it is no
        // longer held back.
        const CGridUpdateLock lock(*this);
        // New scroll bars and headers resize the view on the way; the
        // columns are laid out once, below.
        const ScopedValue applying(m_applying, true);
        SetActivationFlags(GetActivation());
        SetBackgroundColor(0xFFFFFF);
        SetLineColor(GetGridLineColor());
        InitFont();
        SetScrollBarModes(BarMode(HidesVertScrollBar(), ShowsVertScrollAlways()),
                          BarMode(HidesHorzScrollBar(), ShowsHorzScrollAlways()));
        // The order matters from here: the counts come first, then the headers, because
        // LayoutColumns reads the column count and whether the row header is visible. Row heights
        // come last, as in OnSize.
        SyncCounts();
        ApplyRowHeights();
        ShowHeaders(HasColumnHeaders(), HasRowHeaders());
        LayoutColumns();
        FitRowHeights();
    }
    Redraw();
}

void CPGridBase::LayoutColumns() {
    if (!m_initialised) return;
    const CGridUpdateLock lock(*this);
    const int columns = GetColCount();
    if (columns < 1) return;
    // A new size of the window alone changes no content's width.
    if (!m_sizing || m_contentWidths.size() != static_cast<size_t>(columns) + 1) {
        m_contentWidths.assign(static_cast<size_t>(columns) + 1, 0);
        for (int k = HasRowHeaders() ? 0 : 1; k <= columns; ++k)
            m_contentWidths[static_cast<size_t>(k)] = MeasureColumnWidth(k);
    }
    const std::vector<int> contents = m_contentWidths;
    // The viewport does not include the vertical header, but the layout counts it as column 0: a
    // viewport of 460 beside a header of 40 gives 500.
    const int client = viewport()->width() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
    const std::vector<int> widths = BaseColumnLayout(contents, client, HasRowHeaders());
    if (HasRowHeaders()) SetColWidth(0, widths[0]);
    for (int k = 1; k <= columns; ++k) SetColWidth(k, widths[static_cast<size_t>(k)]);
}

void CPGridBase::LayoutColumnsForNewSize() {
    // The flag makes LayoutColumns take the cached content widths; ScopedValue puts the former
    // value back at the end.
    const ScopedValue sizing(m_sizing, true);
    LayoutColumns();
}

int CPGridBase::MeasureAmountWidth(int column) {
    if (!m_initialised || column < 1 || column > GetColCount()) return 0;
    // The smaller of the two counts keeps every row within both the model and the grid's own data;
    // the extra row that GetKitRowCount adds is left out.
    const int rows = std::min(GetGridModel()->rowCount(), GetRowCount());
    int widest = 0;
    for (int r = 1; r <= rows; ++r) {
        if (!IsAmountCellType(GetCellType(r - 1, column - 1)) || isRowHidden(r - 1)) continue;
        CGridRange range;
        // A merged cell spreads over more than its own column or row, so its width says nothing
        // about what this column needs.
        if (GetCoveredCellsRowCol(r, column, range) && !range.IsSingleCell()) continue;
        const CGridCellLook look = GetCellLook(r, column);
        // A style without a value counts as empty. A column that holds no filled amount cell thus
        // ends at 0.
        if (look.style.value.value_or(CString()).IsEmpty()) continue;
        widest = std::max(widest, GetControlOf(look)->CalcSize(r, column, look, 0).width());
    }
    return widest;
}

const std::vector<int>& CPGridBase::AmountWidths() {
    const int columns = std::max(GetColCount(), 0);
    // Outside of sizing each call measures anew. The vector counts from 0 while the columns count
    // from 1, and the returned reference shows the new contents after a later measuring.
    if (!m_sizing || m_amountWidths.size() != static_cast<size_t>(columns)) {
        m_amountWidths.assign(static_cast<size_t>(columns), 0);
        for (int c = 1; c <= columns; ++c) m_amountWidths[static_cast<size_t>(c - 1)] = MeasureAmountWidth(c);
    }
    return m_amountWidths;
}

int CPGridBase::KnownAmountWidth(int column) {
    // Accepts the widths measured last, and so measures only when the number of columns has
    // changed. Columns outside 1 .. count, the row header among them, give 0.
    const ScopedValue known(m_sizing, true);
    const std::vector<int>& amounts = AmountWidths();
    return column >= 1 && column <= static_cast<int>(amounts.size()) ? amounts[static_cast<size_t>(column - 1)] : 0;
}

int CPGridBase::MeasureTitleWidth(int column) {
    if (!m_initialised || column < 1 || column > GetColCount() || horizontalHeader()->isHidden()) return 0;
    CGridRange range;
    // A title merged over several cells puts no demand on a single column.
    if (GetCoveredCellsRowCol(0, column, range) && !range.IsSingleCell()) return 0;
    const CGridCellLook look = GetCellLook(0, column);
    // Only a CPGridHeader can tell its least width; a title drawn by another control asks for
    // nothing.
    auto* header = dynamic_cast<CPGridHeader*>(GetControlOf(look));
    return header ? header->CalcLeastWidth(column, look) : 0;
}

const std::vector<int>& CPGridBase::TitleWidths() {
    const int columns = std::max(GetColCount(), 0);
    // Same caching as in AmountWidths: reused only while sizing and while the column count fits.
    if (!m_sizing || m_titleWidths.size() != static_cast<size_t>(columns)) {
        m_titleWidths.assign(static_cast<size_t>(columns), 0);
        for (int c = 1; c <= columns; ++c) m_titleWidths[static_cast<size_t>(c - 1)] = MeasureTitleWidth(c);
    }
    return m_titleWidths;
}

int CPGridBase::KnownTitleWidth(int column) {
    // Lets a tracked column ask for its title's width again and again without measuring each time.
    const ScopedValue known(m_sizing, true);
    const std::vector<int>& titles = TitleWidths();
    return column >= 1 && column <= static_cast<int>(titles.size()) ? titles[static_cast<size_t>(column - 1)] : 0;
}

bool CPGridBase::FitAmountColumns() {
    if (!m_initialised) return false;
    const std::vector<int> amounts = [this] {
        // Forces a fresh measuring even when the caller is sizing, since the amounts may just have
        // changed. The flag goes back when the lambda ends, and the result is a copy that the
        // layout below cannot alter.
        const ScopedValue measuring(m_sizing, false);
        return AmountWidths();
    }();
    const int columns = std::min(static_cast<int>(amounts.size()), GetGridModel()->columnCount());
    for (int c = 1; c <= columns; ++c) {
        const int width = GetColWidth(c);
        // One column that is too narrow is enough for a new layout of all of them: 60 wide with an
        // amount of 72 runs it. Columns of width 0 and hidden ones stay as they are.
        if (width > 0 && !isColumnHidden(c - 1) && width < amounts[static_cast<size_t>(c - 1)]) {
            // The contents changed: the base layout measures them again; the
            // amounts just measured are taken.
            m_contentWidths.clear();
            const ScopedValue measured(m_sizing, true);
            LayoutColumns();
            return true;
        }
    }
    return false;
}

int CPGridBase::ClampTrackWidth(int column, int width, int left, int rightEdge) {
    // The largest of the three wins, even over the limit the base class has set: a base result of
    // 50, an amount of 72 and a title of 64 give 72.
    return std::max({CGridView::ClampTrackWidth(column, width, left, rightEdge), KnownAmountWidth(column),
                     KnownTitleWidth(column)});
}

void CPGridBase::FitRowHeights() {
    // Nothing is measured while refreshing is blocked, without a cell block or before the controls
    // exist.
    if (GetBlockRefresh() != 0 || !HasCellBlock() || !m_initialised) return;
    const CGridUpdateLock lock(*this);
    const int first = GetBlockFirstColumn();
    const int last = GetBlockColumnCount();
    const int rows = GetKitRowCount();
    if (!horizontalHeader()->isHidden()) {
        // Row 0 is the column header. Only the columns of the current block are measured, and a
        // result of 0 leaves the height as it was.
        const int height = MeasureRowHeight(0, first, last);
        if (height > 0) horizontalHeader()->setFixedHeight(height);
    }
    for (int r = 1; r <= rows; ++r) {
        const int height = MeasureRowHeight(r, first, last);
        // Setting only heights that differ spares the view the work of resizing rows to the size
        // they have.
        if (height > 0 && rowHeight(r - 1) != height) setRowHeight(r - 1, height);
    }
}

void CPGridBase::OnSize() {
    // Columns first, so that the rows are measured against the new widths.
    LayoutColumns();
    FitRowHeights();
}

void CPGridBase::resizeEvent(QResizeEvent* event) {
    CGridView::resizeEvent(event);
    // ApplySettings causes resizes of its own while it changes scroll bars and headers, and lays
    // out once at its end; these are passed over here.
    if (!m_initialised || m_applying) return;
    // A new window size changes no cell, so the measured widths are used again.
    const ScopedValue sizing(m_sizing, true);
    OnSize();
}

// The stored value may need another height, and so may other rows computed from it; all rows are
// fitted, whichever cell was stored.
void CPGridBase::AfterCellStored(int, int) { FitRowHeights(); }

void CPGridBase::OnCtrlWindowDestroyed() {
    // The grid's own hook runs before the base class deals with the end of the window.
    OnDestroyWindow();
    CPCtrl::OnCtrlWindowDestroyed();
}

// ---------------------------------------------------------------------------
// The grid's own side

int CPGridBase::GetKitRowCount() { return GetRowCount() + (HasExtraRow() ? 1 : 0); }

int CPGridBase::GetColCount() { return GetColumnCount(); }

bool CPGridBase::GetStyleRowCol(int row, int column, int modifyType, CGridCellLook& look) {
    // The current cell goes into the composition, so a cell's look can depend on whether it is the
    // current one. Without a current cell the lookup's result is not checked.
    CGridCurrentCell current;
    GetCurrentCellRowCol(current.row, current.column);
    return ComposeCellStyle(*this, row, column, modifyType, current, look.style, look.properties);
}

bool CPGridBase::StoreStyleRowCol(int row, int column, const CString& value) {
    // Header cells are refused. For all others the result is true even when SetCellText reports no
    // change; only a change is announced. Grid cell (3, 2) is data cell (2, 1).
    if (row < 1 || column < 1) return false;
    QPointer<CPGridBase> self(this);
    if (SetCellText(row - 1, column - 1, value)) {
        // The owner hears of the change first and of the commit second, and may compute other
        // cells in between. Either handler can destroy the grid, hence the check of self before
        // each further step.
        SendToOwner(PM_CHANGED, EN_CHANGE);
        if (self) SendToOwner(PM_COMMITTED, EN_CHANGE);
        if (self) AfterCellStored(row, column);
        // The stored value, and what was computed from it, may be wider.
        if (self) (void)FitAmountColumns();
    }
    return true;
}

void CPGridBase::ActivateCurrentCellByKey() {
    int row = 0;
    int column = 0;
    // An editor that is already open is left alone, so what was typed into it stays.
    if (GetCurrentCellRowCol(row, column) && !IsActiveCurrentCell()) {
        ActivateCurrentCell();
        RedrawRowCol(row, column);
    }
}

bool CPGridBase::ProcessKeys(QWidget* source, QKeyEvent* event) {
    // The edit keys come first; the view sees only what they leave unhandled.
    return ProcessEditKeys(source, event) || CGridView::ProcessKeys(source, event);
}

bool CPGridBase::ProcessEditKeys(QWidget* source, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const bool editing = IsActiveCurrentCell();
    // The choice depends on whether the key came from another widget than the grid, such as a cell
    // editor, and on whether an edit is open. kNone hands the key on, while kKeep swallows it
    // without any effect.
    switch (GridEditKeyAction(event->key(), event->modifiers(), source != this, editing)) {
    case GridEditAction::kNone: return false;
    case GridEditAction::kKeep: return true;
    case GridEditAction::kUndo: Undo(); return true;
    case GridEditAction::kMoveOn: MoveCurrentCell(kMoveRight); return true;
    case GridEditAction::kOpenEditor: ActivateCurrentCellByKey(); return true;
    case GridEditAction::kEndEdit: EndEditByKey(); return true;
    case GridEditAction::kDialogCancel:
        // Queued, because cancelling can close the dialog and the grid with it while this key
        // event is still being handled. The call is dropped if the owner is destroyed before it
        // runs.
        if (m_owner) QMetaObject::invokeMethod(
            m_owner,
            [owner = m_owner] {
                if (auto* dialog = dynamic_cast<CPDialog*>(owner.data()))
                    dialog->OnCommand(IDCANCEL, BN_CLICKED, dialog->GetDlgItem(IDCANCEL));
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}

void CPGridBase::EndEditByKey() {
    // The edit ends and nothing more, however the editor opened (typed
    // into, opened by Return moving on, by a click, a double click, F2 or
    // F4, or a list pick): the cell's stored value back, the focus on the
    // grid, the dialog left as it is. An editor that opened by itself is an
    // edit too: the dialog's question after it would throw the work of the
    // whole dialog away.
    // A pick on the line where a new row is typed stored a new row: taking
    // the edit back takes that row back too.
    auto* combo = dynamic_cast<CGridComboEditor*>(GetActiveEditor());
    // Read before anything is reloaded, because the editor that holds these values goes away
    // below. An editor other than a combo gives no value, and then no stored pick is taken back.
    const std::optional<CString> beforePicks = combo ? combo->ValueBeforePicks() : std::nullopt;
    // With 3 rows before the picks and 4 now, the pick has added a row.
    const bool appended = beforePicks && GetRowCount() > combo->RowsBeforePicks();
    int row = 0;
    int column = 0;
    const bool current = GetCurrentCellRowCol(row, column);
    QPointer<CPGridBase> self(this);
    // Throws away what is in the editor and has not been stored.
    ReloadCurrentCell();
    bool rowTakenBack = false;
    if (appended && current) {
        // The editor closes before its row is removed.
        DeactivateCurrentCell();
        if (!self) return;
        rowTakenBack = RemoveAppendedRow(row - 1);
        if (!self) return;
        // The dialog computes and posts again without the row.
        if (rowTakenBack) SendToOwner(PM_CHANGED, EN_CHANGE);
        if (rowTakenBack && self) SendToOwner(PM_COMMITTED, EN_CHANGE);
    }
    // A pick in a row that remains was stored already, so the former value is stored over it, with
    // the usual question and messages to the owner.
    if (!rowTakenBack && beforePicks && self) SetCurrentCellValue(*beforePicks);
    if (!self) return;
    DeactivateCurrentCell();
    FocusHandOver handOver(*this);
    setFocus(Qt::OtherFocusReason);
}

bool CPGridBase::MoveCurrentCell(int direction, int count) {
    GridCell current;
    // Moves over several cells, or without a current cell, are left to the view; only a single
    // move goes through BaseGridMove.
    if (count != 1 || !GetCurrentCellRowCol(current.row, current.column)) return CGridView::MoveCurrentCell(direction, count);
    CGridKitMoveContext context(*this);
    return ApplyMove(BaseGridMove(context, current, direction), direction, count,
                     [this](const GridCell& cell) { return SetCurrentCell(cell.row, cell.column); });
}

bool CPGridBase::ApplyMove(const GridMoveResult& result, int direction, int count,
                           const std::function<bool(const GridCell&)>& select) {
    // The caller's select function decides how a cell becomes current, so grids with other rules
    // of movement can share the rest.
    switch (result.kind) {
    case GridMoveResult::kSelect: return select(result.cell);
    // The qualified call reaches the view's own move; an unqualified one would come back into the
    // override that led here.
    case GridMoveResult::kKitMove: return CGridView::MoveCurrentCell(direction, count);
    case GridMoveResult::kLeavePrevious:
    case GridMoveResult::kLeaveNext:
        // Leaving counts as handled, even where there is no dialog to pass the focus on.
        LeaveGrid(result.cell.row, result.cell.column, result.kind == GridMoveResult::kLeavePrevious);
        return true;
    case GridMoveResult::kNone: break;
    }
    return false;
}

void CPGridBase::LeaveGrid(int row, int column, bool previous) {
    QPointer<CPGridBase> self(this);
    if (IsActiveCurrentCell()) {
        // The open edit is stored before the current cell moves. Storing notifies the owner, who
        // may destroy the grid.
        StoreCurrentCell();
        if (!self) return;
        DeactivateCurrentCell();
    }
    // The target cell becomes current without opening its editor, since the focus is about to go.
    // A row or column of 0 leaves the current cell where it is.
    if (row >= 1 && column >= 1) SetCurrentCell(row, column, kSelectDefault | kSelectNoActivate);
    if (!self) return;
    auto* dialog = dynamic_cast<CPDialog*>(m_owner.data());
    if (!dialog) return;
    {
        FocusHandOver handOver(*this);
        // The focus goes to the grid itself first, so that MoveFocus starts from the grid and not
        // from a cell editor within it.
        setFocus(Qt::OtherFocusReason);
    }
    dialog->MoveFocus(previous);
}

// Reports a change while editing; PM_COMMITTED follows only once a value is stored.
void CPGridBase::OnModifyCell(int, int) { SendToOwner(PM_CHANGED, EN_CHANGE); }

void CPGridBase::OnRButtonClickedRowCol(int row, int column, const QPoint& point) {
    ShowContextMenu(row - 1, column - 1, point.x(), point.y());
}

bool CPGridBase::OnLButtonDblClkRowCol(int row, int column, const QPoint& point) {
    const bool activated = CGridView::OnLButtonDblClkRowCol(row, column, point);
    // Posted and not sent, after the view has dealt with the click.
    PostToOwner(PM_GRIDDBLCLK);
    return activated;
}

bool CPGridBase::OnHeaderDoubleClick(Qt::Orientation orientation, int index, QMouseEvent*) {
    // Double clicks on row headers are not handled here.
    if (orientation != Qt::Horizontal) return false;
    OnColumnHeaderDoubleClick(index - 1);
    return true;
}

// A key that would type into a cell whose editor cannot open: the search
// may take a character; anything that changes the cell asks first, so a
// read-only cell refuses it.
bool CPGridBase::OnTypeInCell(QKeyEvent* event, int row, int column) {
    if (CanActivateCell(row, column)) return ActivateCurrentCell(event);
    // Shift and the keypad still count as plain typing, so a capital letter or a keypad digit
    // passes; Ctrl or Alt leaves the key to others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier) return false;
    const CString typed = event->text().isEmpty() ? CString() : FromQString(event->text().left(1));
    // Unsigned, so that characters above 127 are not taken for negative numbers and pass the test
    // for 32 below. A key without text gives 0 and never reaches the search.
    const auto ch = static_cast<unsigned char>(typed.IsEmpty() ? 0 : typed[0]);
    if (ch >= 32 && OnSearchKey(row, column, CellRectInParent(row, column), ch)) return true;
    QPointer<CPGridBase> self(this);
    // The refusal is reported only if the grid has survived the question. The key counts as
    // handled either way.
    if (!QueryChange(this) && self) ChangeRefused(this);
    return true;
}

// ---------------------------------------------------------------------------
// Context menu

bool CPGridBase::ShowContextMenu(int r, int c, int x, int y) {
    QPointer<CPGridBase> self(this);
    CRButtonMenu* menu = GetRButtonMenu(this, x, y);
    if (!menu) return false;
    // An open plain edit cell shows its own text menu; the grid's items are added only when this
    // does not apply. The point is mapped from the grid to the editor.
    if (QWidget* editor = GetActiveEditor(); editor && GetActiveControl() && GetActiveControl()->GetId() == kGridEdit) {
        if (CGridEditorCore* core = GridEditorCore(editor)) {
            const QPoint at = editor->mapFromGlobal(mapToGlobal(QPoint(x, y)));
            core->HandleContextMenu(at);
            return true;
        }
    }
    AddMenuItems(r, c);
    if (!self) return true;
    NotifyContextMenuParents(this);
    // The parents have had their chance to add items by now; a menu that is still empty is not
    // shown.
    if (self && menu->HasItems()) menu->Track();
    return true;
}

void CPGridBase::OnContextMenuMessage(int row, int column) {
    int r = 0;
    int c = 0;
    // The current cell goes before the one in the message; the message's numbers already count
    // from 0 and are passed on as they are.
    if (GetCurrentCellRowCol(r, c)) {
        AddMenuItems(r - 1, c - 1);
    } else {
        AddMenuItems(row, column);
    }
}

// ---------------------------------------------------------------------------
// The protocol

int CPGridBase::SendToOwner(PCtrlMessage message, int code) {
    // Without an owner the answer is 0, so a question has to deal with that case itself, as
    // PM_QUERYCHANGE does in OnCtrlNotify.
    if (!m_owner) return 0;
    return DeliverCtrlNotify(m_owner, message, PCtrlNotify{m_controlId, code, this});
}

void CPGridBase::PostToOwner(PCtrlMessage message, int code) {
    if (m_owner) PostCtrlNotify(m_owner, message, PCtrlNotify{m_controlId, code, this});
}

int CPGridBase::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    switch (message) {
    case PM_QUERYCHANGE:
        // The owner sees the grid's id and the grid as sender, whichever cell control asked.
        // Without an owner the change is allowed.
        return m_owner ? DeliverCtrlNotify(m_owner, PM_QUERYCHANGE, PCtrlNotify{m_controlId, notify.code, this}) : 1;
    case PM_CHANGEREFUSED:
    case PM_CHANGED:
        return SendToOwner(message, notify.code);
    case PM_ISREADONLY: {
        int row = 0;
        int column = 0;
        // Without a current cell the answer is 0, not read-only.
        return GetCurrentCellRowCol(row, column) && IsCellReadOnly(row - 1, column - 1) ? 1 : 0;
    }
    case PM_CONTEXTMENU:
        // In this message id and code carry the row and the column.
        OnContextMenuMessage(notify.id, notify.code);
        return 0;
    default: return 0;
    }
}

// Takes the same way as a question from a cell control, so both get the same answer.
int CPGridBase::QueryChange(QWidget* control) { return OnCtrlNotify(PM_QUERYCHANGE, PCtrlNotify{m_controlId, 0, control}); }

void CPGridBase::ChangeRefused(QWidget* control) {
    OnCtrlNotify(PM_CHANGEREFUSED, PCtrlNotify{m_controlId, 0, control});
}

void CPGridBase::SendCellChanged() { SendToOwner(PM_CHANGED, EN_CHANGE); }

void CPGridBase::Undo() {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return;
    // Takes back only what the editor has not stored yet; a value already stored stays.
    if (IsCurrentCellModified()) ReloadCurrentCell();
    RedrawRowCol(row, column);
}

CString CPGridBase::OnGetText() {
    int row = 0;
    int column = 0;
    // The grid's text as a control is that of its current cell, and empty when there is none.
    if (!GetCurrentCellRowCol(row, column)) return CString();
    return GetCellText(row - 1, column - 1);
}

bool CPGridBase::OnSetText(const CString& text) {
    int row = 0;
    int column = 0;
    if (m_subclassing || !GetCurrentCellRowCol(row, column)) return false;
    if (!QueryChange(this)) return false;
    // Written directly and not through StoreStyleRowCol, so this method itself sends neither
    // PM_CHANGED nor PM_COMMITTED.
    SetCellText(row - 1, column - 1, text);
    // An open editor still shows the old text and is filled again from the cell's new look.
    if (IsActiveCurrentCell()) GetActiveControl()->InitEditor(GetActiveEditor(), row, column, GetCellLook(row, column));
    RedrawRowCol(row, column);
    return true;
}

bool CPGridBase::SetCurrentCellValue(const CString& value) {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return false;
    QPointer<CPGridBase> self(this);
    // A refused change is reported to the owner and leaves both the cell and the open edit
    // untouched.
    if (!QueryChange(this)) {
        if (self) ChangeRefused(this);
        return false;
    }
    if (!self) return false;
    // An edit left in the editor gives way to the value.
    if (IsActiveCurrentCell()) (void)ReloadCurrentCell();
    (void)StoreStyleRowCol(row, column, value);
    // The value was handed over before the grid went, so the result is still true.
    if (!self) return true;
    // The position is read again, because a handler may have moved the current cell during the
    // store; the editor has to be filled for the cell it now stands in.
    if (IsActiveCurrentCell() && GetCurrentCellRowCol(row, column))
        GetActiveControl()->InitEditor(GetActiveEditor(), row, column, GetCellLook(row, column));
    RedrawRowCol(row, column);
    return true;
}

void CPGridBase::GoToCheckCell(int gridRow, int gridColumn) {
    if (auto* dialog = dynamic_cast<CPDialog*>(m_owner.data())) {
        // The focus goes to the grid first and the cell is set after it, in a dialog through the
        // dialog's own way of going to a control.
        dialog->GotoCtrl(this);
    } else {
        setFocus(Qt::OtherFocusReason);
    }
    SetCurrentCell(gridRow, gridColumn);
}

QRect CPGridBase::CellRectInParent(int row, int column) const {
    const QRect rect = CalcRectFromRowCol(row, column);
    QWidget* parent = parentWidget();
    // An empty rectangle, or one of a grid without a parent, comes back unmapped in the viewport's
    // coordinates.
    if (rect.isEmpty() || !parent) return rect;
    return QRect(viewport()->mapTo(parent, rect.topLeft()), rect.size());
}
