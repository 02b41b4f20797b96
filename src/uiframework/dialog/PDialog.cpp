/*
 * Runs a dialog whose controls stand in an ordered registry of id, widget and ownership. DoModal,
 * RunModal and Create build the window; WireCtrl then turns Qt signals into commands, which
 * OnCommand offers to the control itself before OnCmdMsg. Reports from controls arrive on a second
 * path, OnCtrlNotify, and set the state and dirty flags. OnFocusChanged keeps d->focusCtrl, from
 * which the focus commands follow. d->created marks the life of the window, and since a handler
 * may close the dialog, several paths test it again after calling one.
 */
#include "uiframework/dialog/PDialog.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

#include "foundation/format/ResString.h"
#include "uiframework/controls/PButton.h"
#include "uiframework/controls/PCtrl.h"
#include "uiframework/controls/PMScroll.h"
#include "uiframework/controls/WindowText.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/dialog/CmdUI.h"
#include "uiframework/dialog/PDialog_p.h"
#include "uiframework/text/QtText.h"

using namespace dialog_detail;

namespace dialog_detail {

// The order of the tests matters: text edits and item views are QFrames as well, so the QFrame
// test for Static has to come after theirs. Null gives Other.
WidgetKind KindOf(const QWidget* w) {
    if (!w) return WidgetKind::Other;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return WidgetKind::Edit;
    if (qobject_cast<const QPushButton*>(w)) return WidgetKind::PushButton;
    if (qobject_cast<const QCheckBox*>(w)) return WidgetKind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return WidgetKind::RadioButton;
    if (qobject_cast<const QComboBox*>(w)) return WidgetKind::ComboBox;
    if (qobject_cast<const QAbstractItemView*>(w)) return WidgetKind::ListBox;
    if (qobject_cast<const QGroupBox*>(w)) return WidgetKind::GroupBox;
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QFrame*>(w)) return WidgetKind::Static;
    return WidgetKind::Other;
}

bool IsReadOnlyEdit(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    return false;
}

// Gives the PCtlColorType a control is coloured as, or -1 for a widget of no known kind. A
// disabled or read-only edit counts as static text, so the answer changes with the control's
// state; eventFilter recolours the control when that happens.
int ColorTypeOf(const QWidget* w, WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Edit: return w->isEnabled() && !IsReadOnlyEdit(w) ? CTLCOLOR_EDIT : CTLCOLOR_STATIC;
        case WidgetKind::ComboBox: return static_cast<const QComboBox*>(w)->isEditable() ? CTLCOLOR_EDIT : CTLCOLOR_LISTBOX;
        case WidgetKind::ListBox: return CTLCOLOR_LISTBOX;
        case WidgetKind::PushButton: return CTLCOLOR_BTN;
        case WidgetKind::CheckBox:
        case WidgetKind::RadioButton:
        case WidgetKind::GroupBox:
        case WidgetKind::Static: return CTLCOLOR_STATIC;
        case WidgetKind::Other: return -1;
    }
    return -1;
}

QRect WorkArea(const QWidget* w) {
    // A widget without a screen uses the primary one. With no screen at all a fixed 1024 x 768
    // area keeps the callers' arithmetic going.
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The whole screen, including the strips of task bars and docks that WorkArea leaves out.
QRect ScreenRect(const QWidget* w) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

bool KeepsOwnCursor(int modeFlags) {
    // Holds for a dialog without mode flags, and for a page or a dialog with pages unless it
    // stands in an MDI child. PDM_IN_MDI_CHILD alone gives false.
    return modeFlags == 0 || ((modeFlags & (PDM_PAGE | PDM_HAS_PAGES)) && !(modeFlags & PDM_IN_MDI_CHILD));
}

}  // namespace dialog_detail

namespace {

// The answer for "no command" is -1 because 0 is already a real code, BN_CLICKED. Buttons fall
// under it, so a focus change sends no command for them.
int SetFocusCode(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Edit: return EN_SETFOCUS;
        case WidgetKind::ComboBox: return CBN_SETFOCUS;
        case WidgetKind::ListBox: return LBN_SETFOCUS;
        default: return -1;
    }
}

int KillFocusCode(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Edit: return EN_KILLFOCUS;
        case WidgetKind::ComboBox: return CBN_KILLFOCUS;
        case WidgetKind::ListBox: return LBN_KILLFOCUS;
        default: return -1;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and the window

CPDialog::CPDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<CPDialogPrivate>()) {
    d->maxClientWidth = DefaultMaxClientWidth();
    d->maxClientHeight = DefaultMaxClientHeight();
}

CPDialog::CPDialog(const DlgTemplate& dlgTemplate, QWidget* parent) : CPDialog(parent) { SetTemplate(dlgTemplate); }

// The derived part of the object is already gone here, so an override of OnDestroy or OnNcDestroy
// in a derived dialog is not reached. A dialog that needs its overrides has to call DestroyWindow
// earlier.
CPDialog::~CPDialog() {
    // A dialog destroyed with its window open lets its controls go first.
    if (d->created) DestroyWindow();
}

void CPDialog::SetTemplate(const DlgTemplate& dlgTemplate) {
    // Only the address is kept, so the template has to outlive the dialog.
    d->dlgTemplate = &dlgTemplate;
    d->templateId = dlgTemplate.id;
}

int CPDialog::DoModal() {
    // Without a template, or while a window already exists, the answer is -1 and nothing is built.
    if (!d->dlgTemplate || d->created) return -1;
    BuildWindow();
    // EndDialog may already have been called while the window was being built. Starting exec()
    // then would wait for an end that has already come.
    if (!d->ended) exec();
    // EndDialog leaves its result in d->result. If the loop ended in another way, Qt's own result
    // counts.
    const int result = d->ended ? d->result : QDialog::result();
    DestroyWindow();
    return result;
}

// Unlike DoModal, this leaves the window and its controls in place after the loop, so a caller can
// still read them or run the dialog again.
int CPDialog::RunModal() {
    if (!d->dlgTemplate) return -1;
    if (d->created) {
        // A leftover flag from the previous run would skip exec() below and return the old result
        // at once.
        d->ended = false;
        d->result = 0;
    } else {
        BuildWindow();
    }
    if (!d->ended) exec();
    return d->ended ? d->result : QDialog::result();
}

bool CPDialog::Create() {
    if (!d->dlgTemplate) return false;
    if (d->created) return true;
    BuildWindow();
    if (!d->ended) show();
    // True also when the dialog ended while it was being built; the window then exists but is not
    // shown.
    return true;
}

// The flag and the result are stored before done() ends the loop, because DoModal and RunModal
// read them as soon as exec() returns. The window is only hidden here: d->created stays true until
// DestroyWindow.
void CPDialog::EndDialog(int result) {
    d->ended = true;
    d->result = result;
    QDialog::done(result);
}

// Qt's accept and reject close nothing by themselves here; whether the dialog ends is up to OnOK
// and OnCancel.
void CPDialog::accept() { OnOK(); }
void CPDialog::reject() { OnCancel(); }


// ---------------------------------------------------------------------------
// State

int CPDialog::GetTemplateId() const { return d->templateId; }
bool CPDialog::IsWindowCreated() const { return d->created; }
int CPDialog::GetState() const { return d->state; }
bool CPDialog::IsDirty() const { return d->dirty; }
// While the lock is non-zero, SetState and with it SetModified change nothing. The dirty flag is
// not covered: OnCtrlChanged sets it regardless.
void CPDialog::SetStateLock(int lock) { d->stateLock = lock; }
int CPDialog::GetStateLock() const { return d->stateLock; }
int CPDialog::GetFocusedCtrlId() const { return d->focusedCtrlId; }
char CPDialog::GetLastChar() const { return d->lastChar; }
int CPDialog::GetModeFlags() const { return d->modeFlags; }
void CPDialog::SetModeFlags(int flags) { d->modeFlags = flags; }
void CPDialog::SetSizeGrip(bool on) { d->sizeGrip = on; }
void CPDialog::SetRememberPosition(bool on) { d->rememberPos = on; }
bool CPDialog::IsResizable() const { return d->resizable; }

// Puts a control into the registry: an index inside the list replaces that entry, any other index
// appends. ctrl must not be null. The id is written to the widget before the signals are wired,
// because SendCommand reads it back from there. owned decides whether DestroyWindow deletes the
// widget or only lets it go.
void CPDialog::RegisterCtrl(int id, QWidget* ctrl, bool owned, int index) {
    SetCtrlIdOf(ctrl, id);
    const CPDialogPrivate::CtrlEntry entry{id, ctrl, owned};
    if (index < 0 || index >= static_cast<int>(d->ctrls.size())) {
        d->ctrls.push_back(entry);
    } else {
        d->ctrls[static_cast<size_t>(index)] = entry;
    }
    WireCtrl(ctrl);
    if (CPCtrl* c = GetPCtrl(ctrl)) c->SetOwner(this, id);
}

// Connects the signals that match the widget's type, each with the notification code it stands
// for. The guarded pointer keeps a late signal from sending a command for a deleted control.
void CPDialog::WireCtrl(QWidget* ctrl) {
    ctrl->installEventFilter(this);
    QPointer<QWidget> w(ctrl);
    auto send = [this, w](int code) {
        if (w) SendCommand(w, code);
    };
    if (auto* b = qobject_cast<QAbstractButton*>(ctrl)) {
        connect(b, &QAbstractButton::clicked, this, [send] { send(BN_CLICKED); });
    } else if (auto* e = qobject_cast<QLineEdit*>(ctrl)) {
        // textChanged also fires when the program sets the text, so EN_CHANGE does not prove that
        // the user typed.
        connect(e, &QLineEdit::textChanged, this, [send] { send(EN_CHANGE); });
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(ctrl)) {
        connect(e, &QPlainTextEdit::textChanged, this, [send] { send(EN_CHANGE); });
    } else if (auto* c = qobject_cast<QComboBox*>(ctrl)) {
        // activated and textEdited fire for the user's actions only, so filling or presetting a
        // combo from code sends no command. The field is wired only if the combo is editable at
        // this moment.
        connect(c, &QComboBox::activated, this, [send] { send(CBN_SELCHANGE); });
        if (QLineEdit* edit = c->lineEdit()) connect(edit, &QLineEdit::textEdited, this, [send] { send(CBN_EDITCHANGE); });
    } else if (auto* l = qobject_cast<QListWidget*>(ctrl)) {
        connect(l, &QListWidget::itemSelectionChanged, this, [send] { send(LBN_SELCHANGE); });
        connect(l, &QListWidget::itemDoubleClicked, this, [send] { send(LBN_DBLCLK); });
    }
}

void CPDialog::UnwireCtrl(QWidget* ctrl) {
    ctrl->removeEventFilter(this);
    disconnect(ctrl, nullptr, this, nullptr);
    if (auto* c = qobject_cast<QComboBox*>(ctrl)) {
        // The field inside a combo is a sender of its own, so disconnecting the combo does not
        // cover it.
        if (QLineEdit* edit = c->lineEdit()) disconnect(edit, nullptr, this, nullptr);
    }
}

// Chains the focusable controls in registry order. It has to run after every change of that order,
// or Tab would keep following the old one.
void CPDialog::UpdateTabOrder() {
    QWidget* previous = nullptr;
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (!e.wnd || e.wnd->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, e.wnd);
        previous = e.wnd;
    }
}

void CPDialog::DestroyWindow() {
    if (!d->created) return;
    // Comes first, while the controls and the window still exist, so that the position can be
    // saved.
    OnDestroy();
    // Disconnected before the window is hidden; otherwise the focus leaving the controls would
    // send commands from a dialog being taken apart.
    disconnect(qApp, &QApplication::focusChanged, this, &CPDialog::OnFocusChanged);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CPDialog::UpdateControlsOnIdle);
    }
    d->focusCtrl = nullptr;
    if (isVisible()) QDialog::setVisible(false);

    std::vector<CPDialogPrivate::CtrlEntry> ctrls;
    // The registry is emptied first, so a lookup made by a control during the teardown finds
    // nothing. The loops work on the local list.
    ctrls.swap(d->ctrls);
    for (const CPDialogPrivate::CtrlEntry& e : ctrls) {
        if (!e.wnd) continue;
        // All controls are told in a pass of their own, before the first one is unwired or
        // released.
        if (CPCtrl* c = GetPCtrl(e.wnd)) c->OnCtrlWindowDestroyed();
    }
    for (const CPDialogPrivate::CtrlEntry& e : ctrls) {
        if (!e.wnd) continue;
        UnwireCtrl(e.wnd);
        if (e.owned) {
            // Later, not now: the command that closes the window may come
            // from this very control.
            e.wnd->hide();
            e.wnd->deleteLater();
        } else {
            e.wnd->hide();
            // A control that is not owned loses its parent, or the dialog's destructor would
            // delete it as a child. From here on it belongs to whoever supplied it.
            e.wnd->setParent(nullptr);
        }
    }
    for (QObject* o : d->windowObjects) o->deleteLater();
    d->windowObjects.clear();
    d->created = false;
    OnNcDestroy();
}

// Stores the wait-cursor setting that OnNcDestroy puts back. Both ask KeepsOwnCursor, so the mode
// flags have to stay the same in that respect between the two calls.
void CPDialog::OnCreate() {
    if (!KeepsOwnCursor(d->modeFlags)) return;
    if (CPApp* app = CPApp::GetApp()) {
        // A dialog opened during a busy operation shows the normal cursor.
        d->savedWaitCursor = app->GetWaitCursor();
        app->SetWaitCursor(0);
        app->DoWaitCursor(0);
    }
}

void CPDialog::OnDestroy() {
    if (d->rememberPos && d->resizable) SaveWindowPos();
}

void CPDialog::OnNcDestroy() {
    // The layout is forgotten, so a window built later from the same object starts with a fresh
    // one.
    d->layoutInitialised = false;
    d->layout.Clear();
    if (!KeepsOwnCursor(d->modeFlags)) return;
    if (CPApp* app = CPApp::GetApp()) {
        app->SetWaitCursor(d->savedWaitCursor);
        app->DoWaitCursor(0);
    }
}

bool CPDialog::OnInitDialog() {
    InitLayout(false);
    CenterWindow();
    // Comes last, so changes counted while the window was set up do not leave it marked as
    // modified. With a state lock set, even this has no effect.
    SetState(0);
    return true;
}

// ---------------------------------------------------------------------------
// Controls

int CPDialog::FindCtrlIndex(int id) const {
    // The first live entry wins when an id occurs more than once. Labels sharing IDC_STATIC (-1)
    // therefore cannot be told apart by id, and -1 finds just the first of them.
    for (size_t i = 0; i < d->ctrls.size(); ++i) {
        if (d->ctrls[i].id == id && d->ctrls[i].wnd) return static_cast<int>(i);
    }
    return -1;
}

QWidget* CPDialog::GetDlgItem(int id) const {
    const int i = FindCtrlIndex(id);
    return i < 0 ? nullptr : d->ctrls[static_cast<size_t>(i)].wnd.data();
}

// Climbs from a widget to the dialog's direct child above it, so the inner field of a combo leads
// to the combo. The dialog itself, null, a foreign widget and a child that is not registered give
// null.
QWidget* CPDialog::CtrlFromWidget(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this) {
            for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
                if (e.wnd == w) return e.wnd;
            }
            return nullptr;
        }
    }
    return nullptr;
}

std::vector<QWidget*> CPDialog::GetCtrls() const {
    std::vector<QWidget*> result;
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (e.wnd) result.push_back(e.wnd);
    }
    return result;
}

// Puts ctrl in the place of the registered control: same registry slot, geometry, text, focus
// policy, buddy labels and button group. An unknown id or a null ctrl gives false and changes
// nothing. For the control already registered only the ownership changes.
bool CPDialog::SubclassCtrl(int id, QWidget* ctrl, bool deleteWithWindow) {
    const int index = FindCtrlIndex(id);
    if (index < 0 || !ctrl) return false;
    CPDialogPrivate::CtrlEntry& entry = d->ctrls[static_cast<size_t>(index)];
    QWidget* old = entry.wnd;
    if (old == ctrl) {
        entry.owned = deleteWithWindow;
        return true;
    }
    // The parent has to be set first: the geometry is relative to it, stackUnder works only among
    // siblings, and setParent hides the widget.
    if (ctrl->parentWidget() != this) ctrl->setParent(this);
    ctrl->setGeometry(old->geometry());
    ctrl->setEnabled(old->isEnabled());
    ctrl->setFocusPolicy(old->focusPolicy());
    ctrl->setToolTip(old->toolTip());
    ctrl->setProperty(kWantReturnProperty, old->property(kWantReturnProperty));
    SetWindowText(ctrl, GetWindowText(old));
    ctrl->stackUnder(old);
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for all
    // controls as long as the dialog is not shown.
    ctrl->setVisible(!old->isHidden());
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (auto* label = qobject_cast<QLabel*>(e.wnd.data()); label && label->buddy() == old) label->setBuddy(ctrl);
    }
    auto* oldButton = qobject_cast<QAbstractButton*>(old);
    if (QButtonGroup* group = oldButton ? oldButton->group() : nullptr) {
        group->removeButton(oldButton);
        if (auto* button = qobject_cast<QAbstractButton*>(ctrl)) {
            // The button group does the exclusion. Left on, autoExclusive would also tie the
            // button to other auto-exclusive radio buttons under the same parent.
            if (auto* radio = qobject_cast<QRadioButton*>(button)) radio->setAutoExclusive(false);
            group->addButton(button);
        }
    }
    const bool hadFocus = old->hasFocus() || d->focusCtrl == old;

    UnwireCtrl(old);
    // Cleared so that the focus handed over below is not reported as lost by the old control.
    if (d->focusCtrl == old) d->focusCtrl = nullptr;
    if (entry.owned) {
        // Deleted at once, unlike in DestroyWindow, so this must not be called from a signal or
        // event of the old control itself.
        delete old;
    } else {
        if (CPCtrl* c = GetPCtrl(old)) c->OnCtrlWindowDestroyed();
        old->hide();
        old->setParent(nullptr);
    }
    RegisterCtrl(id, ctrl, deleteWithWindow, index);
    UpdateTabOrder();
    ApplyCtrlColors(ctrl);
    if (hadFocus) ctrl->setFocus(Qt::OtherFocusReason);
    return true;
}

// The dialog takes the control over and deletes it with the window. A widget brought in from
// another parent is hidden by setParent and has to be shown by the caller.
void CPDialog::AddCtrl(int id, QWidget* ctrl) {
    if (!ctrl) return;
    if (ctrl->parentWidget() != this) ctrl->setParent(this);
    RegisterCtrl(id, ctrl, true, -1);
    UpdateTabOrder();
    ApplyCtrlColors(ctrl);
}

void CPDialog::AddCtrlBefore(int id, QWidget* ctrl, QWidget* before) {
    if (!ctrl) return;
    AddCtrl(id, ctrl);
    MoveCtrlBefore(ctrl, before);
}

void CPDialog::MoveCtrlBefore(QWidget* ctrl, QWidget* before) {
    auto find = [this](const QWidget* w) {
        return std::find_if(d->ctrls.begin(), d->ctrls.end(), [w](const CPDialogPrivate::CtrlEntry& e) { return e.wnd == w; });
    };
    const auto from = find(ctrl);
    // The test for a null ctrl is needed besides the search, because find(nullptr) would match an
    // entry whose widget has been deleted.
    if (!ctrl || !before || ctrl == before || from == d->ctrls.end() || find(before) == d->ctrls.end()) return;
    const CPDialogPrivate::CtrlEntry entry = *from;
    d->ctrls.erase(from);
    // erase invalidates the iterators, so before is looked up again. With A B C D, moving D before
    // B gives A D B C.
    d->ctrls.insert(find(before), entry);
    UpdateTabOrder();
}

bool CPDialog::SetCtrlId(QWidget* ctrl, int id) {
    for (CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (!ctrl || e.wnd != ctrl) continue;
        // The id is kept in the registry, on the widget and in its CPCtrl part. GetDlgItem reads
        // the first and SendCommand the second, so they have to change together.
        e.id = id;
        SetCtrlIdOf(ctrl, id);
        if (CPCtrl* c = GetPCtrl(ctrl)) c->SetOwner(this, id);
        return true;
    }
    return false;
}

QWidget* CPDialog::GetFocusWidget() const {
    // focusWidget() can name a control while another window is active; it tells where the focus
    // stands within the dialog, not that it is being typed into.
    QWidget* focus = focusWidget();
    return focus && (focus == this || isAncestorOf(focus)) ? focus : nullptr;
}

void CPDialog::EnableCtrl(int id, bool enable) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    // The focus moves on before its control is disabled.
    if (!enable && (d->focusCtrl == w || CtrlFromWidget(GetFocusWidget()) == w)) NextCtrl();
    w->setEnabled(enable);
    const WidgetKind kind = KindOf(w);
    if ((kind == WidgetKind::CheckBox || kind == WidgetKind::RadioButton) && GetPCtrl(w) && UseOwnDisabledLook(id)) w->update();
    // A field's spin strip goes along.
    if (CPCtrl* ctrl = GetPCtrl(w); ctrl && ctrl->GetSpinStrip()) {
        CPMScroll* strip = ctrl->GetSpinStrip();
        strip->setEnabled(enable);
        strip->update();
    }
}

// The list ends with -1, so a control with that id cannot be part of it. A null list does nothing.
void CPDialog::EnableCtrls(const int* ids, bool enable) {
    for (const int* p = ids; p && *p != -1; ++p) EnableCtrl(*p, enable);
}

void CPDialog::ShowCtrl(int id, bool show) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    if (!show && (d->focusCtrl == w || CtrlFromWidget(GetFocusWidget()) == w)) NextCtrl();
    w->setVisible(show);
    // Visibility and enabling go together: showing a control also enables it, even if it had been
    // disabled before it was hidden.
    w->setEnabled(show);
}

void CPDialog::ShowCtrls(const int* ids, bool show) {
    for (const int* p = ids; p && *p != -1; ++p) ShowCtrl(*p, show);
}

void CPDialog::NextDlgCtl(QWidget* ctrl) {
    // Gives the focus as Tab would and selects the whole text, so that typing replaces it. Callers
    // test whether the control can take the focus; this method does not.
    if (!ctrl) return;
    ctrl->setFocus(Qt::TabFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(ctrl)) e->selectAll();
    if (auto* e = qobject_cast<QPlainTextEdit*>(ctrl)) e->selectAll();
}

void CPDialog::GotoCtrl(QWidget* ctrl) {
    if (ctrl && !ctrl->isHidden() && ctrl->isEnabled()) NextDlgCtl(ctrl);
}

void CPDialog::GotoCtrlById(int id, bool onlyVisible) {
    QWidget* w = GetDlgItem(id);
    if (w && w->isEnabled() && (!onlyVisible || !w->isHidden())) NextDlgCtl(w);
}

void CPDialog::GotoFirstCtrl() {
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        // The policy is tested as a bit, because StrongFocus and WheelFocus contain TabFocus.
        if (e.wnd && (e.wnd->focusPolicy() & Qt::TabFocus) && !e.wnd->isHidden() && e.wnd->isEnabled()) {
            NextDlgCtl(e.wnd);
            return;
        }
    }
}

bool CPDialog::SetButtonDown(int id, bool down) {
    auto* button = dynamic_cast<CPButton*>(GetDlgItem(id));
    return button && button->SetDown(down);
}

QRect CPDialog::GetCtrlRect(int id) const {
    const QWidget* w = GetDlgItem(id);
    return w ? w->geometry() : QRect();
}

CString CPDialog::GetItemText(int id) const { return GetWindowText(GetDlgItem(id)); }

void CPDialog::SetItemText(int id, const CString& text) { SetWindowText(GetDlgItem(id), text); }

void CPDialog::SetItemTextId(int id, unsigned stringId) { SetItemText(id, LoadResString(stringId)); }

// ---------------------------------------------------------------------------
// Focus, keys and commands

void CPDialog::NextCtrl() { focusNextPrevChild(true); }

void CPDialog::MoveFocus(bool previous) {
    if (previous) {
        focusNextPrevChild(false);
    } else {
        NextCtrl();
    }
}

// Reports a change of focus between the dialog's controls: the old control gets its kill-focus
// command first, then the new one its set-focus command. Besides Qt's signal, OnCommand and
// CommitFocusedCtrl call it directly to make a control hand its value over while the real keyboard
// focus stays put.
void CPDialog::OnFocusChanged(QWidget* old, QWidget* now) {
    if (!d->created) return;
    // A control's own popup (a combo's list) takes the focus for a moment;
    // to the dialog the control keeps it.
    if (now && now->window() != window() && now->window()->windowType() == Qt::Popup) return;
    QWidget* const newCtrl = CtrlFromWidget(now);
    // Moves inside one control, such as between a combo and its field, are no change to the
    // dialog.
    if (newCtrl == d->focusCtrl) return;
    QPointer<QWidget> oldCtrl = d->focusCtrl;
    // Set before the commands go out, so their handlers already see the new state and a nested
    // call compares with it.
    d->focusCtrl = newCtrl;
    if (oldCtrl) {
        ApplyCtrlColors(oldCtrl);
        const int code = KillFocusCode(KindOf(oldCtrl));
        if (code >= 0) SendCommand(oldCtrl, code);
    }
    // The kill-focus handler may have moved the focus elsewhere. The nested call has reported that
    // already, and newCtrl must not be told it has the focus.
    if (newCtrl && d->focusCtrl == newCtrl) {
        ApplyCtrlColors(newCtrl);
        const int code = SetFocusCode(KindOf(newCtrl));
        if (code >= 0) SendCommand(newCtrl, code);
    }
}

void CPDialog::SendCommand(QWidget* ctrl, int code) {
    if (!ctrl) return;
    OnCommand(GetCtrlIdOf(ctrl), code, ctrl);
}

// Routes a command: first to the control's OnReflectCommand, then to OnCmdMsg. An answer of -1
// from the control stops the command and gives false; a consumed command or a closed window gives
// true. Without a control, as from a menu, OnCmdMsg is asked directly.
bool CPDialog::OnCommand(int id, int code, QWidget* ctrl) {
    if (!ctrl) return OnCmdMsg(id, code);
    QPointer<CPDialog> self(this);
    QPointer<QWidget> wnd(ctrl);
    // A click while an edit holds the focus: the edit hands its value over
    // before the button acts, as if the focus went to the button and back.
    QPointer<QWidget> focus = d->focusCtrl;
    if (code == BN_CLICKED && KindOf(ctrl) == WidgetKind::PushButton && focus && focus != ctrl &&
        KindOf(focus) == WidgetKind::Edit) {
        // With an edit focused and Enter pressed on a default button, the edit gets EN_KILLFOCUS
        // (0x200), then EN_SETFOCUS (0x100), and only then does the button's click go on. Either
        // handler may delete the dialog or the edit, hence the guarded pointers.
        OnFocusChanged(focus, ctrl);
        if (self && focus) OnFocusChanged(ctrl, focus);
        if (!self) return true;
    }
    // Cleared only now, because the focus commands above run through this method too and may leave
    // the flag set.
    SetCommandConsumed(false);
    int answer = 0;
    if (CPCtrl* c = wnd ? GetPCtrl(wnd) : nullptr) answer = c->OnReflectCommand(code);
    if (!self) return true;
    if (answer == -1) return false;
    if (IsCommandConsumed() || !d->created) return true;
    return OnCmdMsg(id, code);
}

bool CPDialog::OnCmdMsg(int id, int code) {
    // BN_CLICKED is 0, the code OnMenuCommand also passes, so a menu entry with the id IDOK or
    // IDCANCEL acts like the button.
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CPDialog::OnOK() {
    // Without an OK button, as a page may have it, the OK command only stands for the Enter key
    // and moves the focus on instead of closing the dialog.
    if (GetDlgItem(IDOK)) {
        OnOKDefault();
    } else {
        OnEnterKey();
    }
}

void CPDialog::OnOKDefault() { EndDialog(IDOK); }

void CPDialog::OnCancel() { EndDialog(IDCANCEL); }

QWidget* CPDialog::DefaultButton() const {
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (auto* b = qobject_cast<QPushButton*>(e.wnd.data()); b && b->isDefault()) return b;
    }
    return nullptr;
}

// Decides by the focused control: a push button is clicked; an edit goes to the control named by
// GetNextCtrlId; everything else moves to the next in the tab order. A next id of 0 means none
// set. An id that names no control leaves the focus where it is.
void CPDialog::OnEnterKey() {
    QWidget* focus = GetFocusWidget();
    QWidget* ctrl = CtrlFromWidget(focus);
    if (!ctrl) return;
    switch (KindOf(ctrl)) {
        case WidgetKind::PushButton:
            SendCommand(ctrl, BN_CLICKED);
            return;
        case WidgetKind::Edit: {
            CPCtrl* c = GetPCtrl(ctrl);
            const int next = c ? c->GetNextCtrlId() : 0;
            if (next != 0) {
                if (QWidget* target = GetDlgItem(next)) GotoCtrl(target);
                return;
            }
            break;
        }
        default: break;
    }
    NextCtrl();
}

void CPDialog::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier; without the mask it would not count as a plain
    // Enter.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (mods != Qt::NoModifier) break;
            event->accept();
            QWidget* ctrl = CtrlFromWidget(GetFocusWidget());
            // The focused push button is the default one while it has the focus.
            if (ctrl && KindOf(ctrl) == WidgetKind::PushButton && ctrl->isEnabled()) {
                SendCommand(ctrl, BN_CLICKED);
                return;
            }
            QWidget* def = DefaultButton();
            if (def && !def->isEnabled()) {
                QApplication::beep();
                return;
            }
            // With neither a default button nor an OK button, ctrl is null and the command goes
            // through OnCmdMsg and OnOK to OnEnterKey, so Enter moves the focus on.
            OnCommand(def ? GetCtrlIdOf(def) : IDOK, BN_CLICKED, def ? def : GetDlgItem(IDOK));
            return;
        }
        case Qt::Key_Escape: {
            if (mods != Qt::NoModifier) break;
            event->accept();
            // The Cancel button is optional: without one Escape still reaches OnCancel. A disabled
            // one blocks Escape, and closeEvent follows the same rule.
            QWidget* cancel = GetDlgItem(IDCANCEL);
            if (cancel && !cancel->isEnabled()) {
                QApplication::beep();
                return;
            }
            OnCommand(IDCANCEL, BN_CLICKED, cancel);
            return;
        }
        case Qt::Key_F1:
            if (mods != Qt::NoModifier) break;
            event->accept();
            OnCommandHelp();
            return;
        default: break;
    }
    QDialog::keyPressEvent(event);
}

void CPDialog::closeEvent(QCloseEvent* event) {
    // Qt must not close the window by itself. The request becomes a Cancel command, so an OnCancel
    // that does not end the dialog keeps it open.
    event->ignore();
    QWidget* cancel = GetDlgItem(IDCANCEL);
    if (cancel && !cancel->isEnabled()) return;
    OnCommand(IDCANCEL, BN_CLICKED, cancel);
}

bool CPDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !d->created) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const CString typed = FromQString(key->text());
            // Keeps a single printable character and 0 for the rest: "a" is kept, Tab (0x09) and
            // an arrow key without text give 0. The unsigned cast lets characters above 0x7F pass
            // where char is signed.
            d->lastChar = typed.GetLength() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 ? typed[0] : 0;
            // A multi-line edit without its own use for Enter leaves it to the dialog.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QPlainTextEdit*>(w) &&
                !w->property(kWantReturnProperty).toBool() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                keyPressEvent(key);
                // Returning true keeps the key from the edit, which would otherwise insert a line
                // break as well.
                return true;
            }
            break;
        }
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
            // Both changes can move an edit between the edit and static colours, see ColorTypeOf.
            ApplyCtrlColors(w);
            break;
        default: break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The protocol

int CPDialog::OnCtrlNotify(PCtrlMessage message, const PCtrlNotify& n) {
    switch (message) {
        case PM_QUERYCHANGE: return OnCtrlQueryChange(n);
        case PM_CHANGED: return OnCtrlChanged(n);
        case PM_SETFOCUS: return OnCtrlSetFocus(n);
        case PM_KILLFOCUS: return OnCtrlKillFocus(n);
        case PM_ACTIVATE: return OnCtrlActivate(n);
        case PM_SPIN: return OnCtrlSpin(n);
        case PM_CHANGEREFUSED: return OnCtrlChangeRefused(n);
        case PM_COMMITTED: return OnCtrlCommitted(n);
        case PM_CONTEXTMENU: return OnCtrlContextMenu(n);
        case PM_PAINTEXTRA: return OnCtrlPaintExtra(n);
        case PM_GRIDDBLCLK: return OnCtrlGridDblClk(n);
        case PM_COLUMNSCHANGED: return OnCtrlColumnsChanged(n);
        // Messages meant for a grid, such as PM_SELECTCELL, have no hook here and answer 0.
        default: break;
    }
    return 0;
}

int CPDialog::OnCtrlChangeRefused(const PCtrlNotify&) {
    QApplication::beep();
    return 1;
}

int CPDialog::OnCtrlChanged(const PCtrlNotify& n) {
    SetModified();
    // The modified state and the dirty flag are separate: a control with id 0 sets only the state,
    // and a commit clears only the flag.
    if (n.id != 0) d->dirty = true;
    return 0;
}

int CPDialog::OnCtrlSetFocus(const PCtrlNotify& n) {
    const WidgetKind kind = KindOf(n.wnd);
    if (kind == WidgetKind::Edit || kind == WidgetKind::ComboBox) {
        // Repaint with the focus colours.
        ApplyCtrlColors(n.wnd);
        n.wnd->update();
    }
    // Losing the focus does not reset this, so it names the last control that reported a focus,
    // not necessarily one that still has it.
    d->focusedCtrlId = n.id;
    return 0;
}

int CPDialog::OnCtrlKillFocus(const PCtrlNotify& n) {
    if (QWidget* w = GetDlgItem(n.id)) {
        ApplyCtrlColors(w);
        w->update();
    }
    return 0;
}

int CPDialog::OnCtrlCommitted(const PCtrlNotify&) {
    d->dirty = false;
    return 0;
}

int CPDialog::OnCtrlSpin(const PCtrlNotify& n) {
    // wnd is the field to be changed, not the strip, and code carries the step. A widget without a
    // CPCtrl part answers 0.
    CPCtrl* field = GetPCtrl(n.wnd);
    return field ? field->OnSpin(n.code) : 0;
}

int CPDialog::OnCtrlContextMenu(const PCtrlNotify&) {
    OnBeforeContextMenu();
    return 1;
}

void CPDialog::OnRButtonDown(int, const QPoint& point) {
    CRButtonMenu* menu = GetRButtonMenu(this, point.x(), point.y());
    if (!menu) return;
    OnBeforeContextMenu();
    // Tested after OnBeforeContextMenu, which may still change the items; an empty menu is not
    // opened.
    if (menu->HasItems()) menu->Track();
}

void CPDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        OnRButtonDown(0, event->position().toPoint());
        return;
    }
    QDialog::mousePressEvent(event);
}

void CPDialog::contextMenuEvent(QContextMenuEvent* event) {
    // The right button opened the dialog's menu when it was pressed.
    event->accept();
}

// Code 0 equals BN_CLICKED. With no control given, the command skips the focus round trip in
// OnCommand, so a focused edit does not hand its value over first.
bool CPDialog::OnMenuCommand(int commandId) { return OnCommand(commandId, 0, nullptr); }

// Runs each time the event loop is about to wait and asks OnUpdateCmdUI about each button that has
// an id other than -1. A repaint on every pass would wake the loop again, which is why only
// differences are applied.
void CPDialog::UpdateControlsOnIdle() {
    if (!d->created || !isVisible()) return;
    // Goes through a copy, because OnUpdateCmdUI may add, move or replace controls and so change
    // the registry.
    for (const CPDialogPrivate::CtrlEntry& e : std::vector<CPDialogPrivate::CtrlEntry>(d->ctrls)) {
        auto* button = qobject_cast<QAbstractButton*>(e.wnd.data());
        if (!button || e.id == -1) continue;
        // Settled first: the button changes (and repaints) only when the
        // pass's answer differs from what it shows.
        CSettledCmdUI ui(e.id);
        OnUpdateCmdUI(ui);
        if (!d->created) return;
        // The widget is fetched again, since the call above may have deleted it.
        CButtonCmdUI shown(e.id, qobject_cast<QAbstractButton*>(e.wnd.data()));
        ui.ApplyTo(shown);
    }
}

bool CPDialog::IsCtrlValid(int id) {
    if (id == -1) return true;
    CPCtrl* c = GetPCtrl(GetDlgItem(id));
    // Only the answer PISVALID_INVALID counts against a control. An unknown id, a plain Qt widget
    // and any other answer count as valid.
    return !(c && c->QueryValid() == PISVALID_INVALID);
}

bool CPDialog::AreAllCtrlsValid() {
    for (const CPDialogPrivate::CtrlEntry& e : d->ctrls) {
        if (!e.wnd || e.id == -1) continue;
        CPCtrl* c = GetPCtrl(e.wnd);
        if (c && c->QueryValid() == PISVALID_INVALID) return false;
    }
    return true;
}

void CPDialog::CommitFocusedCtrl() {
    QPointer<QWidget> ctrl = d->focusCtrl ? d->focusCtrl.data() : CtrlFromWidget(GetFocusWidget());
    if (!ctrl || !GetPCtrl(ctrl) || KindOf(ctrl) != WidgetKind::Edit) return;
    // The focus to the dialog and straight back: the edit hands its text
    // over (kill focus, commit) and takes the focus again.
    d->focusCtrl = ctrl;
    // The dialog is none of its own controls, so this counts as the focus leaving and sends
    // EN_KILLFOCUS. d->focusCtrl was set just before because OnFocusChanged compares with it: left
    // null, the call would see no change and send nothing.
    OnFocusChanged(ctrl, this);
    // The kill-focus handler may have deleted the edit, so the way back is taken only if it still
    // exists.
    if (ctrl) OnFocusChanged(this, ctrl);
}

// Bit 2 marks the modification and the other bits stay: state 1 becomes 3.
void CPDialog::SetModified() { SetState(GetState() | 2); }

void CPDialog::SetState(int state) {
    if (d->stateLock == 0) d->state = state;
}

// A template id of 100 gives 0x20064. Id 0 stands for no template and gives 0, not the bare
// offset.
int CPDialog::GetHelpId() const { return d->templateId == 0 ? 0 : d->templateId + 0x20000; }

bool CPDialog::OnCommandHelp() {
    if (CPApp* app = CPApp::GetApp()) {
        // The help file is made current first, then the topic is opened in it.
        app->WinHelp(0, HELP_FORCEFILE);
        app->WinHelp(GetHelpId(), HELP_CONTEXT);
    }
    return true;
}

void CommitFocusedDialogCtrl() {
    // Climbs from the focused widget and stops at the nearest dialog, so on a page inside another
    // dialog only the page commits its control.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = dynamic_cast<CPDialog*>(w)) {
            dialog->CommitFocusedCtrl();
            return;
        }
    }
}

