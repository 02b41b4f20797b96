/*
 * Runs the user's clicks on check boxes and grouped radio buttons through a consent protocol
 * instead of letting Qt toggle them. A click reaches OnReflectCommand through the dialog or,
 * outside one, through the connection made in the constructor; there the query goes out, the new
 * state is shown, UpdateValue writes it to the connector and the change messages follow. Handlers
 * of these messages may destroy the control, so a QPointer to it is kept across them. Radio
 * buttons form a chain through m_next, and the head alone holds the checked id and the connector
 * that is read and written.
 */
#include "uiframework/controls/PCheckButton.h"

#include <optional>

#include <QButtonGroup>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "foundation/format/TextUtil.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"
#include "uiframework/text/QtText.h"

namespace {

// The numbers differ from Qt's own, where 1 is PartiallyChecked and 2 is Checked, so a plain cast
// would swap the two. A number other than 1 or 2, such as the -1 of a button without a connector,
// shows as unchecked.
Qt::CheckState ToCheckState(int state) {
    return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int FromCheckState(Qt::CheckState state) { return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0; }

// The dialog that holds the button, when it is one of the program's.
// The caption colour of a disabled button whose dialog asks for its own
// disabled look: the dialog's text colour. Nothing when the normal painting
// applies.
std::optional<QColor> OwnDisabledTextColor(const QAbstractButton* button, int id) {
    CPDialog* dialog = DialogOf(button);
    if (button->isEnabled() || !dialog || !dialog->UseOwnDisabledLook(id)) return std::nullopt;
    return ToQColor(dialog->GetTextColor());
}

// The option is taken by value, so the changed palette serves this one drawing and the widget's
// own palette stays as it is.
void PaintWithTextColor(QAbstractButton* button, QStyle::ControlElement element, QStyleOptionButton option, const QColor& text) {
    // Styles differ in the role they draw a caption with, so all three get the colour; only the
    // disabled group matters because callers come here for disabled buttons.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        option.palette.setColor(QPalette::Disabled, role, text);
    QStylePainter painter(button);
    painter.drawControl(element, option);
}

// Sends a click of the button on its way: through the dialog's command
// routing when it sits in one of the program's dialogs, else straight to
// its own handling.
void RouteClick(QAbstractButton* button, CPCtrl* ctrl) {
    if (CPDialog* dialog = DialogOf(button)) {
        dialog->SendCommand(button, BN_CLICKED);
    } else {
        ctrl->OnReflectCommand(BN_CLICKED);
    }
}

// Outside the program's dialogs nobody reflects a click: the button takes
// it itself.
void ReflectOwnClicks(QAbstractButton* button, CPCtrl* ctrl) {
    // DialogOf is asked at each click, not when connecting, because the constructor runs before
    // Attach puts the button into a dialog. Inside a dialog the lambda does nothing, or one click
    // would be handled twice.
    QObject::connect(button, &QAbstractButton::clicked, button, [button, ctrl] {
        if (!DialogOf(button)) ctrl->OnReflectCommand(BN_CLICKED);
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// CPCheckButton

CPCheckButton::CPCheckButton(QWidget* parent) : QCheckBox(parent) { ReflectOwnClicks(this, this); }

// Formats the stored state without asking the window, so after SetCheck(-1) it gives -1 until a
// GetCheck stores the shown 0.
CString CPCheckButton::GetText() { return FormatText("%d", m_state); }

bool CPCheckButton::Attach(CPDialog* dialog, int id) {
    if (!dialog) return false;
    QWidget* item = dialog->GetDlgItem(id);
    if (item != this) {
        // The three-state setting is read from the dialog's old box before SubclassCtrl puts this
        // button in its place.
        if (auto* old = qobject_cast<QCheckBox*>(item)) m_threeState = old->isTristate();
        if (!dialog->SubclassCtrl(id, this, m_autoDelete)) return false;
    }
    SetOwner(dialog, id);
    ShowState();
    return true;
}

void CPCheckButton::ShowState() {
    setCheckState(ToCheckState(m_state));
    // Showing the third state does not make a two-state box a three-state one.
    setTristate(m_threeState);
}

// Reading also writes: m_state is replaced by what the window shows, so a stored number outside 0
// to 2 does not survive the call.
int CPCheckButton::GetCheck() {
    m_state = FromCheckState(checkState());
    return m_state;
}

void CPCheckButton::SetCheck(int state) {
    m_state = state;
    ShowState();
}

void CPCheckButton::UpdateFromValue() {
    const CPCtrlConnector* connector = GetConnector();
    SetCheck(connector ? connector->GetInt() : -1);
}

void CPCheckButton::UpdateValue() {
    const int state = GetCheck();
    if (CPCtrlConnector* connector = GetConnector()) connector->SetInt(state);
}

// Returns 1 for a command that is not a click and for a completed change, and -1 when the click is
// ignored, refused or ends with the button gone.
int CPCheckButton::OnReflectCommand(int code) {
    if (code != BN_CLICKED && code != kBnDoubleClicked) return 1;
    // Both bits are compared, so flags of 0 and of 0xC00 block the click just as a missing
    // kButtonEditable does.
    if ((m_flags & kButtonEditMask) != kButtonEditable) return -1;
    QPointer<QWidget> parent = parentWidget();
    QPointer<CPCheckButton> self(this);
    // An answer of 0 is a refusal. The handler may have deleted the button or its parent, so
    // PM_CHANGEREFUSED goes out only while both exist.
    if (SendCtrlNotifyEx(PM_QUERYCHANGE, this, 0) == 0) {
        if (self && parent) SendCtrlNotify(this, PM_CHANGEREFUSED);
        return -1;
    }
    if (!self) return -1;
    // The state is read again after the query, so a change made by the dialog's handler is the
    // starting point of the step.
    const int state = GetCheck();
    // A three-state button goes 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. A two-state one
    // goes from 0 to 1 and from anything else to 0.
    SetCheck(m_threeState ? (state + 1) % 3 : (state == 0 ? 1 : 0));
    // The connector gets the new state before PM_CHANGED, so a handler that reads the value finds
    // it current.
    UpdateValue();
    SendCtrlNotifyEx(PM_CHANGED, this, code);
    if (self) SendCtrlNotifyEx(PM_COMMITTED, this, code);
    return 1;
}

void CPCheckButton::OnCtrlWindowDestroyed() {
    // The shown state is stored before the base class handles the loss of the window, so GetText
    // and a later Attach still have it.
    GetCheck();
    CPCtrl::OnCtrlWindowDestroyed();
}

void CPCheckButton::focusInEvent(QFocusEvent* event) {
    QCheckBox::focusInEvent(event);
    SendCtrlNotifyEx(PM_SETFOCUS, this, BN_SETFOCUS);
}

void CPCheckButton::focusOutEvent(QFocusEvent* event) {
    QCheckBox::focusOutEvent(event);
    SendCtrlNotifyEx(PM_KILLFOCUS, this, BN_KILLFOCUS);
}

void CPCheckButton::paintEvent(QPaintEvent* event) {
    const std::optional<QColor> text = OwnDisabledTextColor(this, GetCtrlId());
    if (!text) {
        QCheckBox::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithTextColor(this, QStyle::CE_CheckBox, option, *text);
}

// ---------------------------------------------------------------------------
// CPRadio

namespace {

// The radio button an arrow key is moving the focus away from, while it does.
QPointer<CPRadio> s_arrowFrom;

}  // namespace

CPRadio::CPRadio(QWidget* parent) : QRadioButton(parent) {
    // Qt's automatic exclusivity would uncheck sibling buttons by itself and keep the last checked
    // one from being unchecked, which SetValue(-1) needs.
    setAutoExclusive(false);
    // A button on its own is its own head, so lookups and SetValue work before Attach.
    m_head = this;
    ReflectOwnClicks(this, this);
}

CPRadio::~CPRadio() = default;

CPRadio* CPRadio::CreateGroupMember() { return new CPRadio; }

// Walks from the head, so any member can find any other. A button that was never attached has the
// id -1, so a search for -1 can succeed; GetText therefore tests the checked id as well.
CPRadio* CPRadio::FindMember(int id) const {
    for (CPRadio* m = m_head ? m_head.data() : const_cast<CPRadio*>(this); m; m = m->m_next) {
        if (m->m_buttonId == id) return m;
    }
    return nullptr;
}

int CPRadio::GetCheckedId() const { return m_head ? m_head->m_checkedId : -1; }

// A member cut off from its head counts as having nothing checked, so only -1 matches.
bool CPRadio::IsCheckedId(int id) const { return m_head ? m_head->m_checkedId == id : id == -1; }

CString CPRadio::GetText() {
    const CPRadio* checked = FindMember(GetCheckedId());
    return FormatText("%d", checked && GetCheckedId() != -1 ? checked->m_buttonValue : -1);
}

void CPRadio::SendCheck(bool checked) {
    setChecked(checked);
    // A checked radio button becomes its group's tab stop, an unchecked one
    // stops being one.
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

// Runs on the head whichever member is called, because m_checkedId is kept there. With 101
// checked, SetValue(102) unchecks 101, checks 102 and returns 1; the same call again returns 0. No
// notification is sent, so programmatic changes stay silent.
int CPRadio::SetValue(int id) {
    CPRadio* head = m_head ? m_head.data() : this;
    if (head != this) return head->SetValue(id);
    if (id == m_checkedId) return 0;
    if (m_checkedId != -1) {
        if (CPRadio* former = FindMember(m_checkedId); former && former->HasWindow()) former->SendCheck(false);
    }
    m_checkedId = id;
    if (id == -1) return 1;
    // A member without a window still becomes the checked one; only the showing is skipped.
    if (CPRadio* member = FindMember(id); member && member->HasWindow()) member->SendCheck(true);
    return 1;
}

bool CPRadio::Attach(CPDialog* dialog, std::span<const int> ids, std::span<const int> values) {
    m_isHead = true;
    m_dialog = dialog;
    m_head = this;
    AttachChain(dialog, this, ids, values);
    if (!ids.empty() && ids[0] != -1) SetOwner(dialog, ids[0]);
    // The first check is set after AttachChain, which unchecks each button it takes over. With ids
    // 10, 11 and values 0, 1 the group starts with id 10 checked; without values nothing is
    // checked.
    m_checkedId = -1;
    if (m_buttonValue != -1) {
        m_checkedId = m_buttonId;
        if (HasWindow()) SendCheck(true);
    }
    return true;
}

// Takes over one button and calls itself on a new member for the rest, until the ids run out or
// reach -1. Values may be shorter than ids: ids 10, 11, 12 with the single value 5 give the
// buttons 5, -1 and -1.
void CPRadio::AttachChain(CPDialog* dialog, CPRadio* head, std::span<const int> ids, std::span<const int> values) {
    if (ids.empty() || ids[0] == -1) return;
    const int id = ids[0];
    m_dialog = dialog;
    m_head = head;
    m_buttonId = id;
    m_buttonValue = values.empty() ? -1 : values[0];
    m_hasWindow = dialog && (dialog->GetDlgItem(id) == this || dialog->SubclassCtrl(id, this, m_autoDelete));
    if (m_hasWindow) {
        // The group is ours: no exclusive Qt group may keep a button checked.
        if (QButtonGroup* group = this->group()) group->removeButton(this);
        setAutoExclusive(false);
        setChecked(false);
    } else if (head != this) {
        // A member without a button goes with its head.
        setParent(head);
        hide();
    }
    if (ids.size() > 1 && ids[1] != -1) {
        CPRadio* next = CreateGroupMember();
        // Set before the recursive call, because the member hands m_autoDelete to SubclassCtrl
        // there.
        next->m_autoDelete = true;
        m_next = next;
        next->AttachChain(dialog, head, ids.subspan(1), values.size() > 1 ? values.subspan(1) : std::span<const int>());
        next->SetOwner(dialog, ids[1]);
    }
}

bool CPRadio::AttachPairs(CPDialog* dialog, std::span<const PRadioPair> pairs) {
    std::vector<int> ids;
    std::vector<int> values;
    for (const PRadioPair& pair : pairs) {
        if (pair.id == -1 || pair.value == -1) break;
        ids.push_back(pair.id);
        values.push_back(pair.value);
    }
    if (static_cast<int>(ids.size()) > kMaxPairs) return false;
    return Attach(dialog, ids, values);
}

void CPRadio::UpdateFromValue() {
    const CPCtrlConnector* connector = GetConnector();
    const int value = connector ? connector->GetInt() : -1;
    int id = -1;
    // The first member with the value wins when several share it. When none has it the id stays -1
    // and SetValue unchecks the group.
    for (CPRadio* m = m_head ? m_head.data() : this; m; m = m->m_next) {
        if (m->m_buttonValue == value) {
            id = m->m_buttonId;
            break;
        }
    }
    SetValue(id);
}

void CPRadio::UpdateValue() {
    CPRadio* head = m_head ? m_head.data() : this;
    const CPRadio* checked = head->m_checkedId == -1 ? nullptr : FindMember(head->m_checkedId);
    if (CPCtrlConnector* connector = head->GetConnector()) connector->SetInt(checked ? checked->m_buttonValue : -1);
}

// Goes to the dialog given to Attach, under the id of this button and not the head's, so the
// dialog can tell which one was clicked.
int CPRadio::Notify(PCtrlMessage message, int code) {
    return DeliverCtrlNotify(m_dialog, message, PCtrlNotify{GetCtrlIdOf(this), code, this});
}

int CPRadio::OnReflectCommand(int code) {
    // Clicks that arrive while the focus is entering without an arrow key are dropped, so gaining
    // the focus does not change the value.
    if ((code != BN_CLICKED && code != kBnDoubleClicked) || m_entering) return 1;
    QPointer<CPRadio> self(this);
    if (HasWindow() && Notify(PM_QUERYCHANGE, code) == 0) {
        if (self) Notify(PM_CHANGEREFUSED, code);
        return 1;
    }
    // SetValue returns 0 when this button was checked already; the dialog has then been asked but
    // hears of no change, and the connector is not written.
    if (!self || SetValue(m_buttonId) == 0) return 1;
    UpdateValue();
    Notify(PM_CHANGED, code);
    if (self) Notify(PM_COMMITTED, code);
    return 1;
}

int CPRadio::QueryValid() {
    return m_required && GetCheckedId() == -1 ? PISVALID_INVALID : PISVALID_VALID;
}

// Dissolves the whole group from whichever member it is called on. The next pointer is read before
// it is cleared, and members other than the head lose their head, so a later call from one of them
// returns at once.
void CPRadio::Unlink() {
    CPRadio* head = m_head;
    if (!head) return;
    for (CPRadio* m = head->m_next; m;) {
        CPRadio* next = m->m_next;
        m->m_head = nullptr;
        m->m_next = nullptr;
        // A member without a button of its own has nothing left to do.
        if (!m->m_hasWindow && m->m_autoDelete) m->deleteLater();
        m = next;
    }
    head->m_next = nullptr;
}

void CPRadio::OnCtrlWindowDestroyed() {
    // Must run while m_hasWindow is still true: Unlink deletes auto-delete members without a
    // window, and this button may be one of the members it visits.
    Unlink();
    m_isHead = false;
    m_hasWindow = false;
    CPCtrl::OnCtrlWindowDestroyed();
}

void CPRadio::focusInEvent(QFocusEvent* event) {
    // Tabbing or clicking into the group leaves its value alone; an arrow
    // key that moved here from a button of the group checks this one, as
    // the platform's radio button reports a click while it takes the focus.
    const bool byArrow = s_arrowFrom && s_arrowFrom != this && s_arrowFrom->m_head && s_arrowFrom->m_head == m_head;
    // Cleared before the base class and the dialog's handlers run, so that a further focus move
    // they cause is not taken for an arrow move.
    s_arrowFrom = nullptr;
    m_entering = !byArrow;
    QRadioButton::focusInEvent(event);
    QPointer<CPRadio> self(this);
    // The routed click comes back to OnReflectCommand, which lets it through because m_entering is
    // false for an arrow move. Its handlers may destroy the button, hence the test that follows.
    if (byArrow) RouteClick(this, this);
    if (!self) return;
    m_entering = false;
    Notify(PM_SETFOCUS, BN_SETFOCUS);
}

void CPRadio::focusOutEvent(QFocusEvent* event) {
    QRadioButton::focusOutEvent(event);
    Notify(PM_KILLFOCUS, BN_KILLFOCUS);
}

void CPRadio::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Accepted even when no other button can take the focus, so the arrow key does not travel on
    // to the parent.
    event->accept();
    // The next (or previous) button of the group that can take the focus,
    // wrapping around.
    std::vector<CPRadio*> members;
    for (CPRadio* m = m_head ? m_head.data() : this; m; m = m->m_next) members.push_back(m);
    const auto at = std::find(members.begin(), members.end(), this);
    if (at == members.end()) return;
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    const size_t count = members.size();
    size_t index = static_cast<size_t>(at - members.begin());
    for (size_t n = 1; n < count; ++n) {
        // Going back adds count - 1 instead of subtracting 1, which keeps the unsigned index from
        // wrapping below zero: with three buttons, back from 0 is (0 + 2) % 3 = 2. The loop stops
        // after count - 1 steps and so does not come back to this button.
        index = (index + (back ? count - 1 : 1)) % count;
        CPRadio* target = members[index];
        if (!target->HasWindow() || target->isHidden() || !target->isEnabled()) continue;
        s_arrowFrom = this;
        target->setFocus(Qt::TabFocusReason);
        // The target clears this in focusInEvent; it is cleared here as well in case the focus
        // never arrived there.
        s_arrowFrom = nullptr;
        return;
    }
}

void CPRadio::paintEvent(QPaintEvent* event) {
    const std::optional<QColor> text = OwnDisabledTextColor(this, GetCtrlId());
    if (!text) {
        QRadioButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithTextColor(this, QStyle::CE_RadioButton, option, *text);
}
