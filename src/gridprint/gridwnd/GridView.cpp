/*
 * Runs a table view as a grid with cell controls, covered ranges and frozen rows and columns.
 * Input comes in through ProcessKeys and HandleMouse and ends in SetCurrentCell, which stores and
 * closes the open editor before it moves and may open the next one. The editor's state lies in d
 * and is filled by RegisterEditor while ActivateCurrentCell opens it. Frozen parts are further
 * views laid over the grid; UpdateFrozenViews copies sizes and spans to them and must run after
 * either changes. Grid numbers start at 1, the model's at 0, so cell (1, 1) is index (0, 0).
 */
#include "gridprint/gridwnd/GridView.h"

#include <algorithm>
#include <limits>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "gridprint/gridwnd/GridMoves.h"
#include "gridprint/gridwnd/GridView_p.h"
#include "platform/ScopedValue.h"
#include "uiframework/text/QtText.h"

namespace {

// Paints the corner where the header row meets the header column (the
// table's corner button) as grid cell (0, 0).
class CCornerPainter : public QObject {
public:
    // The corner is the filter's parent, so the filter is deleted with it and needs no other
    // owner.
    CCornerPainter(CGridView* grid, QWidget* corner) : QObject(corner), m_grid(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // False lets the button go on with its other events; the true at the end keeps it from
        // painting over what was drawn here.
        if (event->type() != QEvent::Paint) return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        const CGridCellLook look = m_grid->GetGridModel()->Look(0, 0);
        CGridDrawState state;
        state.header = true;
        m_grid->GetControlOf(look)->Draw(painter, corner->rect(), 0, 0, look, state);
        return true;
    }

private:
    CGridView* m_grid;
};

// The column headers as high as their titles need at the columns' widths
// (a title too wide wraps onto more lines), at least a row's standard
// height; none when hidden. True when the height changed.
bool FitColumnHeaderHeight(CGridView& grid) {
    // The height is at least a standard row's, and MeasureRowHeight cuts the huge last column down
    // to the real count. Hidden headers get 0 without measuring.
    QHeaderView* header = grid.horizontalHeader();
    const int height = header->isHidden() ? 0
                                          : std::max(grid.GetDefaultRowHeight(),
                                                     grid.MeasureRowHeight(0, 1, std::numeric_limits<int>::max()));
    // setFixedHeight sets both limits, so both are compared. The false answer spares the caller an
    // UpdateFrozenViews for each small step of a column being dragged when no title wraps
    // differently.
    if (header->minimumHeight() == height && header->maximumHeight() == height) return false;
    header->setFixedHeight(height);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// CGridTableView

CGridTableView::CGridTableView(QWidget* parent) : QTableView(parent) {}

// AllEditTriggers makes Qt open the editor although the constructor sets NoEditTriggers; Qt still
// asks whether the index is enabled and editable. This and the two methods below let the grid work
// the editor of another view, such as a frozen one.
bool CGridTableView::OpenEditor(const QModelIndex& index) { return edit(index, AllEditTriggers, nullptr); }

void CGridTableView::CommitEditor(QWidget* editor) { commitData(editor); }

// NoHint keeps Qt from going on to edit a neighbouring cell.
void CGridTableView::CloseEditor(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::NoHint); }

// The grid decides about its editors; a change of the current cell only
// redraws the two cells.
void CGridTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (previous.isValid()) update(previous);
    if (current.isValid()) update(current);
}

// ---------------------------------------------------------------------------
// Construction

CGridView::CGridView(QWidget* parent) : CGridTableView(parent), d(std::make_unique<CGridViewPrivate>()) {
    qRegisterMetaType<CGridCellLook>();
    // Set before the default section size is asked for below, because GetDefaultRowHeight measures
    // this font.
    d->standardFont = font();
    // The last resort of GetControlOf, which therefore finds a control before any is registered.
    d->plainControl = std::make_unique<CGridControl>(this, 0);
    d->model = new CGridModel(this);
    setModel(d->model);
    d->delegate = new CGridDelegate(this);
    setItemDelegate(d->delegate);
    d->columnHeader = new CGridHeaderView(Qt::Horizontal, this, this);
    d->rowHeader = new CGridHeaderView(Qt::Vertical, this, this);
    setHorizontalHeader(d->columnHeader);
    setVerticalHeader(d->rowHeader);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(true);
    setShowGrid(false);
    setWordWrap(true);
    setCornerButtonEnabled(false);
    setAutoScroll(false);
    setHorizontalScrollMode(ScrollPerPixel);
    // The vertical scroll bar counts rows and the horizontal one pixels; scrollTo relies on both
    // units.
    setVerticalScrollMode(ScrollPerItem);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    verticalHeader()->setDefaultSectionSize(GetDefaultRowHeight());
    // The corner button is a direct child of the table. Buttons inside cells belong to a viewport
    // and are not found by this search.
    for (QAbstractButton* corner : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new CCornerPainter(this, corner));
    // A column's new width may wrap its title onto more lines or fewer.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (FitColumnHeaderHeight(*this)) UpdateFrozenViews();
    });
    // actionTriggered is sent for the user's actions and for triggerAction, which the wheel uses,
    // but not for setValue. It comes before the bar's value changes, so OnScrolled still sees the
    // old value.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { OnScrolled(); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { OnScrolled(); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { OnApplicationFocusChanged(old, now); });
}

CGridView::~CGridView() {
    // Deleting the children below moves the focus; the grid, half destroyed
    // by then, must not follow it.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // The editor goes before the controls that made it.
    if (d->editor) delete d->editor.data();
    // Deleted while d still exists: children left to the base destructor would go only after d is
    // gone.
    for (QPointer<CGridFrozenView>& view : d->frozen) delete view.data();
}

// ---------------------------------------------------------------------------
// What the grid answers: defaults

int CGridView::GetDefaultRowHeight() { return QFontMetrics(d->standardFont).height() + 4; }

// The first range added wins where two overlap. The range argument stays untouched when the answer
// is false.
bool CGridView::GetCoveredCellsRowCol(int row, int column, CGridRange& range) {
    for (const CGridRange& r : d->ownCovered) {
        if (r.Contains(row, column)) {
            range = r;
            return true;
        }
    }
    return false;
}

// The default gives all cells the same flags, whatever the row and column.
int CGridView::GetActivationAt(int row, int column) { return d->activation; }

bool CGridView::CanActivateCell(int row, int column) {
    const CGridCellLook look = GetCellLook(row, column);
    // A cell that says nothing counts as writable and enabled. A control that creates no editor
    // also rules out activation.
    if (look.style.readOnly.value_or(false) || !look.style.enabled.value_or(true)) return false;
    const CGridControl* control = GetControlOf(look);
    return control && control->CreatesEditor();
}

bool CGridView::OnLButtonDblClkRowCol(int row, int column, const QPoint& point) {
    // The first press of a double click has already made the cell current, so a cell that is not
    // current here is one whose move was refused or undone.
    if ((GetActivationAt(row, column) & kActivateDoubleClick) && IsCurrentCell(row, column) && !IsActiveCurrentCell())
        return ActivateCurrentCell();
    return false;
}

bool CGridView::CanTrackColumn(int column) { return column >= 1; }

// A width of 3 comes back as 6, so a column being dragged keeps an edge that the mouse can find
// again.
int CGridView::ClampTrackWidth(int column, int width, int left, int rightEdge) { return std::max(width, 6); }

void CGridView::OnTrackColumnEnd(int column, int oldWidth, int newWidth) { SetColWidth(column, newWidth); }

bool CGridView::OnTypeInCell(QKeyEvent* event, int row, int column) {
    if (!CanActivateCell(row, column)) return false;
    // The key goes along and is sent to the new editor, so the character that opened it is not
    // lost.
    return ActivateCurrentCell(event);
}

// ---------------------------------------------------------------------------
// Cell controls

void CGridView::RegisterControl(std::unique_ptr<CGridControl> control) {
    if (!control) return;
    const int id = control->GetId();
    // The id is read first because the move empties the pointer. A second control with the same id
    // replaces the first and destroys it.
    d->controls[id] = std::move(control);
}

void CGridView::RemoveControls() {
    // The editor's control is held as a plain pointer into the map, so the editor has to go before
    // the map is cleared.
    if (d->editor) DeactivateCurrentCell();
    d->controls.clear();
}

CGridControl* CGridView::GetRegisteredControl(int id) const {
    const auto it = d->controls.find(id);
    return it == d->controls.end() ? nullptr : it->second.get();
}

// Tries the look's control, then control 608, then the plain one, so the result is not null and
// callers use it without a test. A look without a control id asks for 608 at once.
CGridControl* CGridView::GetControlOf(const CGridCellLook& look) const {
    if (CGridControl* control = GetRegisteredControl(look.style.controlId.value_or(608))) return control;
    if (CGridControl* control = GetRegisteredControl(608)) return control;
    return d->plainControl.get();
}

CGridCellLook CGridView::GetCellLook(int row, int column) { return d->model->Look(row, column); }

CGridModel* CGridView::GetGridModel() const { return d->model; }

// ---------------------------------------------------------------------------
// The current cell

bool CGridView::GetCurrentCellRowCol(int& row, int& column) const {
    // The arguments are written only when there is a current cell; otherwise they keep what the
    // caller put in.
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return false;
    row = index.row() + 1;
    column = index.column() + 1;
    return true;
}

bool CGridView::IsCurrentCell(int row, int column) const {
    int r = 0;
    int c = 0;
    return GetCurrentCellRowCol(r, c) && r == row && c == column;
}

// isHidden tells of an editor hidden on its own account, so an editor stays active while the whole
// grid is out of sight.
bool CGridView::IsActiveCurrentCell() const { return d->editor && !d->editor->isHidden(); }

QWidget* CGridView::GetActiveEditor() const { return IsActiveCurrentCell() ? d->editor.data() : nullptr; }

CGridControl* CGridView::GetActiveControl() const { return IsActiveCurrentCell() ? d->editorControl : nullptr; }

bool CGridView::IsSettingCurrentCell() const { return d->settingCurrent; }

bool CGridView::IsFocusHandOver() const { return d->focusHandOver; }

bool CGridView::IsFocusInGridWindow() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

// The old value is kept and put back, so one hand-over inside another does not end the outer one
// early.
CGridView::FocusHandOver::FocusHandOver(CGridView& grid) : m_grid(grid), m_old(grid.d->focusHandOver) {
    grid.d->focusHandOver = true;
}

CGridView::FocusHandOver::~FocusHandOver() { m_grid.d->focusHandOver = m_old; }

// With 2 frozen rows and 1 frozen column, cell (2, 5) belongs to the rows part, (3, 1) to the
// columns part, (1, 1) to the corner and (3, 2) to the grid itself. If the part has no view at the
// moment, the grid takes the editor.
CGridTableView* CGridView::EditorHostFor(int row, int column) {
    const bool inRows = row <= d->frozenRows;
    const bool inColumns = column <= d->frozenColumns;
    CGridFrozenView* host = nullptr;
    if (inRows && inColumns) {
        host = d->frozen[CGridFrozenView::kCorner];
    } else if (inRows) {
        host = d->frozen[CGridFrozenView::kRows];
    } else if (inColumns) {
        host = d->frozen[CGridFrozenView::kColumns];
    }
    return host ? static_cast<CGridTableView*>(host) : this;
}

// ActivateCurrentCell counts on this having run by the time OpenEditor returns: it sets only the
// host itself and then tests IsActiveCurrentCell.
void CGridView::RegisterEditor(QWidget* editor, CGridControl* control, int row, int column) {
    d->editor = editor;
    d->editorControl = control;
    d->editorRow = row;
    d->editorColumn = column;
}

// True means an editor is open afterwards, also when it was open before; then nothing is opened
// and the key, if there is one, is just passed on.
bool CGridView::ActivateCurrentCell(QKeyEvent* openingKey) {
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return false;
    if (!IsActiveCurrentCell()) {
        if (!CanActivateCell(row, column)) return false;
        CGridTableView* host = EditorHostFor(row, column);
        d->editorHost = host;
        {
            // Opening may move the focus between grid and editor. While the flag is up
            // focusInEvent neither reports a new focus nor starts a second activation. The block
            // ends it before the focus is set below.
            FocusHandOver handOver(*this);
            if (!host->OpenEditor(d->model->index(row - 1, column - 1))) return false;
        }
        if (!IsActiveCurrentCell()) return false;
        // Taken only from outside the grid; if the grid or one of its children already holds the
        // focus, it stays there.
        if (!IsFocusInGridWindow()) d->editor->setFocus(Qt::OtherFocusReason);
    }
    if (openingKey) {
        // A copy is sent because the original is still being handled, and its accepted flag should
        // not change with what the editor does. The method answers true either way.
        QKeyEvent copy(openingKey->type(), openingKey->key(), openingKey->modifiers(), openingKey->text(),
                       openingKey->isAutoRepeat(), static_cast<ushort>(openingKey->count()));
        QApplication::sendEvent(d->editor.data(), &copy);
    }
    return true;
}

bool CGridView::IsCurrentCellModified() const {
    return IsActiveCurrentCell() && d->editorControl && d->editorControl->IsEditorModified(d->editor);
}

// False means there was nothing to store, not that storing failed. The editor stays open; closing
// it is left to DeactivateCurrentCell.
bool CGridView::StoreCurrentCell() {
    if (!IsCurrentCellModified()) return false;
    // Committing runs code that may close or replace the editor or change the table, so the
    // pointers are guarded and the cell's numbers copied beforehand.
    QPointer<QWidget> editor = d->editor;
    QPointer<CGridTableView> host = d->editorHost;
    const int row = d->editorRow;
    const int column = d->editorColumn;
    if (host) host->CommitEditor(editor);
    // The editor shows what the cell holds now.
    if (editor && editor == d->editor && d->editorControl && row <= d->model->rowCount() &&
        column <= d->model->columnCount())
        d->editorControl->InitEditor(editor, row, column, GetCellLook(row, column));
    return true;
}

// Stores nothing itself: a caller that wants to keep the user's input calls StoreCurrentCell
// first, as SetCurrentCell and OnApplicationFocusChanged do.
void CGridView::DeactivateCurrentCell() {
    if (!d->editor) return;
    QPointer<QWidget> editor = d->editor;
    QPointer<CGridTableView> host = d->editorHost;
    const bool hadFocus = editor->hasFocus();
    {
        FocusHandOver handOver(*this);
        // The grid takes the focus before the editor disappears. Otherwise Qt would pass it on to
        // some other control, and that would look like the user leaving the grid.
        if (hadFocus) setFocus(Qt::OtherFocusReason);
        if (host) host->CloseEditor(editor);
    }
    // Reached when the host is gone or did not close the editor. deleteLater is used because the
    // editor may still be in the middle of handling an event.
    if (editor && !editor->isHidden()) {
        editor->hide();
        editor->deleteLater();
    }
    // From here IsActiveCurrentCell is false. The editor's row and column are kept, and the redraw
    // below needs them.
    d->editor = nullptr;
    d->editorControl = nullptr;
    RedrawRowCol(d->editorRow, d->editorColumn);
}

bool CGridView::ReloadCurrentCell() {
    if (!IsActiveCurrentCell() || !d->editorControl) return false;
    // Asked before InitEditor writes over the input. The answer tells the caller that unsaved
    // input was dropped.
    const bool modified = d->editorControl->IsEditorModified(d->editor);
    d->editorControl->InitEditor(d->editor, d->editorRow, d->editorColumn, GetCellLook(d->editorRow, d->editorColumn));
    return modified;
}

// Moves the current cell in a fixed order: store, close, set the index, scroll, open the new
// editor, redraw. Header cells and cells past the end are refused. Setting the cell that is
// already current stores its input but leaves its editor open.
bool CGridView::SetCurrentCell(int row, int column, unsigned flags) {
    if (row < 1 || column < 1 || row > d->model->rowCount() || column > d->model->columnCount()) return false;
    // While this is set focusInEvent opens no editor; the choice is made further down, once the
    // new cell is current.
    const ScopedValue guard(d->settingCurrent, true);
    int oldRow = 0;
    int oldColumn = 0;
    const bool hadCurrent = GetCurrentCellRowCol(oldRow, oldColumn);
    const bool same = hadCurrent && oldRow == row && oldColumn == column;
    if (IsActiveCurrentCell()) {
        // Comes before the closing, which would drop the input.
        StoreCurrentCell();
        if (!same) DeactivateCurrentCell();
    }
    // Storing may have changed the table.
    if (row > d->model->rowCount() || column > d->model->columnCount()) return false;
    if (!same) selectionModel()->setCurrentIndex(d->model->index(row - 1, column - 1), QItemSelectionModel::NoUpdate);
    if (flags & kSelectScroll) ScrollCellInView(row, column);
    // The focus test keeps a move made by the program from opening an editor, and so drawing the
    // focus to the grid, while the user works elsewhere.
    if (!(flags & kSelectNoActivate) && !IsActiveCurrentCell() && IsFocusInGridWindow() &&
        (GetActivationAt(row, column) & kActivateWhenCurrent) && CanActivateCell(row, column))
        ActivateCurrentCell();
    if (hadCurrent) RedrawRowCol(oldRow, oldColumn);
    RedrawRowCol(row, column);
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    return true;
}

// ---------------------------------------------------------------------------
// Moves

CGridKitMoveContext::CGridKitMoveContext(CGridView& grid) : m_grid(grid) {}

// The count is also the last grid number, because data rows start at 1; the same holds for
// columns.
int CGridKitMoveContext::GetLastRow() { return m_grid.GetGridModel()->rowCount(); }

int CGridKitMoveContext::GetLastColumn() { return m_grid.GetGridModel()->columnCount(); }

bool CGridKitMoveContext::CanBeCurrent(int row, int column) {
    // Checked first, as the header row and column and the places beyond the table have no section
    // or look to ask about.
    if (row < 1 || column < 1 || row > GetLastRow() || column > GetLastColumn()) return false;
    if (m_grid.isRowHidden(row - 1) || m_grid.isColumnHidden(column - 1)) return false;
    return m_grid.GetCellLook(row, column).style.enabled.value_or(true);
}

CGridRange CGridKitMoveContext::GetCoveredRange(int row, int column) {
    CGridRange range;
    // A range that does not contain the cell asked for is ignored, so a wrong answer cannot send a
    // step off to another place.
    if (m_grid.GetCoveredCellsRowCol(row, column, range) && range.Contains(row, column)) return range;
    return CGridRange::Cell(row, column);
}

int CGridKitMoveContext::GetFrozenRowCount() { return m_grid.GetFrozenRowCount(); }

bool CGridView::MoveCurrentCell(int direction, int count) { return KitMoveCurrentCell(direction, count); }

// Walks with FindGridStep on plain numbers and calls SetCurrentCell once at the end, so the cells
// passed on the way are neither scrolled to nor activated. False means the current cell did not
// change.
bool CGridView::KitMoveCurrentCell(int direction, int count) {
    CGridKitMoveContext context(*this);
    GridCell current;
    if (!GetCurrentCellRowCol(current.row, current.column)) {
        GridCell first;
        // Without a current cell any direction leads to the first cell that can be current,
        // starting from the top left.
        return FindGridStep(context, {1, 1}, kMoveTopLeft, first) && SetCurrentCell(first.row, first.column);
    }
    GridCell target = current;
    if (direction == kMovePageUp || direction == kMovePageDown) {
        // One row less than fits, so a row stays in sight as a guide: 400 pixels at a row height
        // of 20 give 400 / 20 - 1 = 19 rows. The inner max guards the division, the outer one
        // makes a very low grid still move by a row.
        const int page = std::max(1, viewport()->height() / std::max(1, GetDefaultRowHeight()) - 1);
        count *= page;
        direction = direction == kMovePageUp ? kMoveUp : kMoveDown;
    }
    if (direction >= kMoveUp && direction <= kMoveRight) {
        // Zero or a negative count means one step. Reaching the edge ends the walk but keeps the
        // steps made: five steps down from the third-last row end on the last.
        for (int k = 0; k < std::max(count, 1); ++k) {
            GridCell next;
            if (!FindGridStep(context, target, direction, next)) break;
            target = next;
        }
    } else if (!FindGridStep(context, current, direction, target)) {
        return false;
    }
    if (target == current) return false;
    return SetCurrentCell(target.row, target.column);
}

// ---------------------------------------------------------------------------
// Keys

bool CGridView::ProcessKeys(QWidget* source, QKeyEvent* event) { return KitProcessKeys(source, event); }

// True means the key is used up. A move key counts as used even if nothing moved, so Tab in the
// last cell does not leave the grid by itself. Keys that are not moves go to the cell's control
// and then to typing.
bool CGridView::KitProcessKeys(QWidget* source, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Keys of the number pad carry this modifier; without removing it, the pad's Enter would fail
    // the test for no modifiers below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Combinations with Ctrl or Alt are left to others, such as the shortcuts of the window.
        if (ctrl || alt) return false;
        MoveCurrentCell(event->key() == Qt::Key_Up     ? kMoveUp
                        : event->key() == Qt::Key_Down ? kMoveDown
                        : event->key() == Qt::Key_Left ? kMoveLeft
                                                       : kMoveRight);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (ctrl || alt) return false;
        // Going back with Tab may arrive as Backtab or as Tab with Shift, and both mean left.
        MoveCurrentCell(event->key() == Qt::Key_Backtab || shift ? kMoveLeft : kMoveRight);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods != Qt::NoModifier) return false;
        MoveCurrentCell(kMoveRight);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (alt) return false;
        MoveCurrentCell(event->key() == Qt::Key_Home ? (ctrl ? kMoveTopLeft : kMoveRowStart)
                                                     : (ctrl ? kMoveLastCell : kMoveRowEnd));
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (ctrl || alt) return false;
        MoveCurrentCell(event->key() == Qt::Key_PageUp ? kMovePageUp : kMovePageDown);
        return true;
    default: break;
    }
    // From here on the key is input. An editor keeps its own input, while the move keys above work
    // from inside it too.
    if (source != this) return false;
    int row = 0;
    int column = 0;
    if (!GetCurrentCellRowCol(row, column)) return false;
    if (GetControlOf(GetCellLook(row, column))->OnKeyEvent(event, row, column)) return true;
    // Printable text without Ctrl or Alt opens the editor. Backspace and Delete are named because
    // their text is empty or not printable.
    const bool types = (!ctrl && !alt && !event->text().isEmpty() && event->text()[0].isPrint()) ||
                       event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    return types && OnTypeInCell(event, row, column);
}

void CGridView::keyPressEvent(QKeyEvent* event) {
    if (ProcessKeys(this, event)) {
        event->accept();
    } else {
        // Ignoring hands the key on to the parent widget.
        event->ignore();
    }
}

// Qt asks here for Tab before it sends a key press, and a child such as the editor passes the
// question up to its parent. The step is therefore turned back into a key and given to ProcessKeys
// with the widget that has the focus as its source.
bool CGridView::focusNextPrevChild(bool next) {
    if (isVisible() && isEnabled()) {
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        QWidget* source = focus && focus == d->editor ? focus : this;
        if (ProcessKeys(source, &tab)) return true;
    }
    // Goes past QTableView's version, which would make a key of the Tab again because tab key
    // navigation is switched on. This one really moves to the next control.
    return QWidget::focusNextPrevChild(next);
}

// ---------------------------------------------------------------------------
// Mouse

void CGridView::mousePressEvent(QMouseEvent* event) { HandleMouse(event, this); }

void CGridView::mouseReleaseEvent(QMouseEvent* event) { HandleMouse(event, this); }

void CGridView::mouseDoubleClickEvent(QMouseEvent* event) { HandleMouse(event, this); }

void CGridView::mouseMoveEvent(QMouseEvent* event) { HandleMouse(event, this); }

// Serves the grid's own mouse events and can take those of another view, whose coordinates the
// position and cell rectangle are then in. Row and column 0 stand for no cell. The handlers called
// may delete the grid, so self is tested before members are used again.
void CGridView::HandleMouse(QMouseEvent* event, CGridTableView* view) {
    QPointer<CGridView> self(this);
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = view->indexAt(pos);
    const int row = index.isValid() ? index.row() + 1 : 0;
    const int column = index.isValid() ? index.column() + 1 : 0;
    const QRect cell = index.isValid() ? view->visualRect(index) : QRect();
    event->accept();

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // The mouse reason tells focusInEvent to open nothing, since the press below decides which
        // cell to activate.
        if (!IsFocusInGridWindow()) setFocus(Qt::MouseFocusReason);
        if (!self) return;
        if (!index.isValid()) {
            if (event->button() == Qt::LeftButton) OnLButtonOutsideCells(event);
            return;
        }
        if (event->button() == Qt::LeftButton) {
            // A true answer ends the press here: the current cell stays and the control does not
            // see the click.
            if (OnLButtonHitRowCol(row, column, event) || !self) return;
            // A new cell is activated inside SetCurrentCell, a cell that was already current in
            // the branch after it.
            if (!IsCurrentCell(row, column)) {
                if (!SetCurrentCell(row, column) || !self) return;
            } else if (!IsActiveCurrentCell() && (GetActivationAt(row, column) & kActivateWhenCurrent)) {
                ActivateCurrentCell();
                if (!self) return;
            }
            // Only without an open editor does the control get the press. If it takes it, the cell
            // is remembered, and the moves and the release go to that cell even when the pointer
            // has left it.
            if (!IsActiveCurrentCell() && IsCurrentCell(row, column) &&
                GetControlOf(GetCellLook(row, column))->OnMouseEvent(event, row, column, cell)) {
                d->pressedRow = row;
                d->pressedColumn = column;
            }
        } else if (event->button() == Qt::RightButton) {
            // A right click makes the cell current but opens no editor.
            if (!IsCurrentCell(row, column) && !SetCurrentCell(row, column, kSelectDefault | kSelectNoActivate)) return;
            if (!self) return;
            // Mapped from the screen, so the point is in the grid's coordinates whichever view
            // took the event.
            OnRButtonClickedRowCol(row, column, mapFromGlobal(event->globalPosition().toPoint()));
        }
        return;
    }
    case QEvent::MouseMove:
        // Grid rows start at 1, so 0 means that no control holds the mouse.
        if (d->pressedRow > 0) {
            const QRect pressed = CalcRectFromRowCol(d->pressedRow, d->pressedColumn);
            GetControlOf(GetCellLook(d->pressedRow, d->pressedColumn))
                ->OnMouseEvent(event, d->pressedRow, d->pressedColumn, pressed);
            return;
        }
        OnMouseMoveInGrid(event);
        return;
    case QEvent::MouseButtonRelease:
        if (d->pressedRow > 0 && event->button() == Qt::LeftButton) {
            const int pressedRow = d->pressedRow;
            const int pressedColumn = d->pressedColumn;
            // Cleared before the call: if the control opens a dialog or deletes the grid, no press
            // is left behind to be served twice.
            d->pressedRow = d->pressedColumn = 0;
            GetControlOf(GetCellLook(pressedRow, pressedColumn))
                ->OnMouseEvent(event, pressedRow, pressedColumn, CalcRectFromRowCol(pressedRow, pressedColumn));
        }
        return;
    case QEvent::MouseButtonDblClick:
        if (!index.isValid()) return;
        if (event->button() == Qt::LeftButton) {
            // The control comes first; only a double click it declines goes on to
            // OnLButtonDblClkRowCol.
            if (!IsActiveCurrentCell() && IsCurrentCell(row, column) &&
                GetControlOf(GetCellLook(row, column))->OnMouseEvent(event, row, column, cell))
                return;
            OnLButtonDblClkRowCol(row, column, mapFromGlobal(event->globalPosition().toPoint()));
        } else if (event->button() == Qt::RightButton) {
            OnRButtonDblClkRowCol(row, column, mapFromGlobal(event->globalPosition().toPoint()));
        }
        return;
    default: return;
    }
}

void CGridView::wheelEvent(QWheelEvent* event) {
    // Accepted even at the end of the scroll range, so the window around the grid does not start
    // to scroll instead.
    event->accept();
    ScrollByWheel(event->angleDelta());
}

void CGridView::ScrollByWheel(const QPoint& delta) {
    // Goes sideways only for a purely horizontal turn: (-120, 0) is one step right, (-120, -120)
    // one step down. Each call is one step whatever the size of the turn, and triggerAction makes
    // the bars report it to OnScrolled.
    if (delta.y() == 0 && delta.x() != 0) {
        horizontalScrollBar()->triggerAction(delta.x() < 0 ? QAbstractSlider::SliderSingleStepAdd
                                                           : QAbstractSlider::SliderSingleStepSub);
        return;
    }
    verticalScrollBar()->triggerAction(delta.y() <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                      : QAbstractSlider::SliderSingleStepSub);
}

// ---------------------------------------------------------------------------
// Focus

void CGridView::focusInEvent(QFocusEvent* event) {
    // Goes past the item view's own handler, which would choose a current cell by itself when
    // there is none.
    QWidget::focusInEvent(event);
    viewport()->update();
    if (d->focusHandOver) return;
    // Qt sends this event before the focusChanged signal, which sets the same flag, so a return
    // from outside can still be told apart here.
    const bool cameFromOutside = !d->focusInGrid;
    d->focusInGrid = true;
    if (cameFromOutside) OnGridSetFocus();
    // A click activates the cell it lands on itself.
    if (event->reason() == Qt::MouseFocusReason || d->settingCurrent) return;
    int row = 0;
    int column = 0;
    if (GetCurrentCellRowCol(row, column) && !IsActiveCurrentCell() &&
        (GetActivationAt(row, column) & kActivateWhenCurrent))
        ActivateCurrentCell();
}

void CGridView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    viewport()->update();
}

// Handles the focus leaving the grid with all its children, which the grid's own focusOutEvent
// cannot tell from a change to its editor. The input is stored, the editor closed and
// OnGridKillFocus called, in that order.
void CGridView::OnApplicationFocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (isInside) {
        d->focusInGrid = true;
        return;
    }
    // A popup (a menu, a dropped list) keeps the cell as it is; so does the
    // application losing the activation.
    if (!now || now->window()->windowType() == Qt::Popup) return;
    // The flag covers the way out through a popup: the grid keeps it while the popup is open, so
    // when the focus then goes elsewhere, the leaving is noticed although old was not inside.
    if (!wasInside && !d->focusInGrid) return;
    // Cleared before storing, since code run by the commit may move the focus once more; that
    // second signal then ends at the test above.
    d->focusInGrid = false;
    QPointer<CGridView> self(this);
    if (IsActiveCurrentCell()) {
        StoreCurrentCell();
        if (!self) return;
        DeactivateCurrentCell();
    }
    if (!self) return;
    viewport()->update();
    OnGridKillFocus();
}

// ---------------------------------------------------------------------------
// Layout

void CGridView::SyncCounts() {
    // Read before the model catches up, to see whether the heights and the scan must be done
    // again.
    const int rows = d->model->rowCount();
    d->model->SyncCounts();
    if (d->model->rowCount() != rows) {
        d->scannedRows.assign(static_cast<size_t>(d->model->rowCount()), false);
        ApplyRowHeights();
        ScanCoveredCells();
    }
}

// Reads everything anew but keeps the current cell as near as it can: cell (50, 3) becomes (20, 3)
// when only 20 rows are left. An open editor is closed without storing, before its index goes away
// with the reset.
void CGridView::ResetCells() {
    int row = 0;
    int column = 0;
    const bool hadCurrent = GetCurrentCellRowCol(row, column);
    if (d->editor) DeactivateCurrentCell();
    d->model->Reset();
    clearSpans();
    // Scanned ranges are asked for again as rows come into view. The grid's own ranges are kept,
    // but clearSpans removed their spans, so these are set once more below.
    d->scannedCovered.clear();
    d->scannedRows.assign(static_cast<size_t>(d->model->rowCount()), false);
    for (const CGridRange& range : d->ownCovered)
        setSpan(range.top - 1, range.left - 1, range.bottom - range.top + 1, range.right - range.left + 1);
    ApplyRowHeights();
    if (hadCurrent && d->model->rowCount() > 0 && d->model->columnCount() > 0)
        selectionModel()->setCurrentIndex(d->model->index(std::min(row, d->model->rowCount()) - 1,
                                                          std::min(column, d->model->columnCount()) - 1),
                                          QItemSelectionModel::NoUpdate);
    UpdateFrozenViews();
    ScanCoveredCells();
}

void CGridView::NotifyRowsInserted(int first, int count) {
    d->model->InsertRows(first, count);
    // The rows below the new ones have other numbers now, so all of them count as not scanned.
    d->scannedRows.assign(static_cast<size_t>(d->model->rowCount()), false);
    ApplyRowHeights();
    ScanCoveredCells();
}

void CGridView::NotifyRowsRemoved(int first, int count) {
    d->model->RemoveRows(first, count);
    d->scannedRows.assign(static_cast<size_t>(d->model->rowCount()), false);
    ScanCoveredCells();
}

void CGridView::NotifyCellsChanged(int firstRow, int lastRow) { d->model->CellsChanged(firstRow, lastRow); }

void CGridView::ApplyRowHeights() {
    const int standard = GetDefaultRowHeight();
    QHeaderView* rows = verticalHeader();
    // Comes before the loop, because a new default size is also applied to existing rows and would
    // undo heights set one by one.
    rows->setDefaultSectionSize(standard);
    const int count = d->model->rowCount();
    for (int r = 0; r < count; ++r) {
        const int height = GetRowHeightAt(r + 1);
        // A negative height asks for the standard one; 0 is taken as it is.
        const int wanted = height < 0 ? standard : height;
        // Only real changes are made, as each resize sends a signal and costs a layout.
        if (rows->sectionSize(r) != wanted) rows->resizeSection(r, wanted);
    }
    FitColumnHeaderHeight(*this);
}

void CGridView::SetCoveredCellsRowCol(const CGridRange& range) {
    d->ownCovered.push_back(range);
    // From inclusive numbers starting at 1 to a start at 0 and a count: rows 2 to 4 become start 1
    // and a span of 3.
    setSpan(range.top - 1, range.left - 1, range.bottom - range.top + 1, range.right - range.left + 1);
    UpdateFrozenViews();
}

void CGridView::ClearCoveredCells() {
    d->ownCovered.clear();
    d->scannedCovered.clear();
    clearSpans();
    d->scannedRows.assign(static_cast<size_t>(d->model->rowCount()), false);
}

// Covered ranges are asked for the rows as they come into view: a table of
// thousands of rows is not walked cell by cell before it shows. The scan
// runs when the rows in view change (layout, size, scrolling), never inside
// a paint: its spans and the frozen views' geometry would ask for another.
void CGridView::ScanCoveredCells() {
    const int rows = d->model->rowCount();
    const int columns = d->model->columnCount();
    if (rows == 0 || columns == 0) return;
    if (static_cast<int>(d->scannedRows.size()) != rows) d->scannedRows.assign(static_cast<size_t>(rows), false);
    int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    // rowAt gives -1 where there is no row. In a table shorter than the viewport the bottom finds
    // none, and the scan then runs to the last row.
    if (first < 0) first = 0;
    if (last < 0) last = rows - 1;
    // With frozen rows the scan begins at the first row; those already scanned cost one test each.
    first = std::min(first, d->frozenRows > 0 ? 0 : first);
    bool added = false;
    auto scanRow = [&](int r) {
        if (d->scannedRows[static_cast<size_t>(r)]) return;
        // Marked before its cells are asked, so a scan started from within passes this row by.
        d->scannedRows[static_cast<size_t>(r)] = true;
        for (int c = 0; c < columns; ++c) {
            CGridRange range;
            // No span is needed for a single cell, and an answer that does not hold the cell asked
            // for is not trusted.
            if (!GetCoveredCellsRowCol(r + 1, c + 1, range) || range.IsSingleCell() || !range.Contains(r + 1, c + 1)) continue;
            // A range over several rows is met again in each of them and must be added just once.
            const bool known =
                std::find(d->scannedCovered.begin(), d->scannedCovered.end(), range) != d->scannedCovered.end() ||
                std::find(d->ownCovered.begin(), d->ownCovered.end(), range) != d->ownCovered.end();
            if (!known) {
                d->scannedCovered.push_back(range);
                setSpan(range.top - 1, range.left - 1, range.bottom - range.top + 1, range.right - range.left + 1);
                added = true;
            }
            // Jumps to the range's last column: for columns 2 to 4, found at c = 1, c becomes 3
            // and the loop goes on with 4, which is column 5.
            c = std::max(c, range.right - 1);
        }
    };
    for (int r = 0; r < std::min(d->frozenRows, rows); ++r) scanRow(r);
    for (int r = first; r <= last && r < rows; ++r) scanRow(r);
    // Only new spans are worth this, as it goes through every row and column for each frozen view.
    if (added) UpdateFrozenViews();
}

QRect CGridView::CalcRectFromRowCol(int row, int column) const {
    // Header cells and cells outside the table give an empty rectangle, which RedrawRowCol takes
    // as nothing to paint in the main view.
    if (row < 1 || column < 1 || row > d->model->rowCount() || column > d->model->columnCount()) return QRect();
    return visualRect(d->model->index(row - 1, column - 1));
}

int CGridView::GetColWidth(int column) const {
    // Column 0 is the row header, here and in SetColWidth; a hidden one takes no width.
    if (column == 0) return verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    return columnWidth(column - 1);
}

void CGridView::SetColWidth(int column, int width) {
    if (column == 0) {
        verticalHeader()->setFixedWidth(std::max(width, 0));
        return;
    }
    if (column <= d->model->columnCount()) horizontalHeader()->resizeSection(column - 1, std::max(width, 0));
}

// Asks the control of every shown row, so the time grows with the table. Column 0 is measured from
// the row headers alone.
int CGridView::MeasureColumnWidth(int column) {
    int widest = 0;
    if (column >= 1) {
        if (!horizontalHeader()->isHidden()) {
            const CGridCellLook look = GetCellLook(0, column);
            widest = GetControlOf(look)->CalcSize(0, column, look, 0).width();
        }
        const int rows = d->model->rowCount();
        for (int r = 1; r <= rows; ++r) {
            if (isRowHidden(r - 1)) continue;
            CGridRange range;
            // The text of a covered range has the width of several columns to itself and must not
            // widen this one.
            if (GetCoveredCellsRowCol(r, column, range) && !range.IsSingleCell()) continue;
            const CGridCellLook look = GetCellLook(r, column);
            widest = std::max(widest, GetControlOf(look)->CalcSize(r, column, look, 0).width());
        }
    } else {
        const int rows = d->model->rowCount();
        for (int r = 1; r <= rows; ++r) {
            const CGridCellLook look = GetCellLook(r, 0);
            widest = std::max(widest, GetControlOf(look)->CalcSize(r, 0, look, 0).width());
        }
    }
    return widest;
}

int CGridView::MeasureRowHeight(int row, int firstColumn, int lastColumn) {
    int tallest = 0;
    // Lets a caller pass a huge number for "to the end".
    lastColumn = std::min(lastColumn, d->model->columnCount());
    // The header row starts at column 1, so the corner has no say in its height.
    for (int c = std::max(firstColumn, row == 0 ? 1 : 0); c <= lastColumn; ++c) {
        // A column without width shows nothing, and its text must not make the row taller.
        if (c > 0 && (isColumnHidden(c - 1) || columnWidth(c - 1) == 0)) continue;
        const CGridCellLook look = GetCellLook(row, c);
        const QSize size = GetControlOf(look)->CalcSize(row, c, look, GetColWidth(c));
        tallest = std::max(tallest, size.height());
    }
    return tallest;
}

void CGridView::RedrawRowCol(int row, int column) {
    const QRect rect = CalcRectFromRowCol(row, column);
    if (!rect.isEmpty()) viewport()->update(rect);
    // The rectangle holds only for the main view, so the frozen views are repainted whole.
    for (const QPointer<CGridFrozenView>& view : d->frozen) {
        if (view) view->viewport()->update();
    }
}

void CGridView::RedrawRow(int row) {
    if (row < 1 || row > d->model->rowCount()) return;
    // Only the top and height of the first cell are used; the strip spans the viewport.
    const QRect rect = visualRect(d->model->index(row - 1, 0));
    viewport()->update(QRect(0, rect.top(), viewport()->width(), rect.height()));
    verticalHeader()->viewport()->update();
    for (const QPointer<CGridFrozenView>& view : d->frozen) {
        if (view) view->viewport()->update();
    }
}

void CGridView::RedrawColumn(int column) {
    if (column < 1 || column > d->model->columnCount()) return;
    const QRect rect = visualRect(d->model->index(0, column - 1));
    viewport()->update(QRect(rect.left(), 0, rect.width(), viewport()->height()));
    horizontalHeader()->viewport()->update();
}

void CGridView::Redraw() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    for (const QPointer<CGridFrozenView>& view : d->frozen) {
        if (view) {
            view->viewport()->update();
            view->horizontalHeader()->viewport()->update();
            view->verticalHeader()->viewport()->update();
        }
    }
}

void CGridView::ShowHeaders(bool columnHeaders, bool rowHeaders) {
    horizontalHeader()->setVisible(columnHeaders);
    verticalHeader()->setVisible(rowHeaders);
    // Runs after the headers are switched, as it reads whether the column header is hidden, and
    // before the frozen views, which copy the height.
    FitColumnHeaderHeight(*this);
    UpdateFrozenViews();
}

void CGridView::SetScrollBarModes(Qt::ScrollBarPolicy vertical, Qt::ScrollBarPolicy horizontal) {
    setVerticalScrollBarPolicy(vertical);
    setHorizontalScrollBarPolicy(horizontal);
}

void CGridView::SetStandardFont(const QFont& font) {
    d->standardFont = font;
    horizontalHeader()->setFont(font);
    verticalHeader()->setFont(font);
    verticalHeader()->setDefaultSectionSize(GetDefaultRowHeight());
}

const QFont& CGridView::GetStandardFont() const { return d->standardFont; }

// The reference is good only until a call with a new font: when 8 are kept, the next one clears
// them all. Until then the objects stay in place while the vector grows, because it holds
// pointers.
CGridTextWidths& CGridView::TextWidths(const QFont& font) {
    for (const std::unique_ptr<CGridTextWidths>& widths : d->textWidths) {
        if (widths->Font() == font) return *widths;
    }
    // A grid shows its cells in a few fonts; one that keeps changing its font
    // starts afresh rather than keep every one.
    if (d->textWidths.size() >= 8) d->textWidths.clear();
    d->textWidths.push_back(std::make_unique<CGridTextWidths>(font));
    return *d->textWidths.back();
}

void CGridView::SetActivationFlags(int flags) { d->activation = flags; }

int CGridView::GetActivationFlags() const { return d->activation; }

void CGridView::SetLineColor(COLORREF colour) {
    d->lineColor = colour;
    viewport()->update();
}

COLORREF CGridView::GetLineColor() const { return d->lineColor; }

void CGridView::SetBackgroundColor(COLORREF colour) {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, ToQColor(colour));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

void CGridView::ScrollCellInView(int row, int column) {
    if (row < 1 || column < 1 || row > d->model->rowCount() || column > d->model->columnCount()) return;
    scrollTo(d->model->index(row - 1, column - 1));
}

int CGridView::GetTopRow() const {
    // rowAt gives -1 for an empty grid, which answers 1 here.
    const int row = rowAt(0);
    return row < 0 ? 1 : row + 1;
}

int CGridView::GetLeftCol() const {
    const int column = columnAt(0);
    return column < 0 ? 1 : column + 1;
}

void CGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const bool frozenRow = index.row() < d->frozenRows;
    const bool frozenColumn = index.column() < d->frozenColumns;
    // A cell frozen both ways is in sight at all times.
    if (frozenRow && frozenColumn) return;
    QTableView::scrollTo(index, hint);
    // A cell beside the frozen parts is brought out from under them.
    if (!frozenColumn && d->frozenColumns > 0) {
        int frozenWidth = 0;
        for (int c = 0; c < d->frozenColumns; ++c) frozenWidth += columnWidth(c);
        const QRect rect = visualRect(index);
        // The bar counts pixels: with frozen columns 100 wide and the cell's left edge at 30, it
        // goes back by 70.
        if (rect.left() < frozenWidth)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - rect.left()));
    }
    if (!frozenRow && d->frozenRows > 0) {
        int frozenHeight = 0;
        for (int r = 0; r < d->frozenRows; ++r) frozenHeight += rowHeight(r);
        // This bar counts rows, so it goes back one row at a time and the cell's place is read
        // again after each. The test for 0 ends the loop when it can go no further.
        while (visualRect(index).top() < frozenHeight && verticalScrollBar()->value() > 0)
            verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    }
}

void CGridView::updateGeometries() {
    QTableView::updateGeometries();
    // Follows the base call, which settles the viewport's size that the frozen views are laid out
    // by.
    UpdateFrozenViews();
    ScanCoveredCells();
}

void CGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFrozenViews();
    ScanCoveredCells();
}

void CGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    ScanCoveredCells();
    for (const QPointer<CGridFrozenView>& view : d->frozen) {
        if (!view) continue;
        // Each part follows the grid only along the direction in which it is not frozen; the
        // corner follows neither.
        if (view->GetPart() == CGridFrozenView::kColumns)
            view->verticalScrollBar()->setValue(verticalScrollBar()->value());
        if (view->GetPart() == CGridFrozenView::kRows)
            view->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    }
}

// ---------------------------------------------------------------------------
// Frozen rows and columns

void CGridView::UpdateFrozenViews() {
    const int rows = d->model->rowCount();
    const int columns = d->model->columnCount();
    // Kept within the table, because the loops below use these counts as indexes of rows and
    // columns.
    d->frozenRows = std::clamp(GetFrozenRowCount(), 0, rows);
    d->frozenColumns = std::clamp(GetFrozenColCount(), 0, columns);
    // The place in this list is also the Part value and the index in d->frozen, so its order is
    // bound to that enum.
    const bool wanted[3] = {d->frozenRows > 0, d->frozenColumns > 0, d->frozenRows > 0 && d->frozenColumns > 0};
    for (int part = 0; part < 3; ++part) {
        QPointer<CGridFrozenView>& view = d->frozen[static_cast<size_t>(part)];
        if (!wanted[part]) {
            // The guarded pointer turns null with the deletion, and the loops over d->frozen pass
            // it by.
            delete view.data();
            continue;
        }
        if (!view) view = new CGridFrozenView(this, static_cast<CGridFrozenView::Part>(part));
    }
    if (!wanted[0] && !wanted[1]) return;

    const int frame = frameWidth();
    const int headerHeight = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    const int headerWidth = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    int frozenWidth = 0;
    for (int c = 0; c < d->frozenColumns; ++c) frozenWidth += columnWidth(c);
    int frozenHeight = 0;
    for (int r = 0; r < d->frozenRows; ++r) frozenHeight += rowHeight(r);

    std::vector<CGridRange> spans = d->ownCovered;
    spans.insert(spans.end(), d->scannedCovered.begin(), d->scannedCovered.end());
    for (const QPointer<CGridFrozenView>& view : d->frozen) {
        if (!view) continue;
        view->horizontalHeader()->setVisible(!horizontalHeader()->isHidden());
        view->verticalHeader()->setVisible(!verticalHeader()->isHidden());
        view->horizontalHeader()->setFixedHeight(headerHeight);
        view->verticalHeader()->setFixedWidth(headerWidth);
        view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        for (int c = 0; c < columns; ++c) {
            // Sizes are compared first to spare the resize signals. Columns outside the frozen
            // part are copied as well, since the rows part shows them.
            if (view->columnWidth(c) != columnWidth(c)) view->setColumnWidth(c, columnWidth(c));
            view->setColumnHidden(c, isColumnHidden(c));
        }
        for (int r = 0; r < rows; ++r) {
            if (view->rowHeight(r) != rowHeight(r)) view->setRowHeight(r, rowHeight(r));
        }
        // Cleared first, or ranges that no longer exist would stay joined in this view.
        view->clearSpans();
        for (const CGridRange& range : spans)
            view->setSpan(range.top - 1, range.left - 1, range.bottom - range.top + 1, range.right - range.left + 1);
        // With a header 40 wide, 100 of frozen columns and a viewport of 600, the rows part is 640
        // wide and the other two 140. Heights work the same way, with the columns part as the long
        // one.
        const int width = view->GetPart() == CGridFrozenView::kRows ? headerWidth + viewport()->width()
                                                                     : headerWidth + frozenWidth;
        const int height = view->GetPart() == CGridFrozenView::kColumns ? headerHeight + viewport()->height()
                                                                         : headerHeight + frozenHeight;
        view->setGeometry(frame, frame, width, height);
        view->verticalScrollBar()->setValue(view->GetPart() == CGridFrozenView::kColumns ? verticalScrollBar()->value() : 0);
        view->horizontalScrollBar()->setValue(view->GetPart() == CGridFrozenView::kRows ? horizontalScrollBar()->value()
                                                                                         : 0);
        view->show();
    }
    // The corner lies over the start of both other parts and has to be on top.
    if (d->frozen[CGridFrozenView::kCorner]) d->frozen[CGridFrozenView::kCorner]->raise();
}

// ---------------------------------------------------------------------------
// The update lock

// Only the grid's own setting is kept: while its window holds drawing off
// (a layout pass of its dialog), the grid answers false for its parent's
// sake, and putting that back would hold the grid off for good.
CGridUpdateLock::CGridUpdateLock(CGridView& grid)
    : m_grid(grid), m_wasEnabled(!grid.testAttribute(Qt::WA_ForceUpdatesDisabled)) {
    grid.setUpdatesEnabled(false);
}

CGridUpdateLock::~CGridUpdateLock() {
    // With one lock inside another, the inner one finds the setting off and leaves it off; the
    // outermost turns it on and redraws once.
    m_grid.setUpdatesEnabled(m_wasEnabled);
    if (m_wasEnabled) m_grid.Redraw();
}
