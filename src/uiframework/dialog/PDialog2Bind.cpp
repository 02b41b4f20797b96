// CPDialog2: values bound to controls in one call, the questions of the
// drop-down combos with their neutral answers, and the tables single
// dialogs extend.
#include "uiframework/dialog/PDialog2.h"

#include <algorithm>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "foundation/values/CtrlConnector.h"
#include "uiframework/controls/EditKeys.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCheckButton.h"
#include "uiframework/controls/PCombo.h"
#include "uiframework/controls/PEdit.h"
#include "uiframework/controls/PMScroll.h"  // the edit's spin-strip getter needs the whole class
#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/date/DateControlData.h"
#include "uiframework/text/PText.h"
#include "uiframework/text/PTextButton.h"

namespace {

// Combos made for a value take typed text as plain, editable text.
constexpr unsigned kBoundComboEditFlags = PEF_EDITABLE | PEF_TEXT;

// BindDateCombo calls through this pointer and returns false as long as no maker has been set.
PDateComboMaker s_dateComboMaker = nullptr;
// Not owned here: the two functions below read and store it, and nothing in these functions
// deletes it.
CPComboDropDown* s_currentDropDown = nullptr;

// Makes the library edit for an edit item: one line or several, as the item.
CPEditBase* MakeEditFor(QWidget* item, QWidget*& widget) {
    // The same new object goes out twice, as the returned edit and as widget, so that BindCtrl can
    // delete it as a QWidget when attaching fails.
    if (qobject_cast<QPlainTextEdit*>(item)) {
        auto* multi = new CPMultiEdit;
        widget = multi;
        return multi;
    }
    auto* edit = new CPEdit;
    widget = edit;
    return edit;
}

}  // namespace

CPComboDropDown* GetCurrentDropDown() { return s_currentDropDown; }

// Stores the bare pointer. Whoever sets it must set null again before the drop-down is destroyed,
// because ForwardToDropDown and the scroll and mouse handlers call through it.
void SetCurrentDropDown(CPComboDropDown* dropDown) { s_currentDropDown = dropDown; }

void SetDateComboMaker(PDateComboMaker maker) { s_dateComboMaker = maker; }

// ---------------------------------------------------------------------------
// Binding

bool CPDialog2::BindCtrl(CPCtrlConnector& value, int id, unsigned flags, int maxLength) {
    // Edits and check boxes are handled here; an item of another class, or an id without an item,
    // gives false and leaves the value unconnected. The flags and the length apply to edits alone.
    QWidget* item = GetDlgItem(id);
    if (!item) return false;
    if (IsWindowClass(item, "Edit")) {
        QWidget* widget = nullptr;
        CPEditBase* edit = GetPEdit(item);
        // An edit already on the item is reused. Only one made here may be deleted on failure,
        // since an existing one belongs to the dialog's item; made keeps the two cases apart.
        const bool made = !edit;
        if (made) edit = MakeEditFor(item, widget);
        edit->SetAutoDelete(true);
        if (!edit->Attach(this, id, flags)) {
            if (made) delete widget;
            return false;
        }
        // A length of -1 asks the value for its own limit; any other number overrides it. With a
        // value limit of 20, -1 gives 20, 5 gives 5, and 0 falls through to the widget maximum
        // below. A multi-line edit is no QLineEdit, so it gets no limit here.
        const int limit = maxLength == -1 ? value.GetMaxLength() : maxLength;
        if (auto* line = qobject_cast<QLineEdit*>(edit->GetWidget())) {
            // No limit: the widget's own, far beyond any text of the program.
            line->setMaxLength(limit > 0 ? limit : 32767);
        }
        // Connected last, once the edit is attached, so a failed attach leaves the value without a
        // pointer to a deleted edit.
        value.Connect(edit);
        return true;
    }
    if (IsWindowClass(item, "Button") && qobject_cast<QCheckBox*>(item)) {
        // A plain QCheckBox fails this cast and gets a new CPCheckButton attached under its id; an
        // item that already is one is attached as it stands.
        auto* check = dynamic_cast<CPCheckButton*>(item);
        const bool made = !check;
        if (made) check = new CPCheckButton;
        check->SetAutoDelete(true);
        if (!check->Attach(this, id)) {
            if (made) delete check;
            return false;
        }
        value.Connect(check);
        return true;
    }
    return false;
}

// Connects to a library edit or check button that is already in place. Unlike BindCtrl it makes
// and attaches nothing, so a plain Qt widget under the id gives false.
bool CPDialog2::BindExistingCtrl(CPCtrlConnector& value, int id) {
    QWidget* item = GetDlgItem(id);
    CPCtrl* ctrl = nullptr;
    if (CPEditBase* edit = GetPEdit(item)) {
        ctrl = edit;
    } else if (auto* check = dynamic_cast<CPCheckButton*>(item)) {
        ctrl = check;
    }
    if (!ctrl) return false;
    value.Connect(ctrl);
    return true;
}

bool CPDialog2::BindRadio(CPCtrlConnector& value, std::span<const PRadioPair> pairs) {
    // The first pair is read below to find the button that takes the focus, so an empty list has
    // to be turned away here.
    if (pairs.empty()) return false;
    auto* radio = new CPRadio;
    radio->SetAutoDelete(true);
    if (!radio->AttachPairs(this, pairs)) {
        delete radio;
        return false;
    }
    value.Connect(radio);
    // With no button chosen the group is still reached with Tab.
    if (value.GetInt() == -1) {
        if (QWidget* first = GetDlgItem(pairs.front().id)) first->setFocusPolicy(Qt::StrongFocus);
    }
    return true;
}

namespace {

// A null combo means that one is made here, with auto-delete on; a combo handed in keeps its own
// auto-delete setting. On failure just the one made here is deleted, and the reference is set to
// null in both cases so that no stale pointer is left.
bool AttachBoundCombo(CPDialog2& dialog, CPCombo*& combo, int id, bool autoComplete) {
    const bool made = !combo;
    if (made) {
        combo = new CPCombo;
        combo->SetAutoDelete(true);
    }
    if (!combo->Attach(&dialog, id, kBoundComboEditFlags)) {
        if (made) delete combo;
        combo = nullptr;
        return false;
    }
    combo->SetAutoComplete(autoComplete);
    return true;
}

}  // namespace

bool CPDialog2::BindCombo(CPCtrlConnector& value, const PComboBinding& binding, CPCombo* combo) {
    if (!AttachBoundCombo(*this, combo, binding.id, binding.autoComplete)) return false;
    // The rows are filled in before the value is connected, so the list is complete by then. An id
    // of -1 adds no rows and leaves those the combo already has.
    if (binding.keyStringId != -1) combo->FillFromKeyStringId(static_cast<unsigned>(binding.keyStringId));
    value.Connect(combo);
    return true;
}

bool CPDialog2::BindComboTable(CPCtrlConnector& value, int id, bool autoComplete, std::span<const PComboKeyString> table,
                               CPCombo* combo) {
    if (!AttachBoundCombo(*this, combo, id, autoComplete)) return false;
    combo->AddKeyedStrings(table);
    value.Connect(combo);
    return true;
}

// Without a model in the binding one is made here. The maker gets made along with the model and so
// can tell which of the two it was given; it also gets the value, which is not connected here.
bool CPDialog2::BindDateCombo(const PDateComboBinding& binding) {
    CPDateControlData* model = binding.model;
    const bool made = !model;
    if (made) model = new CPDateControlData;
    // These settings also change a model handed in by the caller, and they stay changed if the
    // maker fails.
    model->SetMultiSelect(false);
    model->SetBaseDate(binding.baseDate);
    CPCtrl* combo = s_dateComboMaker ? s_dateComboMaker(*this, binding.id, model, made, binding.value) : nullptr;
    if (!combo) {
        // A maker that returns null must leave the model alive, because a model made here is
        // deleted at this point.
        if (made) delete model;
        return false;
    }
    return true;
}

CPCtrl* CPDialog2::GetCtrlPart(QWidget* window) {
    // A group without a head falls through and is returned itself.
    CPCtrl* ctrl = GetPCtrl(window);
    // A radio group's value is bound to its first button.
    if (auto* radio = dynamic_cast<CPRadio*>(ctrl); radio && radio->GetHead()) return radio->GetHead();
    return ctrl;
}

CPCtrlConnector* CPDialog2::GetCtrlConnector(int id) const {
    const CPCtrl* ctrl = GetCtrlPart(GetDlgItem(id));
    return ctrl ? ctrl->GetConnector() : nullptr;
}

// Null if the id leads to no control or the control has no connector; otherwise the answer is left
// to the value's AsString. The two getters below work alike.
CDString* CPDialog2::GetCtrlString(int id) const {
    CPCtrlConnector* value = GetCtrlConnector(id);
    return value ? value->AsString() : nullptr;
}

CNum* CPDialog2::GetCtrlNum(int id) const {
    CPCtrlConnector* value = GetCtrlConnector(id);
    return value ? value->AsNum() : nullptr;
}

CInt* CPDialog2::GetCtrlInt(int id) const {
    CPCtrlConnector* value = GetCtrlConnector(id);
    return value ? value->AsInt() : nullptr;
}

CPButton* CPDialog2::GetButton(int id) const { return dynamic_cast<CPButton*>(GetDlgItem(id)); }

// ---------------------------------------------------------------------------
// The drop-down combos' questions

CString CPDialog2::GetComboDisplayText(int id, const CString& row) {
    // Tabs separate the columns of a row, so "12\tNorth" is shown as "12 - North".
    CString text = row;
    text.Replace("\t", " - ");
    return text;
}

bool CPDialog2::ForwardToDropDown() const {
    const CPComboDropDown* dropDown = GetCurrentDropDown();
    // Callers use GetCurrentDropDown without a null check after a true answer. The drop-down's own
    // window and drop-down dialogs are left out, so that an event passed to the drop-down is not
    // sent back to it from there.
    return dropDown && !IsDropDownDialog() && dropDown->GetDropDownWindow() != this;
}

// ---------------------------------------------------------------------------
// Tables of single dialogs

bool PlaceCaptionInLayout(CPDialog2& dialog, int boxId, std::vector<PLayoutEntry>& table) {
    // Finds the text that names boxId as its group box and gives it a layout row, so that the
    // caption keeps to its box. False means that no such text or no row for the box was found, and
    // the table is unchanged.
    int captionId = -1;
    for (QWidget* w : dialog.GetCtrls()) {
        if (auto* text = dynamic_cast<CPText*>(w); text && text->GetGroupBoxId() == boxId) {
            captionId = GetCtrlIdOf(w);
            break;
        }
    }
    if (captionId == -1) return false;
    // The row with id -1 ends the table. The searches below stop there, and a new row has to go in
    // before it, or loops that stop at -1 would not see it.
    const auto end = std::find_if(table.begin(), table.end(), [](const PLayoutEntry& row) { return row.id == -1; });
    const auto box = std::find_if(table.begin(), end, [boxId](const PLayoutEntry& row) { return row.id == boxId; });
    if (box == end) return false;
    // The caption moves with its box but does not stretch with it: -1 is taken over, any other
    // mode becomes 0. A box with modes 1 and -1 gives a caption with 0 and -1.
    const PLayoutEntry caption{captionId, box->hMode == -1 ? -1 : 0, box->vMode == -1 ? -1 : 0};
    // A free row before the end takes it; else the table grows before its end.
    const auto free = std::find_if(table.begin(), end, [](const PLayoutEntry& row) { return row.id == 0; });
    if (free != end) {
        *free = caption;
    } else {
        table.insert(end, caption);
    }
    return true;
}

// Adds to ids without clearing it, so several groups can be collected into one list by calls in a
// row.
void CollectTextButtonIds(CPDialog2& dialog, int group, std::vector<int>& ids) {
    for (QWidget* w : dialog.GetCtrls()) {
        auto* button = dynamic_cast<CPTextButton*>(w);
        if (button && button->GetOwnerTextId() == group) ids.push_back(GetCtrlIdOf(w));
    }
}
