/*
 * Makes a single-line or multi-line Qt text field ask its dialog before the user changes it, and
 * ties its text to a bound value. Typed characters, pasted or dropped text and menu commands are
 * put to the dialog with PM_QUERYCHANGE, and the permitted ones are carried out. An EN_CHANGE
 * command that brings a new text then hands it to the value and sends PM_CHANGED. The shared code
 * reaches the widget by casting it to QLineEdit or QPlainTextEdit, and gets Qt's own handling of
 * an event as the callable base. Messages to the dialog may end in the field's destruction, which
 * is why a QPointer named self is tested after many of them.
 */
#include "uiframework/controls/PEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>

#include "foundation/env/Message.h"
#include "foundation/values/Date.h"
#include "platform/CharCase.h"
#include "uiframework/controls/CaretKeys.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/QtText.h"

int g_EditSelectAllOnFocus = 1;
int g_EditSelectAllMultiLine = 0;
// When 0, Up and Down in a single-line field go the way of any other key, whatever the key mode.
int g_ArrowKeysMoveFocus = 1;
bool g_EditFocusFromGrid = false;
// While set, a field that moves leaves its spin strip where it is.
bool g_SuppressSpinMove = false;

namespace {

// Keys Qt's editors use without changing the text: moving, selecting,
// copying, and the keys the dialog takes (Enter, Escape, F1 ...).
bool IsNonChangingKey(const QKeyEvent* event) {
    if (IsCaretOrSelectionKey(event) || event->matches(QKeySequence::Copy)) return true;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Menu: return true;
        // Qt numbers its function keys in one run, so a range test covers F1 to F35.
        default: return event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35;
    }
}

}  // namespace

// Keys outside the table, digits and punctuation among them, give kKeyNone; they reach the field
// through the character in the event's text, not through a key code.
int EditKeyCodeOf(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // the same codes
    switch (key) {
        case Qt::Key_Backspace: return kKeyBack;
        case Qt::Key_Tab: return kKeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_PageUp: return kKeyPrior;
        case Qt::Key_PageDown: return kKeyNext;
        case Qt::Key_End: return kKeyEnd;
        case Qt::Key_Home: return kKeyHome;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        case Qt::Key_Insert: return kKeyInsert;
        case Qt::Key_Delete: return kKeyDelete;
        case Qt::Key_F4: return kKeyF4;
        default: return kKeyNone;
    }
}

// Tries the platform's key bindings first and then the bare keys without regard to modifiers, so
// that Left with a combination no binding names still counts. Shift, Ctrl, Alt and Meta count too,
// since pressed alone they change no text.
bool IsCaretOrSelectionKey(const QKeyEvent* event) {
    static const QKeySequence::StandardKey kKeys[] = {
        QKeySequence::SelectAll,
        QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord, QKeySequence::MoveToNextLine, QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextPage, QKeySequence::MoveToPreviousPage, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::MoveToStartOfDocument, QKeySequence::MoveToEndOfDocument, QKeySequence::SelectNextChar,
        QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextLine, QKeySequence::SelectPreviousLine, QKeySequence::SelectNextPage,
        QKeySequence::SelectPreviousPage, QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock, QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
    };
    for (const QKeySequence::StandardKey key : kKeys) {
        if (event->matches(key)) return true;
    }
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta: return true;
        default: return false;
    }
}

CPEditBase* GetPEdit(QWidget* widget) { return dynamic_cast<CPEditBase*>(widget); }

CPEditBase::CPEditBase(QWidget* widget) : m_widget(widget) {}

CPEditBase::~CPEditBase() {
    // deleteLater leaves the deletion to the event loop, so a strip whose own step is still being
    // handled is not deleted under itself.
    if (m_spinStrip) m_spinStrip->deleteLater();
}

// ---------------------------------------------------------------------------
// The widget underneath

CString CPEditBase::WindowText() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) return FromQString(line->text());
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) return FromQString(multi->toPlainText());
    return CString();
}

// Replaces the whole text without asking the dialog. Both Qt calls also clear the undo history, so
// the user cannot undo past this point.
void CPEditBase::SetWindowTextRaw(const CString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        line->setText(ToQString(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        multi->setPlainText(ToQString(text));
    }
}

// Positions count characters from 0, and without a selection both ends are the caret's position.
// The start is never greater than the end, whichever way the selection was made, so SetSel with
// the same two numbers restores the range with the caret at its end.
void CPEditBase::GetSel(int& start, int& end) const {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        if (line->hasSelectedText()) {
            start = line->selectionStart();
            end = line->selectionEnd();
        } else {
            start = end = line->cursorPosition();
        }
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        const QTextCursor c = multi->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
    } else {
        start = end = 0;
    }
}

// A negative end means the end of the text, and positions beyond the text are clamped to it. In a
// text of 5 characters, (0, -1) selects 0 to 5 and (2, 9) selects 2 to 5.
void CPEditBase::SetSel(int start, int end) {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        const int length = line->text().size();
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, 0, length);
        if (start == end) {
            line->setCursorPosition(end);
        } else {
            line->setSelection(start, end - start);
        }
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        // characterCount includes the closing paragraph separator that a document has even when
        // empty, so it is one more than the last caret position: an empty field counts 1 and has
        // length 0.
        const int length = multi->document()->characterCount() - 1;
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, 0, length);
        QTextCursor c = multi->textCursor();
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        multi->setTextCursor(c);
    }
}

bool CPEditBase::CanUndo() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) return line->isUndoAvailable();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) return multi->document()->isUndoAvailable();
    return false;
}

void CPEditBase::InsertText(const CString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        line->insert(ToQString(text));
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        multi->insertPlainText(ToQString(text));
    }
}

// QPlainTextEdit has no such property, so a multi-line field answers 0.
int CPEditBase::TextLimit() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) return line->maxLength();
    return 0;
}

void CPEditBase::EnsureCaretVisible() {
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) multi->ensureCursorVisible();
    // A line edit keeps its caret in view by itself.
}

bool CPEditBase::HasFocus() const { return m_widget && m_widget->hasFocus(); }

// ---------------------------------------------------------------------------
// The field's operations

bool CPEditBase::IsMultiLine() const { return qobject_cast<QPlainTextEdit*>(m_widget) != nullptr; }

bool CPEditBase::GetFocusSelectMode() const {
    return (IsMultiLine() ? g_EditSelectAllMultiLine : g_EditSelectAllOnFocus) != 0;
}

// Reading also makes the window's text the held one. OnReflectCommand compares against the held
// text, so an EN_CHANGE that comes after this call finds nothing new unless the text has changed
// again.
CString CPEditBase::GetText() {
    m_valueText = WindowText();
    return m_valueText;
}

void CPEditBase::SetText(const CString& text) {
    m_valueText = text;
    ShowValue();
}

// With the focus the field shows the edit form of its value, without it the held text itself.
// m_showing marks the write as the program's own, so that an EN_CHANGE arriving during it does not
// write the value back. Text that is already there is not set again, which keeps the caret and the
// undo history.
void CPEditBase::ShowValue() {
    if (!m_widget) return;
    m_showing = true;
    const CString text = HasFocus() ? GetEditText() : m_valueText;
    if (WindowText() != text) SetWindowTextRaw(text);
    m_showing = false;
}

CString CPEditBase::GetEditText() const { return EditTextOf(m_flags, m_valueText); }

// Looks at the window's text, not at the bound value, and takes it over as the held text just as
// GetText does.
bool CPEditBase::IsEmpty() {
    m_valueText = WindowText();
    return m_valueText.IsEmpty();
}

int CPEditBase::GetInt() { return TextToInt(WindowText()); }

// A field that already stands in the dialog under the id is only set up again; otherwise it takes
// the place of the control there. When SubclassCtrl fails, flags and owner stay as they were.
// ShowValue comes last because the text shown depends on the flags.
bool CPEditBase::Attach(CPDialog* dialog, int id, unsigned flags) {
    if (!dialog) return false;
    if (dialog->GetDlgItem(id) != m_widget) {
        // The alignment given to the replaced line edit is read before the exchange, while that
        // widget is surely there. ApplyAlignment uses it whenever the text need not stand right.
        if (auto* old = qobject_cast<QLineEdit*>(dialog->GetDlgItem(id))) m_ownAlignment = old->alignment();
        if (!dialog->SubclassCtrl(id, m_widget, m_autoDelete)) return false;
    }
    SetFlags(flags);
    SetOwner(dialog, id);
    ShowValue();
    return true;
}

// For a field that replaces nothing: the owner is its parent widget and the id is the one the
// widget already bears. The widget must exist, as it is used without a test.
bool CPEditBase::AttachWindow(unsigned flags) {
    SetFlags(flags);
    SetOwner(m_widget->parentWidget(), GetCtrlIdOf(m_widget));
    ShowValue();
    return true;
}

// A kind or editability missing from the flags keeps its former setting, or becomes PEF_TEXT and
// PEF_EDITABLE if there was none. The remaining flags are replaced as given:
// SetFlags(PEF_READONLY) on a date field leaves it a date field, but drops the other flags it had.
// Returns the flags from before the call.
unsigned CPEditBase::SetFlags(unsigned flags) {
    const unsigned former = m_flags;
    unsigned kind = flags & PEF_KIND_MASK;
    if (kind == 0) kind = (former & PEF_KIND_MASK) ? (former & PEF_KIND_MASK) : unsigned(PEF_TEXT);
    unsigned editability = flags & (PEF_EDITABLE | PEF_READONLY);
    if (editability == 0) {
        editability = (former & (PEF_EDITABLE | PEF_READONLY)) ? (former & (PEF_EDITABLE | PEF_READONLY)) : unsigned(PEF_EDITABLE);
    }
    m_flags = (flags & ~unsigned(PEF_KIND_MASK | PEF_EDITABLE | PEF_READONLY)) | kind | editability;
    if (m_widget) {
        // A read-only field is left out of the Tab order but takes a click.
        m_widget->setFocusPolicy((m_flags & PEF_EDITABLE) && !IsReadOnly() ? Qt::StrongFocus : Qt::ClickFocus);
        // Qt's own editing is off too: nothing changes a read-only field.
        if (auto* line = qobject_cast<QLineEdit*>(m_widget)) line->setReadOnly(IsReadOnly());
        if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) multi->setReadOnly(IsReadOnly());
        // The kind may have changed, and with it whether the text stands right.
        ApplyAlignment();
        m_widget->update();
    }
    return former;
}

void CPEditBase::SetReadOnly(bool readOnly) {
    // The current flags are passed back with only the editability exchanged, since SetFlags would
    // drop the ones left out. Both bits are cleared first so that exactly one of them is set
    // afterwards.
    SetFlags((m_flags & ~unsigned(PEF_EDITABLE | PEF_READONLY)) | (readOnly ? PEF_READONLY : PEF_EDITABLE));
    if (m_spinStrip) {
        // A disabled field keeps its strip disabled even when it becomes editable.
        m_spinStrip->setEnabled(!readOnly && m_widget->isEnabled());
        m_spinStrip->update();
    }
}

void CPEditBase::SetAlignment(int alignment) {
    m_alignment = alignment;
    ApplyAlignment();
}

// Alignment 2 puts the text right in any kind of field, and -1 leaves the choice to the kind, so
// that numeric kinds stand right. With any other setting the field keeps its own alignment.
bool CPEditBase::IsRightAligned() const {
    return m_alignment == 2 || (m_alignment == -1 && IsNumericEditKind(EditKind(m_flags)));
}

void CPEditBase::ApplyAlignment() {
    auto* line = qobject_cast<QLineEdit*>(m_widget);
    if (!line) return;
    // Numbers stand right while the field does not have the focus; while it
    // is edited the field has its own alignment.
    const Qt::Alignment wanted = !HasFocus() && IsRightAligned() ? (Qt::AlignRight | Qt::AlignVCenter) : m_ownAlignment;
    if (line->alignment() != wanted) line->setAlignment(wanted);
}

// The new strip takes over the read-only state the field has now; later changes reach it through
// SetReadOnly.
CPMScroll* CPEditBase::CreateSpinStrip() {
    auto* strip = new CPMScroll(m_widget, false);
    m_spinStrip = strip;
    if (IsReadOnly()) strip->setEnabled(false);
    return strip;
}

void CPEditBase::SetSpinStrip(CPMScroll* strip) { m_spinStrip = strip; }

// The dialog may move the focus while it decides, and HandleFocusIn then selects anew. The
// selection is therefore read before the question and put back after it; otherwise a permitted
// character could replace a different part of the text than the user had selected.
int CPEditBase::QueryChange(int argument) {
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const int answer = SendCtrlNotifyEx(PM_QUERYCHANGE, m_widget, argument);
    SetSel(start, end);
    EnsureCaretVisible();
    return answer;
}

// Answers the other way round from MayEdit: 0 when the change may happen, 1 when it is refused. In
// both, a read-only field refuses without the dialog being asked.
int CPEditBase::MayChange(int argument) { return !IsReadOnly() && QueryChange(argument) != 0 ? 0 : 1; }

bool CPEditBase::MayEdit() { return !IsReadOnly() && QueryChange(0) != 0; }

void CPEditBase::Refuse() { SendCtrlNotify(m_widget, PM_CHANGEREFUSED); }

void CPEditBase::SetFocusSelection() {
    if (!m_widget) return;
    if (!g_EditSelectAllOnFocus) {
        SetSel(-1, -1);
    } else if (g_EditSelectAllMultiLine || !IsMultiLine()) {
        SetSel(0, -1);
    } else if (g_EditFocusFromGrid || QGuiApplication::mouseButtons() == Qt::NoButton) {
        SetSel(-1, -1);
    }
    EnsureCaretVisible();
}

// ---------------------------------------------------------------------------
// The control part

void CPEditBase::UpdateFromValue() { SetText(GetValueText()); }

// Takes the window's text as the held one and hands it to the bound value; an unbound field
// changes only its held text.
void CPEditBase::UpdateValue() {
    m_valueText = WindowText();
    if (CPCtrlConnector* connector = GetConnector()) connector->SetText(m_valueText);
}

int CPEditBase::OnReflectCommand(int code) {
    switch (code) {
        case EN_SETFOCUS: SendCtrlNotifyEx(PM_SETFOCUS, m_widget, code); break;
        case EN_KILLFOCUS: {
            // A value that took the text shows it in its own form again; a
            // rejected text stays for the user to mend.
            const CPCtrlConnector* connector = GetConnector();
            if (connector && connector->IsValid()) UpdateFromValue();
            // PM_KILLFOCUS goes out before PM_COMMITTED. A handler of the first may close the
            // window and destroy the field, and then the second is not sent.
            QPointer<QWidget> self(m_widget);
            SendCtrlNotifyEx(PM_KILLFOCUS, m_widget, code);
            if (self) SendCtrlNotifyEx(PM_COMMITTED, m_widget, code);
            break;
        }
        case EN_CHANGE:
            // While ShowValue writes, the command still goes on to the dialog, but the value is
            // not set and PM_CHANGED is not sent.
            if (m_showing) break;
            // An edit that left the text as it was (a refused drop into a
            // multi-line field still reports one) is no change: not for the
            // value, nor for the dialog.
            if (WindowText() == m_valueText) return -1;
            // The value has the text before PM_CHANGED goes out, so a handler that reads the value
            // finds the new one.
            UpdateValue();
            SendCtrlNotifyEx(PM_CHANGED, m_widget, code);
            break;
        default: break;
    }
    return 1;
}

// Class 2 for a read-only field, or one that should look so, holds only while no class of its own
// was set. A disabled field gets class 2 whatever its own class is.
int CPEditBase::GetCtlColorClass(int) {
    if (m_colorClass == 0 && (IsReadOnly() || (m_flags & PEF_READONLY_LOOK))) return 2;
    if (m_widget && !m_widget->isEnabled()) return 2;
    return m_colorClass;
}

// The input background needs class 99, PEF_INPUT_BACK and a black system text colour. Under a
// colour scheme with any other text colour the system's window colour is used, so that text and
// background still go together.
COLORREF CPEditBase::GetCtlColor(int, bool background) {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (!background) return text;
    if (m_colorClass == 99 && (m_flags & PEF_INPUT_BACK) && text == RGB(0, 0, 0)) return GetPColor().GetColor(PCOLOR_INPUTBACK);
    return GetSysColor(COLOR_WINDOW);
}

// Judges the text now in the window by the field's flags; the bound value is not asked.
int CPEditBase::QueryValid() { return IsEditTextValid(m_flags, WindowText()) ? PISVALID_VALID : PISVALID_INVALID; }

// The sign of m_enterTarget chooses the rule. With -1005 Enter goes to control 1005 in any case;
// with 1005 it goes there only from an empty field, and a filled one gives 0.
int CPEditBase::GetNextCtrlId() {
    if (m_enterTarget < 0) return -m_enterTarget;
    return WindowText().IsEmpty() ? m_enterTarget : 0;
}

// A step asks for permission like a keystroke, and a refused one returns 1. When SpinEditText
// gives no text the field stays as it is, yet PM_COMMITTED is still sent and the step counts as
// done.
int CPEditBase::OnSpin(int step) {
    if (!MayEdit()) {
        Refuse();
        return 1;
    }
    QPointer<QWidget> self(m_widget);
    const std::optional<CString> text =
        SpinEditText(m_flags, WindowText(), step, TextLimit(), CPDate(CPDate::kToday).Format(2, '-'));
    if (text) {
        // Written as the user would: the change is reported like a typed one.
        SetWindowTextRaw(*text);
        if (!self) return 0;
        SendCtrlNotifyEx(PM_CHANGED, m_widget, step);
        if (!self) return 0;
        UpdateValue();
    }
    m_widget->repaint();
    SendCtrlNotifyEx(PM_COMMITTED, m_widget, step);
    return 0;
}

// Reads the text a last time while the widget can still give it, so that the held text outlives
// the window; the base class then lets go of the value.
void CPEditBase::OnCtrlWindowDestroyed() {
    m_valueText = WindowText();
    if (m_spinStrip) m_spinStrip->deleteLater();
    CPCtrl::OnCtrlWindowDestroyed();
}

bool CPEditBase::GetToolTipText(CString& text) {
    // The dialog flag may outlast the dialog itself, whose pointer is then null. The cast passes
    // the null on, and the answer is false.
    auto* dialog = IsOwnerDialog() ? dynamic_cast<CPDialog*>(GetOwner()) : nullptr;
    return dialog && dialog->OnCtrlToolTipText(GetCtrlId(), text);
}

// ---------------------------------------------------------------------------
// Commands

void CPEditBase::DoCopy() {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) line->copy();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) multi->copy();
}

// DoCut, DoClear, DoUndo and DoPaste change the text without asking. The methods below that call
// them get permission first, and a new caller has to do the same.
void CPEditBase::DoCut() {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) line->cut();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) multi->cut();
}

void CPEditBase::DoClear() {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        // Without a selection del would remove the character after the caret, so it is called only
        // when something is selected.
        if (line->hasSelectedText()) line->del();
    } else if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor c = multi->textCursor();
        c.removeSelectedText();
        multi->setTextCursor(c);
    }
}

void CPEditBase::DoUndo() {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) line->undo();
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) multi->undo();
}

void CPEditBase::DoPaste(const CString& clipboardText) {
    // The cleaned text goes into the field; the clipboard is left as it is.
    const CString text = CleanPasteText(clipboardText, IsMultiLine());
    // When cleaning leaves nothing, the insertion is skipped; inserting an empty text would delete
    // the selection.
    if (!text.IsEmpty()) InsertText(text);
}

// True says that the command was an edit command, a refused one included. Copying alone needs no
// permission, because it leaves the text as it is.
bool CPEditBase::OnMenuCommand(int commandId) {
    switch (commandId) {
        case ID_EDIT_COPY: DoCopy(); return true;
        case ID_EDIT_CUT:
        case ID_EDIT_CLEAR:
        case ID_EDIT_UNDO:
        case ID_EDIT_PASTE:
            if (!MayEdit()) {
                Refuse();
                return true;
            }
            if (commandId == ID_EDIT_CUT) DoCut();
            if (commandId == ID_EDIT_CLEAR) DoClear();
            if (commandId == ID_EDIT_UNDO) DoUndo();
            if (commandId == ID_EDIT_PASTE) DoPaste(CPClipboard().GetText());
            return true;
        default: return false;
    }
}

// The way in for dropped text and for the middle button's paste. The question comes first, so a
// refused text does not touch the field.
void CPEditBase::InsertFromOutside(const CString& text) {
    if (!MayEdit()) {
        Refuse();
        return;
    }
    DoPaste(text);
}

// ---------------------------------------------------------------------------
// Keys and characters

void CPEditBase::HandleKeyPress(QKeyEvent* event, const Default& base) {
    // Judges a key in two stages: by its key code, and then by the character it types. A refused
    // key ends in the first stage. Printable characters go through TypeCharacter one by one. What
    // neither stage takes goes to Qt's handling if it leaves the text alone, and is otherwise
    // ignored, so that it travels on to the parent widget.
    QPointer<QWidget> self(m_widget);
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    const int key = EditKeyCodeOf(event);
    // Accepted in advance; the branches that give the key away call ignore again.
    event->accept();

    // The key itself.
    if ((key == kKeyUp || key == kKeyDown) && !IsMultiLine() && g_ArrowKeysMoveFocus && m_keyMode == 0) {
        // Only a dialog that is the direct parent moves the focus. Within any other parent the key
        // is ignored and passed upwards.
        if (auto* dialog = dynamic_cast<CPDialog*>(m_widget->parentWidget())) {
            dialog->MoveFocus(key == kKeyUp);
        } else {
            event->ignore();
        }
        return;
    }
    const PEditKey pressed = PEditKey::Pressed(key, ctrl, shift, alt);
    // Alt+Down needs the dialog's permission even where ClassifyEditKey does not count it as a
    // change.
    const bool altDown = alt && key == kKeyDown;
    bool keyPermitted = false;
    if (ClassifyEditKey(CanUndo(), pressed, m_keyMode) == kEditKeyChanges || altDown) {
        if (!MayEdit()) {
            if (self) Refuse();
            return;
        }
        keyPermitted = true;
    }

    // The character it types.
    const bool singleLineEnter = !IsMultiLine() && key == kKeyReturn;
    std::optional<unsigned char> ch;
    bool representable = true;
    if (ctrl && key >= 'A' && key <= 'Z') {
        // Ctrl with a letter gives the matching control character: Ctrl+C is 67 - 65 + 1 = 3 and
        // Ctrl+V is 86 - 65 + 1 = 22, the codes TypeCharacter looks for.
        ch = static_cast<unsigned char>(key - 'A' + 1);
    } else if (key == kKeyBack) {
        ch = ctrl ? 127 : 8;
    } else if (key == kKeyReturn) {
        ch = ctrl ? 10 : 13;
    } else if (key == kKeyEscape) {
        ch = 27;
    } else if (!ctrl && !alt && !event->text().isEmpty() && event->text()[0].isPrint()) {
        // Held with Ctrl or Alt a key types nothing (Alt's letters are the
        // dialog's mnemonics). Every character of the event goes its own
        // way: a composed key may give more than one.
        const QString text = event->text();
        for (const QChar qc : text) {
            // Converts the character to the library's text and back. One that does not return the
            // same cannot be held by that text and is treated as not representable.
            const CString c = FromQString(QString(qc));
            const bool exact = ToQString(c) == QString(qc);
            // The character before this one may have led to the field's destruction.
            if (!self) return;
            TypeCharacter(static_cast<unsigned char>(c[0]), exact, PEditKey::Typed(static_cast<unsigned char>(c[0]), ctrl, shift, alt),
                          [this, c] { InsertText(c); });
        }
        return;
    }
    // Enter types nothing in a single-line field; unless the key stage took it, it ends at
    // IsNonChangingKey below and goes to Qt.
    if (ch && !singleLineEnter) {
        const PEditKey typed = PEditKey::Typed(*ch, ctrl, shift, alt);
        // The classes are compared by their order, here and in TypeCharacter, so their sequence in
        // the enumeration matters.
        if (ClassifyEditKey(CanUndo(), typed, m_keyMode) >= kEditCharChanges) {
            TypeCharacter(*ch, representable, typed, base);
            return;
        }
    }
    // No character of its own that changes the field.
    if (keyPermitted) {
        // Shift+Insert goes through DoPaste so that the text is cleaned; Qt's own paste would pass
        // CleanPasteText by.
        if (key == kKeyInsert && shift) {
            DoPaste(CPClipboard().GetText());
        } else {
            base();
        }
        return;
    }
    if (IsNonChangingKey(event)) {
        base();
        return;
    }
    event->ignore();  // the dialog's, if anyone's
}

// Carries out one character when the dialog permits the change and IsEditCharAllowed accepts it
// for the field's flags and present text. A character whose class lies below kEditCharChanges is
// dropped without a message. Copying is not put to the dialog.
void CPEditBase::TypeCharacter(unsigned char ch, bool representable, const PEditKey& key, const Default& insert) {
    QPointer<QWidget> self(m_widget);
    const PEditKeyClass cls = ClassifyEditKey(CanUndo(), key, m_keyMode);
    if (cls < kEditCharChanges) return;
    const CString text = WindowText();
    const bool permitted = cls == kEditKeyCopy || MayEdit();
    if (!self) return;
    const bool allowed = representable && IsEditCharAllowed(CanUndo(), m_flags, text, key);
    // Missing permission and a forbidden character end alike: the dialog is offered the character
    // with PM_ACTIVATE, or 0 for one that is not representable. Only when it answers 0 is the
    // refusal reported.
    if (!permitted || !allowed) {
        // The dialog may use a character the field refuses.
        if (SendCtrlNotifyEx(PM_ACTIVATE, m_widget, representable ? ch : 0) == 0 && self) Refuse();
        return;
    }
    // 3, 22, 24 and 26 are Ctrl+C, V, X and Z. They run the field's own commands, which is how a
    // paste gets cleaned; another permitted control character goes on to insert.
    if (key.ctrl) {
        switch (ch) {
            case 3: DoCopy(); return;
            case 22: DoPaste(CPClipboard().GetText()); return;
            case 24: DoCut(); return;
            case 26: DoUndo(); return;
            default: break;
        }
    }
    insert();
    if (!self) return;
    // The dash of an identity number follows its sixth digit.
    if (IsOrgNoEditKind(EditKind(m_flags)) && ch >= '0' && ch <= '9') {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        if (WantsOrgNoDash(WindowText(), start, end)) {
            InsertText("-");
            // Six digits and the dash fill positions 0 to 6, so the caret belongs at 7: 123456
            // becomes 123456- and the next digit follows the dash.
            SetSel(7, 7);
            EnsureCaretVisible();
        }
    }
}

void CPEditBase::HandleInputMethod(QInputMethodEvent* event, const std::function<void(QInputMethodEvent*)>& base) {
    QPointer<QWidget> self(m_widget);
    const QString commit = event->commitString();
    // A read-only field takes no part in composing; only text that is actually committed is
    // reported as refused.
    if (IsReadOnly()) {
        if (!commit.isEmpty()) Refuse();
        event->accept();
        return;
    }
    // The text being composed shows as the input method has it; committed
    // text is typed character by character.
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    // This event carries no commit string. With it Qt would insert the committed text unasked, and
    // the loop below would insert it a second time.
    base(&preedit);
    for (const QChar qc : commit) {
        if (!self) return;
        const CString c = FromQString(QString(qc));
        const unsigned char ch = static_cast<unsigned char>(c[0]);
        TypeCharacter(ch, ToQString(c) == QString(qc), PEditKey::Typed(ch), [this, c] { InsertText(c); });
    }
    event->accept();
}

// ---------------------------------------------------------------------------
// Focus, mouse and menu

void CPEditBase::HandleFocusIn(QFocusEvent* event, const Default& base) {
    // Qt has already moved the focus when this event arrives, so HasFocus answers true and
    // ApplyAlignment gives the field its own alignment. The selection is set after base, because
    // QLineEdit makes one of its own when it gets the focus by Tab.
    m_widget->update();
    m_savedSelStart = m_savedSelEnd = 0;
    // Kept for HandleMousePress: when a click brings the focus, Qt sends this event before the
    // press.
    m_focusByClick = event->reason() == Qt::MouseFocusReason;
    const CString editText = GetEditText();
    // A difference in case alone does not rewrite the field. SetText also makes the edit form the
    // held text, against which the next EN_CHANGE is compared.
    if (cp1252::CompareNoCase(editText.view(), m_valueText.view()) != 0) SetText(editText);
    ApplyAlignment();
    base();
    if (GetFocusSelectMode()) {
        SetSel(0, -1);
    } else {
        SetSel(-1, -1);
    }
    EnsureCaretVisible();
    SetFocusSelection();
}

void CPEditBase::HandleFocusOut(QFocusEvent*, const Default& base) {
    m_widget->update();
    // Read before base, in which QLineEdit drops its selection when the focus goes to another
    // widget.
    GetSel(m_savedSelStart, m_savedSelEnd);
    if (EditKind(m_flags) == PEF_DATE) {
        // The value holds the date already; the field shows its full form.
        const CString text = WindowText();
        const std::optional<CString> normal = NormalizedDateText(text);
        // A text that yields no date is left as it stands.
        if (normal && *normal != text) {
            SetText(*normal);
            // A date the value could not read in its short form reaches it now.
            const CPCtrlConnector* connector = GetConnector();
            if (connector && !connector->IsValid()) UpdateValue();
        }
    }
    base();
    ApplyAlignment();
}

// The right button opens the menu at the press and does not reach Qt. For the left button Qt's
// handling runs first; the two cases after it send a release of their own, which ends the drag
// selection begun by the press.
void CPEditBase::HandleMousePress(QMouseEvent* event, const Default& base) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        OnContextMenu(0, event->position().toPoint());
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        event->accept();  // the paste of the selection comes with the release
        return;
    }
    QPointer<QWidget> self(m_widget);
    // Taken and cleared at once, so that only the click that brought the focus selects the whole
    // text and the next one places the caret.
    const bool clickGaveFocus = m_focusByClick;
    m_focusByClick = false;
    // 1 marks a click in progress; 2, found after base, means that a window came up during it.
    EditClickState = 1;
    if (auto* multi = qobject_cast<QPlainTextEdit*>(m_widget)) {
        // Dragging selected text away would move it without asking: a press
        // inside the selection only places the caret.
        QTextCursor c = multi->textCursor();
        const int at = multi->cursorForPosition(multi->viewport()->mapFrom(m_widget, event->position().toPoint())).position();
        if (c.hasSelection() && at >= c.selectionStart() && at <= c.selectionEnd()) {
            c.clearSelection();
            multi->setTextCursor(c);
        }
    }
    base();
    if (!self) return;
    if (EditClickState == 2) {
        // A window opened during the click: the click ends here.
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), event->button(),
                            Qt::NoButton, event->modifiers());
        QApplication::sendEvent(m_widget, &release);
    } else if (clickGaveFocus && GetFocusSelectMode()) {
        // The click that brought the focus selects the whole text; it does
        // not go on into a drag selection.
        SetSel(0, -1);
        EnsureCaretVisible();
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), event->button(),
                            Qt::NoButton, event->modifiers());
        QApplication::sendEvent(m_widget, &release);
    }
    EditClickState = 0;
}

void CPEditBase::HandleMouseRelease(QMouseEvent* event, const Default& base) {
    if (event->button() == Qt::MiddleButton) {
        // The middle button pastes the selection where the platform has one:
        // like any paste, only when the field may change.
        event->accept();
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) return;
        // The text goes in at the caret or over the selection, not at the point clicked, since the
        // press did not reach Qt.
        InsertFromOutside(FromQString(clipboard->text(QClipboard::Selection)));
        return;
    }
    // The press was handled without Qt, so its release is kept from Qt too.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    base();
}

void CPEditBase::HandleContextMenu(QContextMenuEvent* event) {
    event->accept();
    // A right click opened the menu when it was pressed; the keyboard's
    // menu key opens it at the field's corner.
    if (event->reason() == QContextMenuEvent::Keyboard) OnContextMenu(0, QPoint(1, 1));
}

// The focus comes first, because gaining it can change the selection on which the edit commands
// depend. Then the field enters its commands, the windows around it add theirs, and the menu opens
// only if it has items.
void CPEditBase::OnContextMenu(int, const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(m_widget, point.x(), point.y());
    if (!menu) return;
    QPointer<QWidget> self(m_widget);
    if (!HasFocus()) {
        if (auto* dialog = dynamic_cast<CPDialog*>(m_widget->parentWidget())) {
            dialog->NextDlgCtl(m_widget);
        } else {
            m_widget->setFocus(Qt::PopupFocusReason);
        }
    }
    if (!self) return;
    UpdateEditCommands();
    NotifyContextMenuParents(m_widget);
    if (menu->HasItems()) menu->Track();
}

// Editability, selection and undo state decide which commands are offered. The dialog is not asked
// here but in OnMenuCommand, once a command has been chosen.
void CPEditBase::UpdateEditCommands() {
    CRButtonMenu* menu = GetSharedRButtonMenu();
    if (!menu || !menu->GetMenu()) return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    menu->AddEditCommands(m_widget, !IsReadOnly(), start != end, CanUndo() ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Painting and moving

void CPEditBase::PaintExtra(QWidget* surface, const QRect& client) {
    // The answer is a set of bits: 1 marks the top left corner in green, 2 the top right in red, 3
    // both. Any other answer draws nothing. The question is asked at each painting, so a handler
    // that repaints the field would bring it on again.
    const int marks = SendCtrlNotify(m_widget, PM_PAINTEXTRA);
    if (marks < 1 || marks > 3) return;
    QPainter p(surface);
    const int left = client.x();
    const int top = client.y();
    const int right = client.x() + client.width();
    if (marks & 2) {
        p.setPen(QColor(255, 0, 0));
        // The rows get shorter from 5 pixels to 1, which makes a triangle with its right angle in
        // the corner. right lies one past the last column and is not drawn: with left 0 and width
        // 100 the first row covers columns 95 to 99, the last only 99.
        for (int i = 0; i < 5; ++i) DrawLineExcludingEnd(p, right - 5 + i, top + i, right, top + i);
    }
    if (marks & 1) {
        p.setPen(QColor(0, 192, 0));
        // Drawn from right to left, with left - 1 as the end that is left out: the first row
        // covers left + 4 down to left, the last only left.
        for (int i = 0; i < 5; ++i) DrawLineExcludingEnd(p, left + 4 - i, top + i, left - 1, top + i);
    }
}

void CPEditBase::OnMoved() {
    if (m_spinStrip && !g_SuppressSpinMove) m_spinStrip->Reposition();
}

// ---------------------------------------------------------------------------
// The single-line field

CPEdit::CPEdit(QWidget* parent) : CPEditWidget<QLineEdit>(parent) {
    // Dragging text out of the field would take it away without asking.
    setDragEnabled(false);
}

void CPEdit::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const int at = cursorPositionAt(event->position().toPoint());
    // The caret goes to the drop point, unless that point lies in the selection; then the
    // selection stays and the dropped text replaces it.
    if (!(hasSelectedText() && at >= selectionStart() && at <= selectionEnd())) setCursorPosition(at);
    InsertFromOutside(FromQString(data->text()));
}

void CPEdit::wheelEvent(QWheelEvent* event) { event->ignore(); }  // the window around scrolls

void CPEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // Keeps the corner marks inside the frame: a frame 2 pixels wide takes 2 from each side, and a
    // field without one uses its whole area.
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    PaintExtra(this, rect().adjusted(frame, frame, -frame, -frame));
}

// ---------------------------------------------------------------------------
// The multi-line field

CPMultiEdit::CPMultiEdit(QWidget* parent) : CPEditWidget<QPlainTextEdit>(parent) { setTabChangesFocus(true); }

// Qt asks this before it takes a drop or a paste, so data without text, such as a bare image, is
// turned away here.
bool CPMultiEdit::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void CPMultiEdit::insertFromMimeData(const QMimeData* source) {
    // Drops (and any paste Qt would make) are offered like a paste.
    if (source && source->hasText()) InsertFromOutside(FromQString(source->text()));
}

void CPMultiEdit::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    // QPlainTextEdit paints on its viewport, so the marks have to be drawn there and not on the
    // field itself.
    PaintExtra(viewport(), viewport()->rect());
}
