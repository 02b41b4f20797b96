/*
 * Shows a combo cell in a grid and edits it with a Qt combo box laid over the cell. CPGridCombo
 * holds the entries and paints the cell; CreateEditor makes a CGridComboEditor for one cell, and
 * InitEditor must follow to load its entries and value. Typed text marks the cell as modified,
 * while a picked entry is also stored, once the event loop runs again. The editor sends keys that
 * leave the cell to the grid and asks the grid before a change. Such calls can destroy the editor,
 * which is why QPointer guards stand around them.
 */
#include "gridprint/gridwnd/GridCombo.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include "foundation/format/ResString.h"
#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridEdit.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/QtText.h"

namespace {

// One switch shared by all combos. Draw reads it, so a change shows when the cells are next
// painted.
bool g_dropDownMarks = true;

}  // namespace

void CPGridCombo::SetDropDownMarks(bool on) { g_dropDownMarks = on; }

bool CPGridCombo::HasDropDownMarks() { return g_dropDownMarks; }

CPGridCombo::CPGridCombo(CPGridBase* grid, int id, bool listOnly)
    : CGridControl(grid, id), m_gridBase(grid), m_listOnly(listOnly) {}

int CPGridCombo::SelectKey(int key) {
    const int index = m_items.SelectKey(key);
    SelectText(m_items.GetText(index));
    return index;
}

int CPGridCombo::SelectKeyText(const CString& key) {
    const int index = m_items.SelectKeyText(key);
    SelectText(m_items.GetText(index));
    return index;
}

void CPGridCombo::SetChoiceListFromId(unsigned stringId) { SetChoiceList(LoadResString(stringId)); }

void CPGridCombo::SetKeyedChoiceListFromId(unsigned stringId) { SetKeyedChoiceList(LoadResString(stringId)); }

// A count of zero or less keeps the old one. InitEditor passes the number on, so an editor that is
// already open keeps its own.
void CPGridCombo::SetDropDownRows(int rows) {
    if (rows > 0) m_dropDownRows = rows;
}

void CPGridCombo::SelectText(const CString& text) {
    m_items.SetCurSel(m_items.FindStringExact(text));
    auto* editor = dynamic_cast<CGridComboEditor*>(m_gridBase->GetActiveEditor());
    // The grid's active editor may belong to another control, whose text must not be changed from
    // here.
    if (!editor || m_gridBase->GetActiveControl() != this) return;
    // A choice made by the program is not a user's edit: the combo's signals are held back, and
    // the cell is neither marked as modified nor stored.
    const QSignalBlocker block(editor);
    editor->setCurrentIndex(m_items.GetCurSel());
    if (editor->isEditable()) {
        // This has to follow setCurrentIndex, which puts the entry's text in the field. Text that
        // matches no entry still shows this way.
        editor->setEditText(ToQString(text));
        if (editor->hasFocus() && g_EditSelectAllOnFocus) editor->lineEdit()->selectAll();
    }
}

void CPGridCombo::DrawDropDownMark(QPainter& painter, const QRect& rect) {
    const int left = rect.left() + rect.width() - 11;
    const int top = rect.top() + 2;
    painter.save();
    painter.setPen(Qt::black);
    // Black lines of 9, 7, 5, 3 and 1 pixels form a triangle pointing down; the grey ones of 5, 3
    // and 1 fill its inside and leave a black rim. In a cell 100 pixels wide from 0 it covers x 89
    // to 97, inside the 12 pixels the text keeps free.
    for (int i = 0; i < 5; ++i) painter.drawLine(left + i, top + i, left + 8 - i, top + i);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int i = 0; i < 3; ++i) painter.drawLine(left + 2 + i, top + 1 + i, left + 6 - i, top + 1 + i);
    painter.restore();
}

void CPGridCombo::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                       const CGridDrawState& state) {
    DrawBackground(painter, rect, look);
    painter.save();
    // The room for the mark is kept free even where no mark is drawn, in step with the 12 pixels
    // CalcSize adds.
    DrawText(painter, rect.adjusted(0, 0, -12, 0), look.style.value.value_or(CString()), look);
    painter.restore();
    // Header cells have no data cell behind them, and row - 1 or column - 1 would be negative for
    // them.
    if (row < 1 || column < 1 || state.header) return;
    CString caption;
    if (m_gridBase->GetCellPicture(row - 1, column - 1, 0, caption))
        CPGridEdit::DrawCaption(painter, QRect(rect.left(), rect.top(), rect.width(), rect.height() / 3), caption, look);
    if (g_dropDownMarks && !m_gridBase->IsCellReadOnly(row - 1, column - 1) &&
        m_gridBase->ControlHookB(row - 1, column - 1))
        DrawDropDownMark(painter, rect);
}

QSize CPGridCombo::CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) {
    QSize size = CGridControl::CalcSize(row, column, look, wrapWidth);
    size.setWidth(size.width() + 12);
    size.setHeight(size.height() * m_heightPercent / 100);
    return size;
}

QWidget* CPGridCombo::CreateEditor(QWidget* parent, int row, int column, const CGridCellLook& look) {
    auto* editor = new CGridComboEditor(parent, this, row, column);
    editor->setFont(CellFont(look));
    return editor;
}

void CPGridCombo::InitEditor(QWidget* widget, int row, int column, const CGridCellLook& look) {
    auto* editor = dynamic_cast<CGridComboEditor*>(widget);
    if (!editor) return;
    // The current cell carries its choice list: it replaces the entries.
    // An empty one keeps the entries the application gave the combo, but
    // not those of another cell's list.
    if (look.style.choiceList && (!look.style.choiceList->IsEmpty() || m_itemsFromStyle)) {
        // The flag tells whose entries these are. After a cell with the list A, B it is true, so a
        // following cell with an empty list clears the entries and resets it; the next empty list
        // then changes nothing.
        m_items.SetLines(*look.style.choiceList);
        m_itemsFromStyle = !look.style.choiceList->IsEmpty();
    }
    const CString value = look.style.value.value_or(CString());
    editor->setMaxVisibleItems(m_dropDownRows);
    editor->Fill(m_items, value, m_listOnly);
    // Fill selects in a copy of the items, so the control's own selection has to be set here as
    // well.
    m_items.SelectValue(value, !m_listOnly);

    // The dropped list is as wide as its widest entry, at most the width
    // the grid allows; where the grid sets no width the list keeps the
    // combo's own, and no entry is measured: a base-account list holds a
    // thousand entries, and the editor opens on every cell the user enters.
    const int maxWidth = m_gridBase->ControlHookA(row - 1, column - 1);
    // Asked with zeros first, just to learn whether the grid sets a width at all.
    if (!ComboDropDownWidth(maxWidth, 0, 0, 0)) return;
    const QFontMetrics metrics(CellFont(look));
    int widest = 0;
    for (int k = 0; k < m_items.GetCount(); ++k)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(m_items.GetText(k))));
    const int edge = editor->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int scrollBar = editor->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (const std::optional<int> width = ComboDropDownWidth(maxWidth, widest, edge, scrollBar))
        editor->view()->setMinimumWidth(*width);
}

// A list-only editor whose value is not among its entries has no current entry and gives empty
// text here. IsEditorModified tells whether the user really changed something.
CString CPGridCombo::GetEditorValue(QWidget* widget) const {
    auto* editor = dynamic_cast<CGridComboEditor*>(widget);
    return editor ? FromQString(editor->currentText()) : CString();
}

bool CPGridCombo::IsEditorModified(QWidget* widget) const {
    auto* editor = dynamic_cast<CGridComboEditor*>(widget);
    return editor && editor->IsModified();
}

// ---------------------------------------------------------------------------
// CGridComboEditor

CGridComboEditor::CGridComboEditor(QWidget* parent, CPGridCombo* control, int row, int column)
    : QComboBox(parent), m_control(control), m_grid(control->GridBase()), m_row(row), m_column(column) {
    setEditable(!control->IsListOnly());
    setFocusPolicy(Qt::StrongFocus);
    // Enter must not add typed text to the entries, which belong to the control.
    setInsertPolicy(QComboBox::NoInsert);
    setFrame(false);
    if (QLineEdit* edit = lineEdit()) {
        // With this policy the field leaves the context menu to its parent, so contextMenuEvent of
        // the combo handles it for both.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
            if (m_filling) return;
            m_modified = true;
            m_grid->OnModifyCell(m_row, m_column);
        });
    }
    // This signal comes from a user's pick, not from setCurrentIndex, and also when the same entry
    // is picked again.
    QObject::connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnPicked(index); });
}

void CGridComboEditor::Fill(const CGridComboItems& items, const CString& value, bool listOnly) {
    const QSignalBlocker block(this);
    // The blocker silences the combo but not its line edit, so the flag makes the handlers ignore
    // whatever comes while the entries are rebuilt.
    m_filling = true;
    clear();
    m_shownValue = value;
    for (int k = 0; k < items.GetCount(); ++k) addItem(ToQString(items.GetText(k)));
    // SelectValue changes the selection of the items it is called on, and the caller's list is
    // const, so a copy finds the index.
    CGridComboItems probe = items;
    const int index = probe.SelectValue(value, !listOnly);
    setCurrentIndex(index);
    // An editable combo shows a value that is not among the entries; a list-only one stays without
    // a selection.
    if (index < 0 && isEditable()) setEditText(ToQString(value));
    if (isEditable() && g_EditSelectAllOnFocus) lineEdit()->selectAll();
    m_modified = false;
    m_filling = false;
}

// A picked entry is the cell's new value at once.
void CGridComboEditor::OnPicked(int index) {
    if (m_filling) return;
    // Taken at the first pick and kept for later ones: in a cell holding A, picking B and then C
    // leaves A here. The row count is noted at the same moment, before a store can change it.
    if (!m_valueBeforePicks) {
        m_valueBeforePicks = m_shownValue;
        m_rowsBeforePicks = m_grid->GetRowCount();
    }
    m_control->Items().SetCurSel(index);
    m_modified = true;
    m_grid->OnModifyCell(m_row, m_column);
    QPointer<CGridComboEditor> self(this);
    // The store waits until Qt has finished with the pick, since it may replace or destroy this
    // editor. By then another cell may be in edit, so it goes ahead just if this editor is still
    // the active one. With the grid as context, the call is dropped when the grid is gone.
    QMetaObject::invokeMethod(
        m_grid,
        [self, grid = QPointer<CPGridBase>(m_grid)] {
            if (self && grid && grid->GetActiveEditor() == self) grid->StoreCurrentCell();
        },
        Qt::QueuedConnection);
}

// Asks the grid whether the cell may change. The question or the refusal may destroy this editor,
// so a caller that gets false must return without touching its members.
bool CGridComboEditor::MayChange() {
    QPointer<CGridComboEditor> self(this);
    if (m_grid->QueryChange(this)) return true;
    if (self) m_grid->ChangeRefused(this);
    return false;
}

bool CGridComboEditor::CaretCanMove(int key) const {
    const QLineEdit* edit = lineEdit();
    if (!edit) return false;
    const int length = static_cast<int>(edit->text().size());
    // An empty or fully selected field counts as not being edited, so an arrow leaves the cell at
    // once. With the caret at the end of abc, Right leaves and Left moves the caret; a partial
    // selection keeps both arrows in the field. A list-only combo has no field, so both leave.
    if (length == 0 || (edit->hasSelectedText() && edit->selectedText().size() == length)) return false;
    if (key == Qt::Key_Left) return edit->hasSelectedText() || edit->cursorPosition() > 0;
    return edit->hasSelectedText() || edit->cursorPosition() < length;
}

bool CGridComboEditor::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // QWidget's event handler would use Tab to move the focus before keyPressEvent sees it, so
        // it is passed on from here.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
    }
    return QComboBox::event(e);
}

void CGridComboEditor::keyPressEvent(QKeyEvent* e) {
    QPointer<CGridComboEditor> self(this);
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = e->key();
    e->accept();
    // The grid may destroy the editor while it handles the key; the event is handed back as
    // ignored just when the grid did not want it and the editor still exists.
    auto toGrid = [&] {
        if (!m_grid->ProcessKeys(this, e) && self) e->ignore();
    };
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Insert:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: toGrid(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_grid->ScrollCellInView(m_row, m_column);
        if (self) toGrid();
        return;
    case Qt::Key_Escape: toGrid(); return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (!ctrl && !alt && !(mods & Qt::ShiftModifier) && !CaretCanMove(key)) {
            toGrid();
            return;
        }
        QComboBox::keyPressEvent(e);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Plain arrows move through the grid unless this combo picks entries with them or its list
        // is open. Alt with an arrow falls through to the code that opens the list.
        if (!alt && !m_control->ArrowKeysPickEntries() && !(view() && view()->isVisible())) {
            toGrid();
            return;
        }
        [[fallthrough]];
    case Qt::Key_F4:
        // The arrows pick entries; they and opening the list are changes.
        if (!MayChange()) return;
        QComboBox::keyPressEvent(e);
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            toGrid();
            return;
        }
        QComboBox::keyPressEvent(e);
        return;
    default: break;
    }
    // Undo belongs to the grid and not to the text field's own history.
    if (ctrl && key == Qt::Key_Z) {
        toGrid();
        return;
    }
    // Copying and selecting all change nothing, so they work even where the grid would refuse a
    // change.
    if (ctrl && (key == Qt::Key_C || key == Qt::Key_A)) {
        QComboBox::keyPressEvent(e);
        return;
    }
    // Pressing Shift or a function key alone must not ask for permission, or a refusal would be
    // reported before anything was typed.
    const bool navigation = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                            key == Qt::Key_Meta || key == Qt::Key_Pause || key == Qt::Key_CapsLock ||
                            key == Qt::Key_NumLock || key == Qt::Key_ScrollLock ||
                            (key >= Qt::Key_F1 && key <= Qt::Key_F24);
    if (navigation) {
        if (!m_grid->ProcessKeys(this, e) && self) e->ignore();
        return;
    }
    // What is left can change the value: characters, Delete, paste and cut, and in a list-only
    // combo the letters that search for an entry.
    if (!MayChange()) return;
    QComboBox::keyPressEvent(e);
}

void CGridComboEditor::mousePressEvent(QMouseEvent* e) {
    // A press opens the list, which counts as a change just as F4 does.
    if (!MayChange()) return;
    QComboBox::mousePressEvent(e);
}

void CGridComboEditor::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!MayChange()) return;
    QComboBox::mouseDoubleClickEvent(e);
}

void CGridComboEditor::wheelEvent(QWheelEvent* e) {
    if (!MayChange()) {
        // A refused wheel turn is used up here, so it does not travel on to the parent and scroll
        // that instead.
        e->accept();
        return;
    }
    QComboBox::wheelEvent(e);
}

void CGridComboEditor::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    // The owner hears of the focus when it comes from outside, not when the grid itself hands it
    // over or is setting the current cell.
    if (!m_grid->IsFocusHandOver() && !m_grid->IsSettingCurrentCell()) m_grid->SendToOwner(PM_SETFOCUS, PM_SETFOCUS);
}

void CGridComboEditor::contextMenuEvent(QContextMenuEvent* e) {
    e->accept();
    const QPoint point = e->reason() == QContextMenuEvent::Keyboard ? QPoint(1, 1) : e->pos();
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!menu) return;
    QPointer<CGridComboEditor> self(this);
    NotifyContextMenuParents(this);
    // The items are counted after the parents were notified, and the menu is left alone if that
    // destroyed the editor. An empty menu is not opened.
    if (self && menu->HasItems()) menu->Track();
}
