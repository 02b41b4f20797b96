/*
 * Extends QComboBox with items that may carry hidden keys, an optional CPEdit as its edit part and
 * a value exchanged as text. Fill methods end in InsertString; once a keyed item is inserted,
 * m_hasKeys makes UpdateValue and UpdateFromValue exchange the key instead of the visible text.
 * Keys and mouse presses that could change the selection ask the dialog first, and the resulting
 * commands reach OnReflectCommand, which updates the connector before reporting. m_valueText keeps
 * the text while there is no window, so it can be shown again by Attach.
 */
#include "uiframework/controls/PCombo.h"

#include <algorithm>
#include <cstdlib>

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QWheelEvent>

#include "foundation/format/ResString.h"
#include "foundation/format/TextUtil.h"
#include "uiframework/controls/ItemLists.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/menus/RButtonMenu.h"
#include "uiframework/text/QtText.h"

namespace {

// The item data role that holds an item's key (cp1252 bytes).
constexpr int kKeyRole = Qt::UserRole;

// The texts stand in item order, so an index found in the vector is also the index in the combo.
std::vector<CString> ItemTextsOf(const QComboBox* combo) {
    std::vector<CString> items;
    items.reserve(static_cast<size_t>(combo->count()));
    for (int i = 0; i < combo->count(); ++i) items.push_back(FromQString(combo->itemText(i)));
    return items;
}

}  // namespace

// A null text means matching what the combo shows now. When nothing matches, a given text is still
// written to the combo, while the combo's own text is left alone; the result is then negative.
int ComboSelectString(QComboBox* combo, const CString* text) {
    if (!combo) return -1;
    const CString wanted = text ? *text : GetWindowText(combo);
    const int index = FindSelectIndex(ItemTextsOf(combo), wanted);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        // The edit part shows the item as it is spelt.
        if (combo->isEditable()) combo->setEditText(combo->itemText(index));
    } else if (text) {
        SetWindowText(combo, *text);
    }
    return index;
}

// typedLength is the text length returned by the previous call, and the caller stores the new
// result for the next one, as OnReflectCommand does with m_typedLength.
int ComboAutoComplete(QComboBox* combo, int typedLength) {
    if (!combo) return typedLength;
    const CString text = GetWindowText(combo);
    const std::optional<ComboCompletion> completion = CompleteComboText(ItemTextsOf(combo), text, typedLength);
    if (completion) {
        combo->setCurrentIndex(completion->item);
        if (QLineEdit* edit = combo->lineEdit()) {
            combo->setEditText(ToQString(completion->text));
            // The completed part selected, so that typing on replaces it.
            const int start = ToQString(completion->text.Left(completion->selStart)).size();
            // The selection is counted in QString characters, so start comes from the converted
            // prefix. For the text "Berlin" with a selStart of 2, it starts at 2 and covers 6 - 2
            // = 4 characters.
            edit->setSelection(start, edit->text().size() - start);
        }
    }
    // The length is that of the text before completion: with "Be" completed to "Berlin" it is 2,
    // not 6.
    return text.GetLength();
}

// ---------------------------------------------------------------------------
// Construction and attaching

CPEdit* CPCombo::GetEdit() const { return m_edit; }

CPCombo::CPCombo(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Outside the program's dialogs nobody reflects the combo's commands.
    connect(this, &QComboBox::activated, this, [this] {
        // The activated signal comes from the user's choice and not from setCurrentIndex, so
        // selections made by the program do not pass through here.
        if (!DialogOf(this)) OnReflectCommand(CBN_SELCHANGE);
    });
}

CPCombo::~CPCombo() = default;

// May be called again: an existing CPEdit is kept and only its settings are renewed. The combo
// owns the edit and deletes it when it stops being editable, so m_edit is cleared along with it.
void CPCombo::SetUpEdit(bool editable) {
    if (!editable) {
        if (isEditable()) setEditable(false);
        m_edit = nullptr;
        m_hasEdit = false;
        return;
    }
    if (!m_edit) {
        setEditable(true);
        auto* edit = new CPEdit(this);
        edit->SetKeyMode(1);
        setLineEdit(edit);
        m_edit = edit;
        // textEdited fires for typing but not for setText, so text set by the program does not
        // come back as an edit command.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (!DialogOf(this)) OnReflectCommand(CBN_EDITCHANGE);
        });
    }
    // Completion and inserting typed text are the program's business.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    SetCtrlIdOf(m_edit, kComboEditId);
    m_hasEdit = true;
}

bool CPCombo::Attach(CPDialog* dialog, int id, unsigned editFlags) {
    if (!dialog) return false;
    QWidget* item = dialog->GetDlgItem(id);
    if (item != this) {
        auto* old = qobject_cast<QComboBox*>(item);
        // Editability, visible rows and items are taken from the old combo before SubclassCtrl
        // replaces it.
        SetUpEdit(old ? old->isEditable() : isEditable());
        if (old) {
            setMaxVisibleItems(old->maxVisibleItems());
            // Items the dialog put into its combo stay.
            for (int i = 0; i < old->count(); ++i) addItem(old->itemText(i), old->itemData(i, kKeyRole));
        }
        if (!dialog->SubclassCtrl(id, this, m_autoDelete)) return false;
    } else {
        SetUpEdit(isEditable());
    }
    SetOwner(dialog, id);
    if (m_hasEdit) m_edit->AttachWindow(editFlags);
    // The text held from before the window existed is shown again. If no item has it, nothing is
    // selected, and an edit part still shows it through the SetText below.
    setCurrentIndex(FindItemExact(GetItemTexts(), m_valueText));
    if (m_hasEdit) m_edit->SetText(m_valueText);
    m_editFlags = editFlags;
    return true;
}

// ---------------------------------------------------------------------------
// Text

void CPCombo::UpdateText() {
    // With an edit part the typed text counts even when no item matches it; without one the value
    // can only be the selected item's text or empty.
    if (m_hasEdit && m_edit) {
        m_valueText = m_edit->GetText();
    } else {
        m_valueText = currentIndex() >= 0 ? FromQString(itemText(currentIndex())) : CString();
    }
}

void CPCombo::SetText(const CString& text) {
    // Forgets the last typed length, so completion starts afresh with the new text.
    m_typedLength = 0;
    const int index = FindItemExact(GetItemTexts(), text);
    setCurrentIndex(index);
    // A combo without an edit part cannot hold a text that is not in its list. With items A and B,
    // setting C leaves it empty, whereas an editable combo keeps and shows C.
    m_valueText = !m_hasEdit && index < 0 ? CString() : text;
    // Comes after setCurrentIndex, which writes the selected item's text, or nothing for -1, into
    // the edit part.
    if (m_hasEdit && m_edit) m_edit->SetText(text);
}

CString CPCombo::GetText() {
    UpdateText();
    return m_valueText;
}

std::vector<CString> CPCombo::GetItemTexts() const { return ItemTextsOf(this); }

// ---------------------------------------------------------------------------
// Items and keys

int CPCombo::InsertString(int index, const CString& text) {
    if (index < -1 || index > count()) return -1;
    if (index == -1) index = count();
    const int before = currentIndex();
    // Read before insertItem, because Qt may select the first inserted item and overwrite the edit
    // part with it.
    const QString shown = lineEdit() ? lineEdit()->text() : QString();
    insertItem(index, ToQString(text));
    // An item that equals the held text, ignoring case, is selected as it arrives, so a value may
    // be set before the list is filled.
    if (text.CompareNoCase(m_valueText.c_str()) == 0) {
        setCurrentIndex(index);
    } else if (before < 0 && currentIndex() >= 0) {
        // Qt selects the first item put into an empty combo; a new item
        // selects nothing here, and the edit part keeps its text.
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
        if (QLineEdit* edit = lineEdit()) edit->setText(shown);
    }
    return index;
}

int CPCombo::AddString(const CString& text) { return InsertString(-1, text); }

// Returns the number of items left, not an index; -1 means the index was out of range.
int CPCombo::DeleteString(int index) {
    if (index < 0 || index >= count()) return -1;
    DeleteItemData(index);
    removeItem(index);
    return count();
}

void CPCombo::ResetContent(bool reselect) {
    const CString held = m_valueText;
    m_hasKeys = false;
    clear();
    // The list is empty by now, so reselecting restores the text of an edit part, while a combo
    // without one loses its held text. Passing false leaves m_valueText for InsertString to match
    // when the list is refilled.
    if (reselect) SetText(held);
}

int CPCombo::FindKey(const CString& key) const {
    std::vector<std::optional<CString>> keys;
    keys.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        const QVariant data = itemData(i, kKeyRole);
        // An item without a key becomes nullopt and is not left out, so the positions match the
        // items and a missing key stays distinct from an empty one.
        keys.push_back(data.isValid() ? std::optional<CString>(FromQString(data.toString())) : std::nullopt);
    }
    return FindItemKey(keys, key);
}

int CPCombo::InsertStringData(int index, const CString& text, const CString& key) {
    const int at = InsertString(index, text);
    if (at < 0) return at;
    setItemData(at, ToQString(key), kKeyRole);
    // From here on the value is the key, even if other items were inserted without one.
    m_hasKeys = true;
    return at;
}

int CPCombo::InsertStringKey(int index, const CString& text, int key) {
    return InsertStringData(index, text, FormatText("%d", key));
}

int CPCombo::AddStringData(const CString& text, const CString& key) { return InsertStringData(-1, text, key); }

int CPCombo::AddStringKey(const CString& text, int key) { return AddStringData(text, FormatText("%d", key)); }

void CPCombo::DeleteItemData(int index) {
    if (index >= 0 && index < count()) setItemData(index, QVariant(), kKeyRole);
}

CString CPCombo::GetItemKey(int index) const {
    if (!m_hasKeys || index < 0) return CString();
    return FromQString(itemData(index, kKeyRole).toString());
}

int CPCombo::GetSelKey(int& key) const {
    const int index = currentIndex();
    // Without a selection, or for a key that is not a number, this gives 0. The returned index of
    // -1 tells an empty selection from a real key 0.
    key = std::atoi(GetItemKey(index).c_str());
    return index;
}

int CPCombo::GetSelKeyText(CString& key) const {
    const int index = currentIndex();
    key = GetItemKey(index);
    return index;
}

void CPCombo::SelectIntKey(int key) { SelectKey(FormatText("%d", key)); }

// A key that no item has clears the selection.
void CPCombo::SelectKey(const CString& key) { setCurrentIndex(FindKey(key)); }

void CPCombo::FillFromText(const CString& text) {
    const std::vector<CString> fields = SplitItemFields(text);
    for (const CString& field : fields) InsertString(-1, field);
    if (!fields.empty()) AdjustDroppedWidth();
}

void CPCombo::FillFromStringId(unsigned stringId) { FillFromText(LoadResString(stringId)); }

void CPCombo::FillFromKeyText(const CString& text) {
    for (const KeyedItem& item : SplitKeyedFields(text)) InsertStringData(-1, item.text, item.key);
    AdjustDroppedWidth();
}

void CPCombo::FillFromKeyStringId(unsigned stringId) { FillFromKeyText(LoadResString(stringId)); }

void CPCombo::AddKeyedStrings(std::span<const PComboKeyString> table) {
    for (const PComboKeyString& row : table) {
        // The table ends at the key -1 or a null text, so a row with the key -1 cannot be added
        // this way.
        if (row.key == -1 || !row.text) break;
        InsertStringKey(-1, row.text, row.key);
    }
}

void CPCombo::AdjustDroppedWidth() {
    int widest = 0;
    const QFontMetrics metrics(font());
    for (int i = 0; i < count(); ++i) widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
    const int edge = 2;
    // A widest text of 120 pixels and a scroll bar of 16 give 120 + 4 + 16 = 140. It is a lower
    // limit that is not refreshed by later inserts, so the fill methods call this after their
    // loops.
    view()->setMinimumWidth(widest + 2 * edge + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
}

int CPCombo::GetDroppedWidth() const { return view()->minimumWidth(); }

// ---------------------------------------------------------------------------
// The control part

void CPCombo::UpdateFromValue() {
    const CString text = GetValueText();
    if (m_hasKeys) {
        SelectKey(text);
    } else {
        // Unlike a key, a text without a matching item is still handed to the combo by
        // ComboSelectString.
        ComboSelectString(this, &text);
    }
}

void CPCombo::UpdateValue() {
    CPCtrlConnector* connector = GetConnector();
    if (m_hasKeys) {
        CString key;
        // With nothing selected the key is empty, and that empty text is what the connector
        // receives.
        GetSelKeyText(key);
        if (connector) connector->SetText(key.c_str());
        return;
    }
    UpdateText();
    if (connector) connector->SetText(m_valueText.c_str());
}

int CPCombo::Report(PCtrlMessage message, int code) { return SendCtrlNotifyEx(message, this, code); }

int CPCombo::OnReflectCommand(int code) {
    QPointer<CPCombo> self(this);
    switch (code) {
        case CBN_SELCHANGE: {
            m_valueText = currentIndex() >= 0 ? FromQString(itemText(currentIndex())) : CString();
            // The edit part must take the chosen text before UpdateValue, which reads the value
            // back from the edit and would otherwise store the old text.
            if (m_hasEdit) setEditText(ToQString(m_valueText));
            UpdateValue();
            Report(PM_CHANGED, code);
            if (self) Report(PM_COMMITTED, code);
            break;
        }
        case CBN_SETFOCUS: Report(PM_SETFOCUS, code); break;
        case CBN_KILLFOCUS:
            Report(PM_KILLFOCUS, code);
            if (self && m_commitOnFocusLoss) Report(PM_COMMITTED, code);
            break;
        case CBN_EDITCHANGE:
            // Completion runs before UpdateValue, so the connector gets the completed text.
            // PM_COMMITTED is left to a later selection or, if m_commitOnFocusLoss is set, to the
            // loss of the focus.
            if (m_autoComplete) m_typedLength = ComboAutoComplete(this, m_typedLength);
            UpdateValue();
            Report(PM_CHANGED, code);
            break;
        default: break;
    }
    return 1;
}

int CPCombo::QueryValid() {
    if (!m_hasEdit || !m_edit) return PISVALID_VALID;
    return m_edit->QueryValid();
}

void CPCombo::OnCtrlWindowDestroyed() {
    // The selection and the text are saved before ResetContent empties the list; its false
    // argument keeps m_valueText for the next Attach.
    m_lastSelection = m_hasEdit ? -1 : currentIndex();
    UpdateText();
    // The list goes with the window, keys and all.
    ResetContent(false);
    CPCtrl::OnCtrlWindowDestroyed();
}

// Passes on notifications that reach the combo as a parent, such as those of its edit part. The
// query and change messages go up under the combo's own id, so the dialog sees one control;
// PM_ACTIVATE keeps the original sender, and the rest are answered with 0.
int CPCombo::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& notify) {
    QWidget* parent = parentWidget();
    switch (message) {
        case PM_QUERYCHANGE:
        case PM_CHANGED:
        case PM_CHANGEREFUSED: return DeliverCtrlNotify(parent, message, PCtrlNotify{GetCtrlIdOf(this), 0, this});
        case PM_ACTIVATE: return DeliverCtrlNotify(parent, message, notify);
        default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Keys, mouse and menu

bool CPCombo::MayChange() {
    // A false result can also mean that a handler destroyed the combo, so callers return without
    // touching it.
    QPointer<CPCombo> self(this);
    if (Report(PM_QUERYCHANGE, 0) != 0) return true;
    if (self) Report(PM_CHANGEREFUSED, 0);
    return false;
}

void CPCombo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool alt = mods & Qt::AltModifier;
    // Keys the dialog takes, and keys that change nothing.
    const bool dialogKey = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter ||
                           key == Qt::Key_Escape || key == Qt::Key_F1;
    const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
    // Alt+Down and Alt+Up open or close the list and so go on to the query below; other Alt
    // combinations pass straight to Qt.
    if (dialogKey || modifierOnly || (alt && key != Qt::Key_Down && key != Qt::Key_Up)) {
        QComboBox::keyPressEvent(event);
        return;
    }
    // With an edit part the keys that move the selection or open the list
    // are the combo's; the others go to the edit, which asks for itself.
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
                       key == Qt::Key_F4;
    // Without an edit part, letters pick items and therefore need consent as well, so only a combo
    // with an edit lets them through here.
    if (m_hasEdit && !moves) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!MayChange()) return;
    QComboBox::keyPressEvent(event);
}

void CPCombo::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        OnContextMenu(0, event->position().toPoint());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        QPointer<CPCombo> self(this);
        // MayChange is not used here because a refused click must still give the combo the focus
        // before PM_CHANGEREFUSED goes out. Either the query or the focus change may destroy the
        // combo, hence the separate tests.
        if (Report(PM_QUERYCHANGE, 0) == 0) {
            event->accept();
            if (!self) return;
            setFocus(Qt::MouseFocusReason);
            if (self) Report(PM_CHANGEREFUSED, 0);
            return;
        }
        if (!self) return;
    }
    QComboBox::mousePressEvent(event);
}

void CPCombo::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !MayChange()) {
        event->accept();
        return;
    }
    QComboBox::mouseDoubleClickEvent(event);
}

void CPCombo::wheelEvent(QWheelEvent* event) {
    // The wheel turns the list of the focused combo only; over any other it
    // scrolls the window around.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void CPCombo::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The right button already opened its menu in mousePressEvent, so only the keyboard request is
    // served here; otherwise the menu would come up twice.
    if (event->reason() == QContextMenuEvent::Keyboard) OnContextMenu(0, QPoint(1, 1));
}

void CPCombo::OnContextMenu(int, const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!menu) return;
    QPointer<CPCombo> self(this);
    // The combo takes the focus before its menu opens. Handlers of that focus change may destroy
    // it, so self is tested before going on.
    if (!hasFocus()) {
        if (CPDialog* dialog = DialogOf(this)) {
            dialog->NextDlgCtl(this);
        } else {
            setFocus(Qt::PopupFocusReason);
        }
    }
    if (!self) return;
    NotifyContextMenuParents(this);
    // HasItems is asked after the parents were notified, so the count is the one left by their
    // handlers.
    if (menu->HasItems()) menu->Track();
}
