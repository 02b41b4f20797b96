/*
 * Paints the text cells of a grid and runs the editor widget that lies over a cell while it is
 * edited. CPGridEdit creates and fills that widget; its Qt events pass through CGridEditorWidget
 * to a CGridEditorCore, which holds the cell's position and modified state. For a key the core
 * chooses between the grid, its own handling and the Qt base class, whose default action travels
 * along as a callback. A typed or pasted change first asks the grid through MayChange, then
 * announces itself with SendCellChanged, then alters the text, and OnEdited marks the cell
 * modified. Calls into the grid are treated as able to destroy the widget, so handlers test a
 * QPointer before touching members again.
 */
#include "gridprint/gridwnd/GridEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include "gridprint/gridwnd/GridBase.h"
#include "gridprint/gridwnd/GridCellRules.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the field's spin-strip getter needs the whole class
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/QtText.h"

namespace {

// The caption's font: 7-point bold "Arial" on a 96-dpi display.
constexpr int kCaptionPixels = 9;

// Sets the colours and font that the cell's style gives; a style without an interior colour falls
// back to the system window colour, and one without a text colour to 0, black. Base and Window get
// the same colour so that no part of the widget stands out from the cell.
void ApplyLook(QWidget* editor, const CGridCellLook& look, const QFont& font) {
    QPalette palette = editor->palette();
    const QColor back = ToQColor(look.style.interior.value_or(GetSysColor(COLOR_WINDOW)));
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::Text, ToQColor(look.style.textColor.value_or(0)));
    editor->setPalette(palette);
    editor->setFont(font);
}

}  // namespace

// ---------------------------------------------------------------------------
// CPGridEdit

CPGridEdit::CPGridEdit(CPGridBase* grid, int id) : CGridControl(grid, id), m_gridBase(grid) {}

// Paints from back to front: background, value, caption, corner marks. Rows and columns count from
// 1 here, with 0 for the headers, while GetCellPicture and DrawCellHook count from 0: cell (3, 1)
// asks them about (2, 0).
void CPGridEdit::Draw(QPainter& painter, const QRect& rect, int row, int column, const CGridCellLook& look,
                      const CGridDrawState& state) {
    DrawBackground(painter, rect, look);
    // The right and bottom edges are computed as left + width and top + height because
    // QRect::right() is one less. A cell at 10 with width 50 gives CRect.right 60, so Width() is
    // 50 again.
    const CRect text = GridEditTextRect(CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()),
                                        look.style.vertAlign.value_or(kAlignTop));
    painter.save();
    DrawText(painter, QRect(text.left, text.top, text.Width(), text.Height()), look.style.value.value_or(CString()), look);
    painter.restore();
    // Header cells have no caption or marks, and their index minus 1 would be -1 in the calls
    // below.
    if (row < 1 || column < 1 || state.header) return;
    CString caption;
    if (m_gridBase->GetCellPicture(row - 1, column - 1, 0, caption))
        DrawCaption(painter, QRect(rect.left(), rect.top(), rect.width(), kGridCaptionHeight), caption, look);
    bool topRight = false;
    bool topLeft = false;
    // The top-left mark appears in the first column alone, even if the hook asks for it elsewhere.
    if (m_gridBase->DrawCellHook(row - 1, column - 1, topRight, topLeft))
        DrawCornerMarks(painter, rect, topRight, topLeft && column == 1);
}

// Draws the caption in the cell's text colour at the top of the cell; an empty caption leaves the
// painter untouched.
void CPGridEdit::DrawCaption(QPainter& painter, const QRect& strip, const CString& text, const CGridCellLook& look) {
    if (text.IsEmpty()) return;
    QFont font(QStringLiteral("Arial"));
    // A pixel size keeps the caption the same height whatever the display's resolution: 7 points
    // at 96 dpi are 7 * 96 / 72 = 9.33, taken as 9.
    font.setPixelSize(kCaptionPixels);
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(ToQColor(look.style.textColor.value_or(0)));
    // The text may run on past the cell's right edge. The box is four times the strip's width but
    // at least 200: a strip of 80 gives 320, one of 30 gives 200 instead of 120.
    painter.drawText(QRect(strip.left() + 1, strip.top(), std::max(strip.width() * 4, 200), strip.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(text));
    painter.restore();
}

// Each mark is a small filled triangle made of four horizontal lines, each one pixel shorter than
// the last. With left 0 and width 20, the right mark covers x 16 to 19 in the first line, 17 to 19
// in the second and just 19 in the fourth; the left mark mirrors this from 0 to 3 down to 0.
void CPGridEdit::DrawCornerMarks(QPainter& painter, const QRect& rect, bool topRight, bool topLeft) {
    painter.save();
    painter.setPen(QColor(0, 0, 255));
    const int right = rect.left() + rect.width();
    for (int i = 0; i < 4; ++i) {
        if (topRight) painter.drawLine(right - 4 + i, rect.top() + i, right - 1, rect.top() + i);
        if (topLeft) painter.drawLine(rect.left(), rect.top() + i, rect.left() + 3 - i, rect.top() + i);
    }
    painter.restore();
}

QSize CPGridEdit::CalcSize(int row, int column, const CGridCellLook& look, int wrapWidth) {
    return CGridControl::CalcSize(row, column, look, wrapWidth);
}

// Builds the widget for the cell's style but leaves it empty; InitEditor puts the value in. The Qt
// parent owns the result.
QWidget* CPGridEdit::CreateEditor(QWidget* parent, int row, int column, const CGridCellLook& look) {
    QWidget* editor = nullptr;
    if (look.style.EditsLines()) {
        editor = new CGridTextEditor(parent, m_gridBase, GetId(), row, column, look.style.allowEnter.value_or(false));
    } else {
        auto* line = new CGridLineEditor(parent, m_gridBase, GetId(), row, column);
        // A missing, zero or negative maxLength means no limit from the style, so QLineEdit keeps
        // its own.
        if (look.style.maxLength && *look.style.maxLength > 0) line->setMaxLength(*look.style.maxLength);
        switch (look.style.horzAlign.value_or(kAlignLeft)) {
        case kAlignCentre: line->setAlignment(Qt::AlignHCenter); break;
        case kAlignRight: line->setAlignment(Qt::AlignRight); break;
        default: line->setAlignment(Qt::AlignLeft); break;
        }
        editor = line;
    }
    ApplyLook(editor, look, CellFont(look));
    return editor;
}

// Applies the look again, so a widget that is filled a second time takes the current colours and
// font. A widget without a CGridEditorCore is left as it is.
void CPGridEdit::InitEditor(QWidget* editor, int, int, const CGridCellLook& look) {
    CGridEditorCore* core = GridEditorCore(editor);
    if (!core) return;
    ApplyLook(editor, look, CellFont(look));
    // A multi-line cell scrolls its lines only when its style asks for the
    // bar; otherwise the row is as high as the lines.
    if (auto* lines = qobject_cast<QPlainTextEdit*>(editor)) {
        lines->setVerticalScrollBarPolicy(look.style.verticalScrollbar.value_or(false) ? Qt::ScrollBarAsNeeded
                                                                                       : Qt::ScrollBarAlwaysOff);
        lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    core->Init(look.style.value.value_or(CString()), look);
}

// Gives an empty string for null or for a widget that is not a grid editor, so a caller cannot
// tell that case from an empty cell.
CString CPGridEdit::GetEditorValue(QWidget* editor) const {
    const CGridEditorCore* core = GridEditorCore(editor);
    return core ? core->Text() : CString();
}

bool CPGridEdit::IsEditorModified(QWidget* editor) const {
    const CGridEditorCore* core = GridEditorCore(editor);
    return core && core->IsModified();
}

// Uses the same GridEditTextRect and the same default alignment as Draw, so the editor covers the
// area where the text was painted. Change both together, or the text jumps when the editor opens.
QRect CPGridEdit::EditorRect(const QRect& cell, const CGridCellLook& look) const {
    const CRect rect = GridEditTextRect(CRect(cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()),
                                        look.style.vertAlign.value_or(kAlignTop));
    return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}

// QWidget and CGridEditorCore are separate bases of the editor classes, so this is a cast across
// the hierarchy that needs dynamic_cast. It yields null for null and for other widgets.
CGridEditorCore* GridEditorCore(QWidget* widget) { return dynamic_cast<CGridEditorCore*>(widget); }

// ---------------------------------------------------------------------------
// CGridEditorCore

CGridEditorCore::CGridEditorCore(QWidget* widget, CPGridBase* grid, int controlId, int row, int column, bool multiLine,
                                 bool enterBreaksLine)
    : m_widget(widget),
      m_grid(grid),
      m_controlId(controlId),
      m_row(row),
      m_column(column),
      m_multiLine(multiLine),
      m_enterBreaksLine(multiLine && enterBreaksLine) {
    // The window class by which others (the calculator) know a grid's
    // editor from a plain edit.
    SetWindowClassOf(widget, kGridEditorClass);
}

// Loads the cell's value without counting it as an edit. setPlainText emits textChanged, which is
// connected to OnEdited; m_initialising holds that call back, otherwise opening a multi-line cell
// would already report a modification to the grid.
void CGridEditorCore::Init(const CString& text, const CGridCellLook&) {
    m_initialising = true;
    if (auto* line = dynamic_cast<QLineEdit*>(m_widget)) {
        line->setText(ToQString(text));
        if (g_EditSelectAllOnFocus) {
            line->selectAll();
        } else {
            line->end(false);
        }
    } else if (auto* multi = dynamic_cast<QPlainTextEdit*>(m_widget)) {
        multi->setPlainText(ToQString(text));
        multi->moveCursor(QTextCursor::End);
        multi->ensureCursorVisible();
    }
    m_modified = false;
    m_initialising = false;
}

CString CGridEditorCore::Text() const {
    if (auto* line = dynamic_cast<const QLineEdit*>(m_widget)) return FromQString(line->text());
    if (auto* multi = dynamic_cast<const QPlainTextEdit*>(m_widget)) return FromQString(multi->toPlainText());
    return CString();
}

// Sets m_modified before calling the grid, so code reached from OnModifyCell sees the new state.
// One insertion into a multi-line field arrives here twice, from textChanged and from Insert, so
// whatever is added here must bear repetition.
void CGridEditorCore::OnEdited() {
    if (m_initialising) return;
    m_modified = true;
    m_grid->OnModifyCell(m_row, m_column);
}

bool CGridEditorCore::HasSelection() const {
    if (auto* line = dynamic_cast<const QLineEdit*>(m_widget)) return line->hasSelectedText();
    if (auto* multi = dynamic_cast<const QPlainTextEdit*>(m_widget)) return multi->textCursor().hasSelection();
    return false;
}

// The caret moves inside the text unless it is at the text's end in that
// direction, or the whole text is selected (as when the cell was entered):
// then the key moves the current cell.
bool CGridEditorCore::CaretCanMove(int key) const {
    if (auto* line = dynamic_cast<const QLineEdit*>(m_widget)) {
        // With "abc" and the caret at 3, Right returns false and Left returns true. A partial
        // selection counts as movable, since the arrow first collapses it; empty or fully selected
        // text does not. Up and Down return false because a single line has nowhere to go.
        const int length = static_cast<int>(line->text().size());
        if (length == 0 || (line->hasSelectedText() && line->selectedText().size() == length)) return false;
        if (key == kKeyLeft) return line->hasSelectedText() || line->cursorPosition() > 0;
        if (key == kKeyRight) return line->hasSelectedText() || line->cursorPosition() < length;
        return false;
    }
    if (auto* multi = dynamic_cast<const QPlainTextEdit*>(m_widget)) {
        const QTextCursor cursor = multi->textCursor();
        // characterCount includes the final paragraph separator, which is taken off here: an empty
        // document counts 1 and gives length 0, "ab" counts 3 and gives 2.
        const int length = multi->document()->characterCount() - 1;
        if (length <= 0 || (cursor.selectionStart() == 0 && cursor.selectionEnd() == length)) return false;
        // The trial moves happen on a copy, so the visible caret stays put. movePosition returns
        // false when there is no line above or below.
        QTextCursor probe = cursor;
        switch (key) {
        case kKeyLeft: return cursor.hasSelection() || !probe.atStart();
        case kKeyRight: return cursor.hasSelection() || !probe.atEnd();
        case kKeyUp: return probe.movePosition(QTextCursor::Up);
        case kKeyDown: return probe.movePosition(QTextCursor::Down);
        default: return false;
        }
    }
    return false;
}

// Asks the grid for leave to change the cell; 0 means refused. Callers check their QPointer
// afterwards, before using any member.
bool CGridEditorCore::MayChange() { return m_grid->QueryChange(m_widget) != 0; }

// Puts text at the caret, replacing a selection, and marks the cell modified. It asks no
// permission itself; that has to be settled before the call.
void CGridEditorCore::Insert(const CString& text) {
    if (auto* line = dynamic_cast<QLineEdit*>(m_widget)) {
        line->insert(ToQString(text));
    } else if (auto* multi = dynamic_cast<QPlainTextEdit*>(m_widget)) {
        multi->insertPlainText(ToQString(text));
    }
    OnEdited();
}

// The clipboard's text goes into the cell as it takes it; the clipboard
// itself is left as it is.
void CGridEditorCore::Paste() {
    // The text goes in as a whole, without the per-character test of TypeCharacter. Callers have
    // already passed MayChange and sent SendCellChanged. If nothing is left after conversion, the
    // cell is not marked modified.
    const CString text = GridPasteText(CPClipboard().GetText(), m_multiLine);
    if (!text.IsEmpty()) Insert(text);
}

// Takes one character or control code through the grid's steps in order: search hook, permission,
// filter, announcement, then the action. The caller supplies the action as insert, so the same
// path serves plain characters, Backspace and a line break.
void CGridEditorCore::TypeCharacter(unsigned char ch, bool representable, bool ctrl, bool shift, bool alt,
                                    const Default& insert) {
    QPointer<QWidget> self(m_widget);
    // The search hook sees printable codes only, so Backspace (8), Return (13) and the Ctrl codes
    // go straight on to the permission. If the hook takes the character, the text stays as it is.
    if (ch >= 32 && ch != 127 &&
        m_grid->OnSearchKey(m_row, m_column, m_grid->CellRectInParent(m_row, m_column), ch))
        return;
    if (!self) return;
    if (!MayChange()) {
        if (self) m_grid->ChangeRefused(m_widget);
        return;
    }
    if (!self) return;
    const bool canUndo = m_modified;
    const unsigned flags = static_cast<unsigned>(m_grid->GetCellFlags(m_row - 1, m_column - 1));
    // The filter comes before SendCellChanged so that a rejected character is not announced as a
    // change. A character with no exact counterpart in the CString encoding is rejected here too,
    // rather than inserted as a substitute.
    if (!representable || !IsEditCharAllowed(canUndo, flags, Text(), PEditKey::Typed(ch, ctrl, shift, alt))) return;
    m_grid->SendCellChanged();
    if (!self) return;
    if (ctrl) {
        // These are control codes, numbered by the letter's place in the alphabet: 22 is Ctrl+V
        // and 24 is Ctrl+X.
        switch (ch) {
        case 22: Paste(); return;
        case 24:
            if (auto* line = dynamic_cast<QLineEdit*>(m_widget)) line->cut();
            if (auto* multi = dynamic_cast<QPlainTextEdit*>(m_widget)) multi->cut();
            OnEdited();
            return;
        case 26: m_grid->Undo(); return;
        default: break;
        }
    }
    // The modified state follows from the action: Insert calls OnEdited itself, and for a key
    // handed to Qt the widget's change signal does.
    insert();
}

// Sorts a key press through a chain of tests in which the first match wins, so their order
// matters: arrows, Home and End, line break, grid keys, changing keys, characters, and at last the
// grid for whatever is left.
void CGridEditorCore::HandleKey(QKeyEvent* event, const Default& base) {
    QPointer<QWidget> self(m_widget);
    // Qt flags keys of the number pad with KeypadModifier; left in, it would make them fail the
    // comparison with Qt::NoModifier below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = EditKeyCodeOf(event);
    // Accepted in advance; a branch that finds no use for the key calls ignore(), which lets Qt
    // offer it to the parent widget.
    event->accept();

    // Arrows: the grid's hooks, then the caret inside the text, then the grid.
    if ((key == kKeyLeft || key == kKeyRight || key == kKeyUp || key == kKeyDown) && !alt) {
        if (!ctrl && !shift) {
            const bool horizontal = key == kKeyLeft || key == kKeyRight;
            const bool taken = horizontal ? m_grid->MoveHookB(m_controlId, key, 1, 0)
                                          : m_grid->MoveHookA(m_controlId, key, 1, 0);
            if (!self || taken) return;
        }
        // With Shift or Ctrl the arrow stays in the text even at its ends, for selecting and
        // moving by words. A plain arrow stays only while the caret has room.
        if (shift || ctrl || CaretCanMove(key)) {
            base();
            return;
        }
        if (!m_grid->ProcessKeys(m_widget, event) && self) event->ignore();
        return;
    }
    if ((key == kKeyHome || key == kKeyEnd) && !ctrl && !alt) {
        base();
        return;
    }
    // Enter breaks the line of a cell that allows it; in any other cell it
    // is the grid's key below.
    if (key == kKeyReturn && m_enterBreaksLine && mods == Qt::NoModifier) {
        // The line break takes the same path as a typed character, so the grid can refuse it;
        // base() then lets Qt insert it.
        TypeCharacter(13, true, false, false, false, base);
        return;
    }
    // The grid's keys: moving on, leaving, undoing, closing.
    const bool gridKey = key == kKeyTab || event->key() == Qt::Key_Backtab || key == kKeyEscape || key == kKeyF4 ||
                         key == kKeyReturn || key == kKeyPrior || key == kKeyNext ||
                         ((key == kKeyHome || key == kKeyEnd) && ctrl) || (ctrl && key == 'Z') ||
                         (alt && key == kKeyBack);
    // This test stands before the Ctrl+letter branch so that Ctrl+Z reaches the grid, and Qt's own
    // undo is not used for it.
    if (gridKey) {
        if (!m_grid->ProcessKeys(m_widget, event) && self) event->ignore();
        return;
    }
    // Keys that change the text: Delete, Shift+Insert (paste), Shift+Delete (cut).
    if (ClassifyEditKey(m_modified, PEditKey::Pressed(key, ctrl, shift, alt), 0) == kEditKeyChanges) {
        if (!MayChange()) {
            if (self) m_grid->ChangeRefused(m_widget);
            return;
        }
        if (!self) return;
        // Shift+Insert goes to Paste instead of base(), because Qt's own paste would skip the
        // conversion by GridPasteText.
        if (key == kKeyInsert) {
            m_grid->SendCellChanged();
            if (self) Paste();
            return;
        }
        m_grid->SendCellChanged();
        if (self) base();
        return;
    }
    // Characters.
    if (ctrl && !alt && key >= 'A' && key <= 'Z') {
        // Turns the letter into its control code: 'C' is 67 - 65 + 1 = 3, 'V' gives 22. Copying
        // changes nothing, so it needs no permission from the grid.
        const auto ch = static_cast<unsigned char>(key - 'A' + 1);
        if (ch == 3) {  // copy
            OnMenuCommand(ID_EDIT_COPY);
            return;
        }
        if (ch == 22 || ch == 24) {
            TypeCharacter(ch, true, true, shift, false, base);
            return;
        }
        if (key == 'A') {
            base();
            return;
        }
        // Other Ctrl+letter keys are passed to the parent and do not reach the Qt base, so
        // bindings such as redo on Ctrl+Y have no effect in the cell.
        event->ignore();
        return;
    }
    if (key == kKeyBack && !ctrl && !alt) {
        TypeCharacter(8, true, false, shift, false, base);
        return;
    }
    if (!ctrl && !alt && !event->text().isEmpty() && event->text()[0].isPrint()) {
        const QString text = event->text();
        // A key event can carry several characters, and any of them may close the editor, hence
        // the test in each round.
        for (const QChar qc : text) {
            if (!self) return;
            const CString c = FromQString(QString(qc));
            // Converts to CString and back; a difference means that the encoding cannot hold the
            // character, and TypeCharacter then rejects it.
            const bool exact = ToQString(c) == QString(qc);
            // Inserts just this character. base() would insert the event's whole text in each
            // round, turning "ab" into "abab".
            TypeCharacter(static_cast<unsigned char>(c[0]), exact, false, shift, false, [this, c] { Insert(c); });
        }
        return;
    }
    if (!m_grid->ProcessKeys(m_widget, event) && self) event->ignore();
}

void CGridEditorCore::HandleFocusIn() {
    // The focus coming back from outside the grid (a menu, a box) is
    // reported; the grid's own hand-over is not.
    if (!m_grid->IsFocusHandOver() && !m_grid->IsSettingCurrentCell()) m_grid->SendToOwner(PM_SETFOCUS, PM_SETFOCUS);
}

// The edit commands go in first, then the parents are notified while the menu is still closed,
// then it opens. The notification may remove the editor, so the widget is tested before the menu
// is shown.
void CGridEditorCore::HandleContextMenu(const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(m_widget, point.x(), point.y());
    if (!menu) return;
    QPointer<QWidget> self(m_widget);
    menu->AddEditCommands(m_widget, !m_grid->IsCellReadOnly(m_row - 1, m_column - 1), HasSelection(), m_modified ? 1 : 0);
    NotifyContextMenuParents(m_widget);
    if (self && menu->HasItems()) menu->Track();
}

void CGridEditorCore::HandleDoubleClick() { m_grid->OnEditDoubleClick(m_row, m_column); }

// The wheel scrolls the grid, even over a multi-line editor with a scroll bar of its own.
void CGridEditorCore::HandleWheel(QWheelEvent* event) {
    event->accept();
    m_grid->ScrollByWheel(event->angleDelta());
}

// Returns true for each command it knows, even when the grid refuses the change, so a refused
// command still counts as handled. Copy needs no permission and runs first.
bool CGridEditorCore::OnMenuCommand(int commandId) {
    QPointer<QWidget> self(m_widget);
    switch (commandId) {
    case ID_EDIT_COPY:
        if (auto* line = dynamic_cast<QLineEdit*>(m_widget)) line->copy();
        if (auto* multi = dynamic_cast<QPlainTextEdit*>(m_widget)) multi->copy();
        return true;
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
    case ID_EDIT_PASTE:
    case ID_EDIT_UNDO:
        if (!MayChange()) {
            if (self) m_grid->ChangeRefused(m_widget);
            return true;
        }
        if (!self) return true;
        // Undo belongs to the grid and returns before SendCellChanged, which announces new edits.
        if (commandId == ID_EDIT_UNDO) {
            m_grid->Undo();
            return true;
        }
        m_grid->SendCellChanged();
        if (!self) return true;
        if (commandId == ID_EDIT_PASTE) {
            Paste();
            return true;
        }
        if (auto* line = dynamic_cast<QLineEdit*>(m_widget)) {
            if (commandId == ID_EDIT_CUT) line->cut();
            // Without a selection, del() would remove the character after the caret, so Clear
            // checks for one first.
            if (commandId == ID_EDIT_CLEAR && line->hasSelectedText()) line->del();
        } else if (auto* multi = dynamic_cast<QPlainTextEdit*>(m_widget)) {
            if (commandId == ID_EDIT_CUT) multi->cut();
            // textCursor() returns a copy, but the copy edits the widget's own document, so the
            // removal takes effect.
            if (commandId == ID_EDIT_CLEAR) multi->textCursor().removeSelectedText();
        }
        OnEdited();
        return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// The two editor widgets

namespace {

// Tab and Shift+Tab are keys of the cell, not of the dialog's focus chain;
// the middle button's paste of the selection stays off.
bool IsOwnEvent(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Tab || key == Qt::Key_Backtab;
    }
    return false;
}

bool IsMiddleButton(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
}

// A menu opened from the keyboard appears at the widget's top-left corner instead of the position
// in the event.
QPoint MenuPoint(const QContextMenuEvent* event) {
    return event->reason() == QContextMenuEvent::Keyboard ? QPoint(1, 1) : event->pos();
}

}  // namespace

template <class Base>
bool CGridEditorWidget<Base>::event(QEvent* e) {
    // Swallowed before the base sees it: in a QLineEdit, pasting the selection by middle click
    // would bypass MayChange and the conversion of pasted text.
    if (IsMiddleButton(e)) return true;
    if (IsOwnEvent(e)) {
        // Tab is caught here because QWidget::event would use it to move the focus before
        // keyPressEvent got a chance.
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return true;
    }
    return Base::event(e);
}

template <class Base>
void CGridEditorWidget<Base>::keyPressEvent(QKeyEvent* e) {
    // The callback captures the event by pointer, so it is valid only during this call; HandleKey
    // must run it at once and not keep it.
    HandleKey(e, [this, e] { Base::keyPressEvent(e); });
}

template <class Base>
void CGridEditorWidget<Base>::focusInEvent(QFocusEvent* e) {
    Base::focusInEvent(e);
    HandleFocusIn();
}

template <class Base>
void CGridEditorWidget<Base>::contextMenuEvent(QContextMenuEvent* e) {
    // The base handler is not called, since Qt's standard menu would offer Cut and Paste that do
    // not ask the grid.
    e->accept();
    HandleContextMenu(MenuPoint(e));
}

template <class Base>
void CGridEditorWidget<Base>::mouseDoubleClickEvent(QMouseEvent* e) {
    // Qt selects the word first; the grid is called last, as nothing here touches the widget after
    // it.
    Base::mouseDoubleClickEvent(e);
    HandleDoubleClick();
}

template <class Base>
void CGridEditorWidget<Base>::wheelEvent(QWheelEvent* e) {
    HandleWheel(e);
}

// Text from an input method is typed character by character, so that
// each one passes the cell's filter; the preedit text shows as it is.
template <class Base>
void CGridEditorWidget<Base>::inputMethodEvent(QInputMethodEvent* e) {
    // The base receives a copy of the event without the commit string; otherwise it would insert
    // the committed text itself and the loop below would add it again.
    const QString commit = e->commitString();
    QInputMethodEvent preedit(e->preeditString(), e->attributes());
    Base::inputMethodEvent(&preedit);
    QPointer<QWidget> self(this);
    for (const QChar qc : commit) {
        if (!self) return;
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(qc));
        keyPressEvent(&typed);
    }
    e->accept();
}

// The member functions are defined in this source file, so both versions must be instantiated here
// for other files to link. Another base class would need a line here and a branch at each cast in
// CGridEditorCore.
template class CGridEditorWidget<QLineEdit>;
template class CGridEditorWidget<QPlainTextEdit>;

CGridLineEditor::CGridLineEditor(QWidget* parent, CPGridBase* grid, int controlId, int row, int column)
    : CGridEditorWidget<QLineEdit>(parent, grid, controlId, row, column, false) {
    setFrame(false);
    setDragEnabled(false);
    setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
    // textEdited is not emitted by setText, so filling the field does not count as an edit.
    QObject::connect(this, &QLineEdit::textEdited, this, [this] { OnEdited(); });
}

void CGridLineEditor::dropEvent(QDropEvent* e) { e->ignore(); }

CGridTextEditor::CGridTextEditor(QWidget* parent, CPGridBase* grid, int controlId, int row, int column,
                                 bool enterBreaksLine)
    : CGridEditorWidget<QPlainTextEdit>(parent, grid, controlId, row, column, true, enterBreaksLine) {
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(false);
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(false);
    // QPlainTextEdit has no textEdited signal; textChanged also fires when the program sets the
    // text, which is why Init raises m_initialising.
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] { OnEdited(); });
}
