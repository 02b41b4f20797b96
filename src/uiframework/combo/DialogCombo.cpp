/*
 * Builds a combo from a framed widget, an edit inside it and a drop-down window made on demand,
 * and asks a data object or the host what the list shows. A typed key goes through the edit to
 * textChanged and OnEditChanged, which informs the host first and then refills or opens the
 * drop-down; other keys are classified and carried out by the edit. All combos share one current
 * drop-down, so methods check whose it is where that matters. Calls to the host or the drop-down
 * may destroy the widgets, hence the QPointer tests after them.
 */
#include "uiframework/combo/DialogCombo.h"

#include <string>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/CharCase.h"
#include "platform/ScopedValue.h"
#include "uiframework/combo/ComboDialog.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/combo/ImageList.h"
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/desktop/AppView.h"
#include "uiframework/dialog/PDialog2.h"
#include "uiframework/text/Clipboard.h"
#include "uiframework/text/QtText.h"

namespace {

// Set while a drop-down opens only because the edit became empty: it is
// never shown and closes at once, which clears the key.
bool s_silentOpen = false;

// Has no kEndOfColumns entry: DefaultComboColumns passes it on with its array length. Given to
// ColumnsOfTable it would be read past its end.
const ListColumnDesc kDefaultComboColumnTable[] = {
    {kColumnAlignLeft, 50, true, true},
    {kColumnAlignLeft, 50, true, true},
};

constexpr COLORREF kFocusedButtonEdge = 0xD4D0C8;  // the button's outer edge while focused

// The columns of a table ended by kEndOfColumns; empty for none.
ListColumnSpan ColumnsOfTable(const ListColumnDesc* table) {
    if (!table) return {};
    // The end mark is not counted. The span points into the table, so the table must outlive it.
    size_t count = 0;
    while (table[count].alignment != kEndOfColumns) ++count;
    return ListColumnSpan(table, count);
}

// Turns "12\tMiller" into "12 - Miller"; the row itself keeps its tabs.
CString TabsAsDashes(const CString& row) {
    CString text = row;
    text.Replace("\t", " - ");
    return text;
}

// Passes a question along until someone answers: for texts and filling the data object, then a
// CPDialog2 host, then the CAppView around the host, then a default. The value column, the new
// button and the image list skip the data object. The host is held by a QPointer, so once it is
// destroyed neither dialog nor view is found and the defaults apply. The data object is not owned
// and must outlive the chain.
class CComboHostChain : public CPComboHost {
public:
    CComboHostChain(QWidget* host, CPComboDialogData* data) : m_host(host), m_data(data) {}

    int GetValueColumn(int id) override {
        if (CPDialog2* d = Dialog()) return d->GetComboValueColumn(id);
        if (CAppView* v = View()) return v->GetComboValueColumn(id);
        return 0;
    }
    CString GetDisplayText(int id, const CString& row) override {
        CString text;
        // False from the data object passes the question on to the host.
        if (m_data && m_data->GetDisplayText(text, row)) return text;
        if (CPDialog2* d = Dialog()) return d->GetComboDisplayText(id, row);
        if (CAppView* v = View()) return v->GetComboDisplayText(id, row);
        return TabsAsDashes(row);
    }
    void FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) override {
        // True means the data object has filled the list; the host must not add its rows as well.
        if (m_data && m_data->FillList(id, list, filter, lastCharIsControl)) return;
        if (CPDialog2* d = Dialog()) {
            d->FillComboList(id, list, filter, lastCharIsControl);
        } else if (CAppView* v = View()) {
            v->FillComboList(id, list, filter, lastCharIsControl);
        }
    }
    CString GetHeaderText(int id) override {
        CString text;
        if (m_data && m_data->GetHeaderText(text)) return text;
        if (CPDialog2* d = Dialog()) return d->GetComboHeaderText(id);
        if (CAppView* v = View()) return v->GetComboHeaderText(id);
        return CString();
    }
    ListColumnSpan GetColumns(int id) override {
        const ListColumnDesc* table = nullptr;
        // Unlike the texts, a data object decides here alone: if it returns no table, the host is
        // not asked and the default columns apply.
        if (m_data) {
            table = m_data->GetColumns();
        } else if (CPDialog2* d = Dialog()) {
            table = d->GetComboColumns(id);
        } else if (CAppView* v = View()) {
            table = v->GetComboColumns(id);
        }
        const ListColumnSpan columns = ColumnsOfTable(table);
        // A table holding just the end mark counts as no table.
        return columns.empty() ? DefaultComboColumns() : columns;
    }
    void OnNewButton(int id) override {
        if (CPDialog2* d = Dialog()) {
            d->OnComboNewButton(id);
        } else if (CAppView* v = View()) {
            v->OnComboNewButton(id);
        }
    }
    CPImageList* GetImageList(int id) override {
        if (CPDialog2* d = Dialog()) return d->GetComboImageList(id);
        if (CAppView* v = View()) return v->GetComboImageList(id);
        return nullptr;
    }

private:
    CPDialog2* Dialog() const { return qobject_cast<CPDialog2*>(m_host.data()); }
    CAppView* View() const {
        // A combo on a view stands on the view's content widget.
        for (QWidget* w = m_host; w; w = w->parentWidget()) {
            if (auto* view = qobject_cast<CAppView*>(w)) return view;
        }
        return nullptr;
    }

    QPointer<QWidget> m_host;
    CPComboDialogData* m_data;
};

// The model's ownership is handed over after Attach has succeeded. On failure the combo is deleted
// and null returned without that step.
CPCtrl* MakeDateCombo(CPDialog2& dialog, int id, CPDateControlData* model, bool ownsModel, CPCtrlConnector* value) {
    auto* combo = new CPDialogCombo;
    combo->SetAutoDelete(true);
    if (!combo->Attach(&dialog, id, model)) {
        delete combo;
        return nullptr;
    }
    combo->SetOwnsValueObject(ownsModel);
    if (value) value->Connect(combo);
    return combo;
}

// Whether the widget is the drop-down or lies inside one.
bool IsInsideDropDown(const QWidget* w) {
    // The walk starts at w itself; null gives false.
    for (; w; w = w->parentWidget()) {
        if (dynamic_cast<const CPBaseComboDialog*>(w)) return true;
    }
    return false;
}

}  // namespace

bool IsSilentDropDownOpen() { return s_silentOpen; }

ListColumnSpan DefaultComboColumns() { return ListColumnSpan(kDefaultComboColumnTable); }

std::unique_ptr<CPComboHost> MakeComboHost(QWidget* host, CPComboDialogData* data) {
    return std::make_unique<CComboHostChain>(host, data);
}

// ---------------------------------------------------------------------------
// The edit

CPDialogComboEdit::CPDialogComboEdit(CPDialogCombo* combo) : CPEdit(combo), m_combo(combo) { setFrame(false); }

// GetOpenDropDown answers with this edit's own drop-down, so one that belongs to another combo
// stays open.
CPDialogComboEdit::~CPDialogComboEdit() {
    // An open drop-down of this edit goes with it.
    if (CPBaseComboDialog* open = GetOpenDropDown()) {
        open->SetActive(false);
        open->Close(false, kCloseUpCancelled);
    }
}

bool CPDialogComboEdit::Create(int editId, int x, int y, int right, int bottom, CPDateControlData* dateModel,
                               CPComboDialogData* data) {
    // Must come first: the flags for AttachWindow and the date text below depend on the mode set
    // here.
    SetValueObject(dateModel, data);
    SetCtrlIdOf(this, editId);
    if (m_combo && m_combo->GetHost()) setFont(m_combo->GetHost()->font());
    // right and bottom are exclusive edges: x 2 and right 100 make the edit 98 wide.
    setGeometry(x, y, right - x, bottom - y);
    AttachWindow(PEF_EDITABLE | (m_dateMode ? PEF_DATE : PEF_TEXT));
    if (m_dateMode && !m_combo->IsFlat()) {
        m_dateModel->SetOwner(m_combo);
        ShowDateText();
    }
    show();
    return true;
}

// The date model wins: if both objects are given, data is dropped and the edit is in date mode.
void CPDialogComboEdit::SetValueObject(CPDateControlData* dateModel, CPComboDialogData* data) {
    m_dateModel = dateModel;
    m_data = dateModel ? nullptr : data;
    m_dateMode = dateModel != nullptr;
    if (m_dateModel && m_combo) m_dateModel->SetOwner(m_combo);
}

// The current drop-down is shared by all combos. The result is null when none is open or when it
// belongs to another edit.
CPBaseComboDialog* CPDialogComboEdit::GetOpenDropDown() const {
    auto* open = dynamic_cast<CPBaseComboDialog*>(GetCurrentDropDown());
    return open && open->GetComboEdit() == this ? open : nullptr;
}

// Closes this edit's own drop-down without taking a row. False tells the caller that there was
// nothing to cancel.
bool CPDialogComboEdit::CancelDropDown() {
    CPBaseComboDialog* open = GetOpenDropDown();
    if (!open) return false;
    open->Close(false, false);
    return true;
}

void CPDialogComboEdit::ShowDateText() {
    if (!m_dateMode || !m_dateModel) return;
    CPDateEx first;
    int position = -1;
    // Just the first mark is shown; without a set, non-empty mark the text becomes empty.
    m_dateModel->GetFirstMark(first, &position);
    const CString text = first.IsSet() && !first.IsEmpty() ? first.CPDate::Format(2, '-') : CString();
    // Keeps OnEditChanged from taking this text for typing, which would inform the host and might
    // open the list.
    const ScopedValue setting(m_settingText, true);
    SetText(text);
}

// Brings the model in line with the text, and leaves it alone if its single mark already is the
// typed date. If the text yields no date and there is no mark, nothing happens either. Several
// marks are replaced by the one typed date.
void CPDialogComboEdit::CommitDateText() {
    if (!m_dateMode || !m_dateModel) return;
    CPDate typed;
    typed.SetText(GetText());
    CPDateEx first;
    int position = -1;
    m_dateModel->GetFirstMark(first, &position);
    // The position after the first mark is -1 when it is the only one.
    const bool severalMarks = position != -1;
    const bool same = typed.IsSet() ? (first.IsSet() && static_cast<const CPDate&>(first) == typed) : !first.IsSet();
    if (!same || severalMarks) {
        m_dateModel->ClearMarks();
        if (typed.IsSet()) {
            m_dateModel->SelectDate(typed, false);
        } else {
            // Without a date there is nothing to select, so the cleared state is stored
            // explicitly.
            m_dateModel->StoreToValue();
        }
    }
}

int CPDialogComboEdit::GetValueColumn() const { return m_combo ? m_combo->GetValueColumn(m_combo->GetComboId()) : 0; }

// Asks the edit's own data object before the combo's chain. Without a combo the text is empty.
CString CPDialogComboEdit::FormatRowText(const CString& row) {
    CString text;
    if (m_data && m_data->GetDisplayText(text, row)) return text;
    return m_combo ? m_combo->GetDisplayText(m_combo->GetComboId(), row) : CString();
}

void CPDialogComboEdit::FillList(CPComboDialogList* list) {
    // The whole text of the edit is the filter. TypeKey lowers m_lastCharIsControl just while a
    // key is being typed, so a fill after that passes true again.
    if (m_combo) m_combo->FillList(m_combo->GetComboId(), list, GetText(), m_lastCharIsControl);
}

void CPDialogComboEdit::ResetState() {
    m_dateModel = nullptr;
    m_data = nullptr;
    m_lastCharIsControl = true;
    m_dropping = false;
    m_settingText = false;
    m_dateMode = false;
    // An empty anchor makes the next DropDown measure the combo again.
    m_anchor = QRect();
}

void CPDialogComboEdit::SetKeyQuietly(const CString& key) {
    const ScopedValue setting(m_settingText, true);
    m_key = key;
}

// textChanged is emitted while m_settingText is true, and OnEditChanged then returns at once.
// ScopedValue puts the former value back on exit, so a call within another quiet one does not end
// the quiet early.
void CPDialogComboEdit::SetTextQuietly(const CString& text) {
    const ScopedValue setting(m_settingText, true);
    SetText(text);
}

bool CPDialogComboEdit::IsMultiLine() const { return m_combo && m_combo->IsMultiLine(); }

// Overrules the base with false while any combo's drop-down is current, which includes the moment
// DropDown gives the focus back to the edit.
bool CPDialogComboEdit::GetFocusSelectMode() const {
    return GetCurrentDropDown() == nullptr && CPEdit::GetFocusSelectMode();
}

QRect CPDialogComboEdit::ComboScreenRect() const {
    if (!m_combo) return QRect();
    return QRect(m_combo->mapToGlobal(QPoint(0, 0)), m_combo->size());
}

// Chooses the anchor, creates the window that suits the data, registers and opens it, then returns
// focus and selection to the edit so that typing can go on. An empty anchor argument means the
// remembered m_anchor. Open and the focus change can run foreign code, so the edit and the
// drop-down are checked again after them.
void CPDialogComboEdit::DropDown(const QRect& anchorArgument) {
    if (!m_combo) return;
    QRect anchor = anchorArgument;
    if (CPComboGridHost* grid = m_combo->GetGridHost()) {
        int row = -1;
        int column = -1;
        // In a grid the cell's rectangle replaces even an anchor the caller passed.
        if (grid->GetComboCell(row, column)) anchor = grid->GetComboCellScreenRect(row, column);
    }
    // Text and key are remembered even if a drop-down is already current and the method ends just
    // below.
    m_textAtDrop = GetText();
    m_keyAtDrop = m_key;
    if (GetCurrentDropDown()) return;

    QWidget* host = m_combo->GetHost();
    CPBaseComboDialog* made = nullptr;
    if (m_data) {
        made = m_data->CreateDropDown();
        // Nothing is registered yet, so a data object that makes no drop-down needs no clearing
        // up.
        if (!made) return;
        made->SetData(m_data);
    } else if (m_dateModel) {
        auto* calendar = new CPKalenderDialog(host);
        calendar->SetModel(m_dateModel);
        made = calendar;
    } else {
        made = new CPComboDialog(host);
    }
    // Registered before Open, so that a DropDown call made while opening ends at the check above
    // instead of making a second window.
    SetCurrentDropDown(made);
    QPointer<CPBaseComboDialog> dropDown(made);
    QPointer<CPDialogComboEdit> self(this);

    // QLineEdit reports a selectionStart of -1 when nothing is selected; the caret position stands
    // in for it.
    const int selStart = selectionStart() >= 0 ? selectionStart() : cursorPosition();
    const int selLength = selectedText().length();
    const int caret = cursorPosition();
    // While this is set, focusInEvent and focusOutEvent do not report the focus changes of the
    // opening to the host.
    m_dropping = true;
    made->SetOpening(true);
    if (m_anchor.isEmpty()) m_anchor = ComboScreenRect();
    if (anchor.isEmpty()) anchor = m_anchor;

    if (!made->Open(host, this, anchor)) {
        // Nothing may stay behind a failed open: the next drop-down must work.
        if (self) m_dropping = false;
        // Open may have destroyed the window itself; the QPointer is then null and a second delete
        // is avoided. The current drop-down is cleared just if it still is this one.
        if (dropDown) {
            dropDown->SetOpening(false);
            if (GetCurrentDropDown() == dropDown.data()) SetCurrentDropDown(nullptr);
            delete dropDown.data();
        }
        return;
    }
    if (!self) return;
    m_inDropDown = true;
    // The modified flag is saved around setFocus, so the focus handlers cannot change what the
    // user's typing had made of it.
    const bool modified = m_combo->IsModified();
    m_combo->SetModified(false);
    setFocus(Qt::OtherFocusReason);
    m_combo->SetModified(modified);
    if (dropDown) dropDown->SetOpening(false);
    m_dropping = false;
    // A caret at the selection's start means it was made backwards, and a negative length restores
    // that. For positions 1 to 4 with the caret at 1 the call is setSelection(4, -3), with the
    // caret at 4 it is setSelection(1, 3).
    if (selLength > 0) {
        setSelection(caret == selStart ? selStart + selLength : selStart, caret == selStart ? -selLength : selLength);
    } else {
        setCursorPosition(caret);
    }
    if (dropDown) {
        // Waits until focus and selection are restored, so a close requested during the opening,
        // or a silent opening, ends with the edit in order.
        if (dropDown->IsCloseRequested() || s_silentOpen) {
            dropDown->Close(false, false);
        } else {
            dropDown->SetActive(false);
        }
    }
    // Cleared after Close, so a focus return caused by closing is not announced as PM_SETFOCUS.
    if (self) m_inDropDown = false;
}

// Takes whichever drop-down is current, not just this edit's, but measures from this edit's top.
// All positions are screen coordinates, and -1 for cx or cy keeps that side.
void CPDialogComboEdit::ResizeDropDown(int cx, int cy) {
    auto* open = dynamic_cast<CPBaseComboDialog*>(GetCurrentDropDown());
    if (!open) return;
    const QRect monitor = open->GetMonitorRect();
    const int editTop = mapToGlobal(QPoint(0, 0)).y();
    open->setGeometry(ResizeDropDownRect(open->geometry(), cx, cy, editTop, monitor));
}

// Unlike CancelDropDown this closes the current drop-down even if it belongs to another edit.
bool CPDialogComboEdit::CloseCurrentDropDown() {
    auto* open = dynamic_cast<CPBaseComboDialog*>(GetCurrentDropDown());
    if (!open) return false;
    open->SetActive(false);
    open->Close(false, true);
    return true;
}

// This and the two scroll methods below return false when no drop-down is current, so the caller
// can tell that the movement was not passed on.
bool CPDialogComboEdit::ForwardMouseWheel(int delta) {
    CPComboDropDown* open = GetCurrentDropDown();
    if (!open) return false;
    open->ForwardWheel(delta);
    return true;
}

bool CPDialogComboEdit::ForwardVScroll(int action) {
    CPComboDropDown* open = GetCurrentDropDown();
    if (!open) return false;
    open->ForwardScroll(true, action);
    return true;
}

bool CPDialogComboEdit::ForwardHScroll(int action) {
    CPComboDropDown* open = GetCurrentDropDown();
    if (!open) return false;
    open->ForwardScroll(false, action);
    return true;
}

// Any non-zero answer is consent; without a combo the answer is no. The host's code runs in
// between, so callers test that the edit still exists.
bool CPDialogComboEdit::AskChange() {
    return m_combo && m_combo->NotifyHost(PM_QUERYCHANGE, 0) != 0;
}

void CPDialogComboEdit::RefuseChange() {
    if (m_combo) m_combo->NotifyHost(PM_CHANGEREFUSED, 0);
}

bool CPDialogComboEdit::event(QEvent* event) {
    // The edit wants every key: Tab is the combo's navigation key, not Qt's.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event would use Tab to move the focus before keyPressEvent saw it. Shift+Tab
        // arrives as Backtab. With Ctrl or Alt the key stays with Qt.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return CPEdit::event(event);
}

// Lets the base class change the text while the combo is marked as typing. OnEditChanged runs
// within that call and may fill or open the list, so both flags must be set before it. Needs a
// combo, which keyPressEvent has checked.
void CPDialogComboEdit::TypeKey(QKeyEvent* event, bool controlCharacter) {
    QPointer<CPDialogComboEdit> self(this);
    m_lastCharIsControl = controlCharacter;
    // Measured before typing, because the automatic opening passes an empty anchor and relies on
    // this one.
    if (!GetCurrentDropDown()) m_anchor = ComboScreenRect();
    {
        const ScopedValue typing(m_combo->m_typing, true);
        CPEdit::keyPressEvent(event);
    }
    if (self) m_lastCharIsControl = true;
}

// A key without Ctrl or Alt that types something goes to the drop-down first and then into the
// text. Any other key is offered to the drop-down if no Ctrl or Alt is held, then classified by
// ClassifyComboKey and carried out in the switch.
void CPDialogComboEdit::keyPressEvent(QKeyEvent* event) {
    if (!m_combo) {
        CPEdit::keyPressEvent(event);
        return;
    }
    QPointer<CPDialogComboEdit> self(this);
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    // Backtab becomes plain Tab; the direction travels separately in shift.
    const int key = event->key() == Qt::Key_Backtab ? int(kComboKeyTab) : EditKeyCodeOf(event);
    // Accepted up front so that the parent does not get the key too; the SystemDefault case takes
    // this back.
    event->accept();

    // A character: offered to the drop-down first (the calendar swallows
    // them), then typed with the combo's typing flag set.
    const bool backspace = event->key() == Qt::Key_Backspace;
    // Enter, Escape and Delete may carry a control character as text, which isPrint() rejects, so
    // they go on to the classification.
    const bool printable = !event->text().isEmpty() && event->text()[0].isPrint();
    if (!ctrl && !alt && (backspace || printable)) {
        if (CPBaseComboDialog* open = GetOpenDropDown()) {
            // The cast keeps codes above 127 positive: 0xE4 is passed as 228, not -28.
            const int character = backspace ? 8 : static_cast<unsigned char>(FromQString(event->text().left(1))[0]);
            if (open->OnEditChar(character, 1, 0)) return;
        }
        // A space is not typed into a date; an open calendar was offered it just above.
        if (m_dateMode && event->key() == Qt::Key_Space) return;
        TypeKey(event, false);
        return;
    }

    CPBaseComboDialog* open = GetOpenDropDown();
    if (!ctrl && !alt && open && open->OnEditKeyDown(key, 1, 0)) return;
    if (!self) return;
    // OnEditKeyDown may have closed the drop-down although it did not use the key, so the old
    // pointer must not be kept.
    open = GetOpenDropDown();

    ComboKeyState state;
    state.key = key;
    state.ctrl = ctrl;
    state.alt = alt;
    state.dropDownOpen = open != nullptr;
    state.multiLine = m_combo->IsMultiLine();
    state.readOnly = IsReadOnly();
    state.dateMode = m_dateMode;
    // Without a selection both ends are the caret: at the end of "abc" selStart and selEnd are
    // both 3.
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selStart = selStart;
    state.selEnd = hasSelectedText() ? selectionStart() + static_cast<int>(selectedText().length()) : cursorPosition();
    state.textLength = static_cast<int>(text().length());

    switch (ClassifyComboKey(state)) {
        case ComboKeyAction::Edit: CPEdit::keyPressEvent(event); return;
        // Ignoring the event lets Qt pass it to the parent widget.
        case ComboKeyAction::SystemDefault: event->ignore(); return;
        case ComboKeyAction::CloseTakingThenNavigate:
            // The row is taken before the navigation key, so the text is settled when the focus
            // moves on.
            if (open) open->Close(true, false);
            // Closing and navigating can each destroy the edit, hence the two tests. The base
            // class sees the key just if OnNavigationKey returns true.
            if (self && m_combo->OnNavigationKey(key, shift) && self) CPEdit::keyPressEvent(event);
            return;
        case ComboKeyAction::CloseCancelling:
            // open cannot be null: the classifier returns this action just when dropDownOpen was
            // set from it.
            open->Close(false, false);
            if (self) m_combo->SetModified(true);
            return;
        case ComboKeyAction::Navigate: m_combo->OnNavigationKey(key, shift); return;
        case ComboKeyAction::NavigateThenEdit:
            // The answer is not used here: the edit moves its caret whether or not the combo used
            // the key.
            m_combo->OnNavigationKey(key, shift);
            if (self) CPEdit::keyPressEvent(event);
            return;
        case ComboKeyAction::Refuse: RefuseChange(); return;
        case ComboKeyAction::NavigateElseDropDown:
            if (m_combo->OnNavigationKey(key, shift)) {
                if (self) CPEdit::keyPressEvent(event);
            } else if (self) {
                // The host is asked before opening, and a refusal is reported back to it.
                if (AskChange()) {
                    if (self) DropDown(ComboScreenRect());
                } else if (self) {
                    RefuseChange();
                }
            }
            return;
        case ComboKeyAction::SelectPrevious: open->SelectPrevious(); return;
        case ComboKeyAction::QueryThenDropDown:
        case ComboKeyAction::QueryThenSelectNext:
        case ComboKeyAction::QueryThenEdit: {
            // The state has not changed since the switch, so this gives the same action again and
            // lets three cases share one question to the host.
            const ComboKeyAction action = ClassifyComboKey(state);
            if (!AskChange()) {
                if (self) RefuseChange();
                return;
            }
            if (!self) return;
            if (action == ComboKeyAction::QueryThenDropDown) {
                DropDown(ComboScreenRect());
            } else if (action == ComboKeyAction::QueryThenSelectNext) {
                // Looked up again, because the host's code in AskChange may have closed the
                // drop-down.
                if (CPBaseComboDialog* still = GetOpenDropDown()) still->SelectNext();
            } else {
                CPEdit::keyPressEvent(event);
            }
            return;
        }
        case ComboKeyAction::TypeAsCharacter: TypeKey(event, false); return;
        case ComboKeyAction::ToggleDropDown:
            // The classifier looks at Alt before read-only, so read-only is tested here. It also
            // stands first, so the host is not asked about a change that cannot happen.
            if (!IsReadOnly() && AskChange()) {
                if (!self) return;
                if (CPBaseComboDialog* still = GetOpenDropDown()) {
                    still->Close(true, false);
                } else {
                    DropDown(ComboScreenRect());
                }
            } else if (self) {
                RefuseChange();
            }
            return;
    }
}

void CPDialogComboEdit::focusInEvent(QFocusEvent* event) {
    CPEdit::focusInEvent(event);
    // Focus that comes back from the edit's own drop-down is not news for the host.
    if (m_combo && !m_dropping && !m_inDropDown) m_combo->NotifyHost(PM_SETFOCUS, PM_SETFOCUS);
    // The combo paints its button edges by focus, so it is redrawn on gaining and losing it.
    if (m_combo) m_combo->update();
}

// The order matters: the typed date goes into the model, the text is rewritten in the model's
// format, and then the host hears PM_COMMITTED, so it finds text and model in agreement.
void CPDialogComboEdit::focusOutEvent(QFocusEvent* event) {
    QPointer<CPDialogComboEdit> self(this);
    update();
    CommitDateText();
    if (!self) return;
    if (m_dateMode && m_dateModel) {
        CPDateEx first;
        int position = -1;
        m_dateModel->GetFirstMark(first, &position);
        if (first.IsSet() && !first.IsEmpty()) {
            const CString formatted = first.CPDate::Format(2, '-');
            // Rewritten quietly, and just when it differs, so that OnEditChanged does not treat
            // the formatting as typing.
            if (cp1252::CompareNoCase(formatted.view(), GetText().view()) != 0) SetTextQuietly(formatted);
        }
    }
    CPEdit::focusOutEvent(event);
    if (!self || !m_combo) return;
    // The focus may be on its way into a drop-down whose window is being
    // activated: then the active window tells where it goes.
    const QWidget* now = QApplication::focusWidget();
    if (!now) now = QApplication::activeWindow();
    // Moving into a drop-down does not end the input, so the host is not told of a commit then.
    if (!m_dropping && !m_returningFocus && !IsInsideDropDown(now)) m_combo->NotifyHost(PM_COMMITTED, EN_KILLFOCUS);
    if (self && m_combo) m_combo->update();
}

void CPDialogComboEdit::mousePressEvent(QMouseEvent* event) {
    QPointer<CPDialogComboEdit> self(this);
    CPEdit::mousePressEvent(event);
    // The empty anchor lets DropDown use the remembered one. If a drop-down is already current,
    // DropDown returns without opening another.
    if (self && m_combo && m_combo->GetDropDownOnClick() && event->button() == Qt::LeftButton) DropDown(QRect());
}

void CPDialogComboEdit::wheelEvent(QWheelEvent* event) {
    if (GetCurrentDropDown()) {
        ForwardMouseWheel(event->angleDelta().y());
        event->accept();
        return;
    }
    // Without a drop-down the event goes on to the parent, which can scroll with it.
    event->ignore();
}

// ---------------------------------------------------------------------------
// The combo

CPDialogCombo::CPDialogCombo(QWidget* parent) : QWidget(parent) {
    SetWindowClassOf(this, kDialogComboClass);
    m_imageList = CPImageList::Load("IDB_DIALOGCOMBOLIST", 12, 0xFF00FF);
    // Without tracking, Qt sends move events just while a button is held, and the hand cursor over
    // the button would not appear.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

CPDialogCombo::~CPDialogCombo() {
    // Deleted first by hand, because its destructor closes an open drop-down that works with the
    // model, the data and this combo. Left to QWidget, it would go after the combo's own members.
    delete m_edit;
    m_edit = nullptr;
    // A model that is not owned lives on and must not keep a pointer to this combo. If another
    // combo has become its owner, that one is left in place.
    if (m_dateModel && m_dateModel->GetOwner() == this) m_dateModel->SetOwner(nullptr);
    if (m_ownsValueObject) {
        delete m_dateModel;
        delete m_data;
    }
    DisconnectValue();
}

// Puts the combo in the place of the control with this id and creates the edit inside it. Returns
// false without a host, without such a control, if the dialog refuses, or if the edit already
// exists, so a combo is attached once.
bool CPDialogCombo::Attach(QWidget* host, int id, CPDateControlData* dateModel, CPComboDialogData* data) {
    m_host = host;
    m_dateModel = dateModel;
    m_data = dateModel ? nullptr : data;
    // The chain keeps the old host and data; dropping it makes Host() build a new one.
    m_hostAnswers.reset();
    if (!host || m_edit) return false;
    auto* dialog = qobject_cast<CPDialog*>(host);
    auto* view = qobject_cast<CAppView*>(host);
    QWidget* placeholder = dialog ? dialog->GetDlgItem(id) : view ? view->GetDlgItem(id) : FindChildCtrl(host, id);
    if (!placeholder) return false;

    const int editId = FirstFreeCtrlId(host);
    m_ctrlId = id;
    if (dialog) {
        if (!dialog->SubclassCtrl(id, this, m_autoDelete)) return false;
    } else {
        // Parent, position and stacking order are taken from the placeholder before it is deleted.
        // setParent hides a widget in Qt, hence the show() at the end.
        setParent(placeholder->parentWidget());
        setGeometry(placeholder->geometry());
        stackUnder(placeholder);
        SetCtrlIdOf(this, id);
        delete placeholder;
        if (view) view->AddCtrl(id, this);
        show();
    }
    setFocusPolicy(Qt::StrongFocus);
    SetCtrlIdOf(this, id);
    if (dialog) SetOwner(dialog, id);

    m_edit = new CPDialogComboEdit(this);
    // The border takes one pixel on each side. In a combo 120 wide and 24 high the edit runs from
    // 2 to 118 - kButtonWidth across and from 2 to 20 down, right and bottom exclusive.
    const int clientWidth = width() - 2;
    const int clientHeight = height() - 2;
    // Inside the frame: one pixel in, the button at the right.
    m_edit->Create(editId, 2, 2, 1 + clientWidth - (kButtonWidth + 1), 1 + clientHeight - 3, m_dateModel, m_data);
    // Focus given to the combo goes to the edit.
    setFocusProxy(m_edit);
    // Connected after Create, so the first text is not taken for typing.
    connect(m_edit, &QLineEdit::textChanged, this, [this] { OnEditChanged(); });
    return true;
}

// Builds the chain on first use and keeps it until Attach is called again.
CPComboHost& CPDialogCombo::Host() {
    if (!m_hostAnswers) m_hostAnswers = MakeComboHost(m_host, m_data);
    return *m_hostAnswers;
}

int CPDialogCombo::GetValueColumn(int id) { return Host().GetValueColumn(id); }
CString CPDialogCombo::GetDisplayText(int id, const CString& row) { return Host().GetDisplayText(id, row); }
void CPDialogCombo::FillList(int id, CPComboDialogList* list, const CString& filter, bool lastCharIsControl) {
    Host().FillList(id, list, filter, lastCharIsControl);
}
CString CPDialogCombo::GetHeaderText() { return Host().GetHeaderText(m_ctrlId); }
ListColumnSpan CPDialogCombo::GetColumns() { return Host().GetColumns(m_ctrlId); }
void CPDialogCombo::OnNewButton() { Host().OnNewButton(m_ctrlId); }
CPImageList* CPDialogCombo::GetImageList() {
    // The host's pictures win; the list loaded in the constructor stands in when it has none.
    CPImageList* hosts = Host().GetImageList(m_ctrlId);
    return hosts ? hosts : m_imageList.get();
}

void CPDialogCombo::CloseDropDown() {
    if (!m_edit) return;
    if (CPBaseComboDialog* open = m_edit->GetOpenDropDown()) {
        open->SetActive(false);
        open->Close(false, true);
    }
}

bool CPDialogCombo::CancelDropDown() { return m_edit && m_edit->CancelDropDown(); }
CString CPDialogCombo::GetText() const { return m_edit ? m_edit->GetText() : CString(); }
CString CPDialogCombo::GetKey() const { return m_edit ? m_edit->GetKey() : CString(); }

void CPDialogCombo::SetText(const CString& text) {
    if (m_edit) m_edit->SetTextQuietly(text);
}

// The number becomes decimal text: 42 is stored as "42".
void CPDialogCombo::SetKey(int key) { SetKey(CString(std::to_string(key).c_str())); }

void CPDialogCombo::SetKey(const CString& key) {
    if (m_edit) m_edit->SetKeyQuietly(key);
}

void CPDialogCombo::RefreshDateText() {
    // While the calendar is open it writes the chosen day itself, and tells
    // the host of it.
    if (!m_edit) return;
    if (dynamic_cast<CPKalenderDialog*>(m_edit->GetOpenDropDown())) return;
    m_edit->ShowDateText();
}

CString CPDialogCombo::GetOwnerEditText() { return GetText(); }

// Tab, Enter and Escape take effect later, from the event queue, because the edit's key handler is
// still running and a dialog's reaction could destroy it. Returns false for each key, so the
// caller does not pass it to the edit on that account; Left, Right and Up do nothing here.
bool CPDialogCombo::OnNavigationKey(int key, bool shift) {
    QPointer<QWidget> host = m_host;
    QPointer<CPDialogCombo> self(this);
    if (key == kComboKeyTab || key == kComboKeyEnter) {
        QMetaObject::invokeMethod(
            this,
            [self, host, shift] {
                // By the time the call runs, combo and host may be gone; both are looked at anew.
                if (!self) return;
                if (auto* dialog = qobject_cast<CPDialog*>(host.data())) {
                    dialog->MoveFocus(shift);
                } else if (self->m_edit) {
                    // focusNextPrevChild takes true for forwards, the reverse of shift.
                    self->focusNextPrevChild(!shift);
                }
            },
            Qt::QueuedConnection);
    } else if (key == kComboKeyEscape) {
        QMetaObject::invokeMethod(
            this,
            [host] {
                // Acts as a click on the dialog's Cancel button. With a host that is no dialog,
                // Escape does nothing.
                if (auto* dialog = qobject_cast<CPDialog*>(host.data())) {
                    dialog->OnCommand(IDCANCEL, BN_CLICKED, dialog->GetDlgItem(IDCANCEL));
                }
            },
            Qt::QueuedConnection);
    }
    return false;
}

void CPDialogCombo::SetNewButton(bool show, const CString& text, std::optional<int> width) {
    m_hasNewButton = show;
    m_newButtonText = text;
    m_newButtonWidth = width;
}

void CPDialogCombo::SetInfoText(const CString& text) {
    m_infoText = text;
    m_hasInfoText = !text.IsEmpty();
}

// The pointer refers either to the caller's variable, which must then outlive its use here, or to
// m_ownAutoDropDown with the forced value.
void CPDialogCombo::ReadAutoDropDownSetting(bool* setting) {
    m_autoDropDownSetting = ChooseAutoDropDownSetting(ReadForcedAutoDropDownValue(), setting, m_ownAutoDropDown);
}

void CPDialogCombo::SetAutoDropDown(bool on) {
    // Writes through the pointer, so the caller's own variable changes when nothing is forced.
    if (m_autoDropDownSetting) *m_autoDropDownSetting = on;
}

CPComboGridHost* CPDialogCombo::GetGridHost() const { return dynamic_cast<CPComboGridHost*>(m_host.data()); }

// Matches the left edge paintEvent draws: with width 100 it is 101 - kButtonWidth, and 4 more for
// a flat combo.
int CPDialogCombo::GetButtonLeft() const { return 1 + (width() - 2) - kButtonWidth + 2 + (IsFlat() ? 4 : 0); }

int CPDialogCombo::GetButtonImageIndex() const {
    const bool dateMode = m_edit ? m_edit->IsDateMode() : m_dateModel != nullptr;
    // The pictures are ordered list, list disabled, date, date disabled: a disabled date combo
    // gives 2 + 1 = 3.
    return (dateMode ? 2 : 0) + (isEnabled() ? 0 : 1);
}

void CPDialogCombo::UpdateFromValue() {
    // A model now owned by another combo is left to that one.
    if (!m_dateModel || m_dateModel->GetOwner() != this) return;
    // The model writes the value back as it loads it; that echo is no news.
    static bool loading = false;
    // The flag is static and thus shared: while one combo loads, updates of the others are skipped
    // too.
    if (loading) return;
    const ScopedValue guard(loading, true);
    m_dateModel->LoadFromValue();
}

int CPDialogCombo::QueryValid() { return m_edit ? m_edit->QueryValid() : 0; }

// Speaks to the parent widget in the combo's own name, with its id and pointer. For PM_QUERYCHANGE
// a non-zero result is consent.
int CPDialogCombo::NotifyHost(PCtrlMessage message, int code) {
    QWidget* parent = parentWidget();
    // Where nobody answers the protocol (a view's content), nobody refuses.
    if (message == PM_QUERYCHANGE && !dynamic_cast<CPNotifyTarget*>(parent)) return 1;
    // Comes after the query test, so a combo without a parent still gets consent, while other
    // messages return 0.
    if (!parent) return 0;
    return DeliverCtrlNotify(parent, message, PCtrlNotify{m_ctrlId, code, this});
}

// Passes the edit's messages up. The first four are sent anew as the combo's, since the host knows
// the combo's id and not the edit's; PM_ACTIVATE goes on unchanged. PM_COMMITTED is not passed on,
// because focusOutEvent sends it through the combo itself.
int CPDialogCombo::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    switch (message) {
        case PM_QUERYCHANGE:
        case PM_CHANGED:
        case PM_CHANGEREFUSED:
        case PM_SETFOCUS: return NotifyHost(message, notify.code);
        case PM_ACTIVATE: return parentWidget() ? DeliverCtrlNotify(parentWidget(), message, notify) : 0;
        default: return 0;
    }
}

void CPDialogCombo::OnEditChanged() {
    if (!m_edit || m_edit->IsSettingText()) return;
    QPointer<CPDialogCombo> self(this);
    // The host hears of the typed change first (reading the text for the
    // list takes it over as the edit's own); then the list follows it.
    m_edit->OnReflectCommand(EN_CHANGE);
    // The host may have destroyed the combo in answer to the change. A multi-line edit gets no
    // list from typing.
    if (!self || !m_edit || IsMultiLine()) return;
    if (CPBaseComboDialog* open = m_edit->GetOpenDropDown()) {
        open->Refill();
    } else if (!GetCurrentDropDown() && !m_edit->IsDateMode()) {
        // Set just for this opening: if the text is now empty, DropDown closes the window again at
        // once.
        const ScopedValue silent(s_silentOpen, m_edit->text().isEmpty());
        if (ShouldAutoDropDown()) m_edit->DropDown(QRect());
    }
}

void CPDialogCombo::ClickButton() {
    if (!m_edit) return;
    QPointer<CPDialogCombo> self(this);
    // The host is asked before closing as well as before opening.
    if (NotifyHost(PM_QUERYCHANGE, 0) != 0) {
        if (!self || !m_edit) return;
        if (CPBaseComboDialog* open = m_edit->GetOpenDropDown()) {
            // A second click on the button closes this combo's drop-down; one that belongs to
            // another combo is left alone and none is opened.
            open->Close(false, true);
        } else if (!GetCurrentDropDown()) {
            m_edit->DropDown(QRect(m_edit->mapToGlobal(QPoint(0, 0)), m_edit->size()));
        }
    } else if (self) {
        NotifyHost(PM_CHANGEREFUSED, 0);
    }
}

void CPDialogCombo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_edit) {
        QWidget::mousePressEvent(event);
        return;
    }
    QPointer<CPDialogCombo> self(this);
    // Focus goes to the edit before the button acts, so the previous control has reported its loss
    // of focus by then.
    if (!m_edit->hasFocus()) m_edit->setFocus(Qt::MouseFocusReason);
    if (!self || !m_edit) return;
    // For width 100 the button begins at 99 - kButtonWidth, two pixels left of its drawn edge.
    const int buttonLeft = 1 + (width() - 2) - kButtonWidth;
    if (event->position().toPoint().x() >= buttonLeft) {
        ClickButton();
    }
    event->accept();
}

// Qt sends the second of two quick clicks as a double click; without this the button would miss
// it.
void CPDialogCombo::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CPDialogCombo::mouseMoveEvent(QMouseEvent* event) {
    const int handLeft = 1 + (width() - 2) - kButtonWidth + (IsFlat() ? 5 : 0);
    if (event->position().toPoint().x() >= handLeft) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
    QWidget::mouseMoveEvent(event);
}

void CPDialogCombo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && m_edit) {
        // The edit is made read-only rather than editable while the combo is disabled.
        m_edit->SetFlags(isEnabled() ? PEF_EDITABLE : PEF_READONLY);
        update();
    }
    if (event->type() == QEvent::FontChange && m_edit) m_edit->setFont(font());
    QWidget::changeEvent(event);
}

void CPDialogCombo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, ToQColor(GetSysColor(isEnabled() ? COLOR_WINDOW : COLOR_BTNFACE)));
    painter.setPen(ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    // QPainter draws an outline one pixel beyond the rectangle's width and height, so both are
    // reduced to stay inside the widget.
    painter.drawRect(outer.adjusted(0, 0, -1, -1));

    // Client rectangle inside the one-pixel border, right and bottom exclusive.
    const int top = 1;
    // For a combo 100 wide and 24 high, right is 99 and bottom 23; the last pixels inside are 98
    // and 22.
    const int right = width() - 1;
    const int bottom = height() - 1;
    const bool focused = m_edit && (m_edit->hasFocus() || hasFocus());
    const int buttonLeft = right - kButtonWidth + 2 + (IsFlat() ? 4 : 0);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (!IsFlat()) {
        if (isEnabled()) {
            auto line = [&painter](COLORREF colour, int x1, int y1, int x2, int y2) {
                painter.setPen(ToQColor(colour));
                painter.drawLine(x1, y1, x2, y2);
            };
            // Four lines form the outer edge and four the inner one, with stronger contrast while
            // focused. Shared corner pixels take the colour of the line drawn last, so the order
            // shows.
            line(focused ? kFocusedButtonEdge : light, buttonLeft, top, right - 1, top);
            line(focused ? kFocusedButtonEdge : light, buttonLeft, top, buttonLeft, bottom - 1);
            line(focused ? light : face, buttonLeft + 1, top + 1, right - 2, top + 1);
            line(focused ? light : face, buttonLeft + 1, top + 1, buttonLeft + 1, bottom - 2);
            line(focused ? shadow : face, buttonLeft + 1, bottom - 2, right - 2, bottom - 2);
            line(focused ? shadow : face, right - 2, top + 1, right - 2, bottom - 2);
            line(focused ? dark : shadow, buttonLeft, bottom - 1, right - 1, bottom - 1);
            line(focused ? dark : shadow, right - 1, top, right - 1, bottom - 1);
        } else {
            painter.fillRect(QRect(QPoint(buttonLeft, top), QPoint(right - 1, bottom - 1)), ToQColor(face));
        }
        // A QRect made from two points includes both, so this face ends at right - 3 and bottom -
        // 3, inside the two edge lines.
        const QRect faceRect(QPoint(right - kButtonWidth + 4, top + 2), QPoint(right - 3, bottom - 3));
        painter.fillRect(faceRect, ToQColor(face));
    }
    // Drawn last, since the face fill would cover it.
    if (CPImageList* images = GetImageList()) {
        const int x = right - kButtonWidth + 4 + (IsFlat() ? 2 : 0);
        const int y = top + 2;
        images->Draw(painter, GetButtonImageIndex(), QPoint(x, y));
    }
}

// ---------------------------------------------------------------------------

CRegisterDialogCombo::CRegisterDialogCombo() { SetDateComboMaker(&MakeDateCombo); }

// Takes the maker out again, so date combos are made through MakeDateCombo during this object's
// life.
CRegisterDialogCombo::~CRegisterDialogCombo() { SetDateComboMaker(nullptr); }
