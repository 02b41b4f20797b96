/*
 * Drives the windows that drop down from a combo's edit field: a shared base, a list with its
 * drop-down, and a calendar drop-down. Open remembers the edit and the anchor and creates the
 * window, and OnInitDialog then lays it out, places it by the anchor and loads its content. A
 * chosen row or day goes through ApplySelection, which writes the text to the edit and then
 * notifies the host. Close refuses to run while the window counts as active, so callers that must
 * close clear m_active first. Closing ends in DestroyDropDown, which hands the focus back and
 * defers the deletion. The re-entry guards and the destroyed flag are file-wide, shared by the
 * drop-downs rather than kept per window.
 */
#include "uiframework/combo/ComboDialog.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/CharCase.h"
#include "uiframework/combo/ComboRules.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/list/ListHeader.h"

namespace {

// Set when a drop-down's window went; cleared by the next drop-down.
bool s_dropDownDestroyed = false;
// The list drop-down's guards: its Close, its cancel and its taking of a row
// never run within themselves.
bool s_listClosing = false;
bool s_listCancelling = false;
// Host notifications sent while a row is taken can lead back into ApplySelection, and this flag
// makes that inner call return at once.
bool s_listApplying = false;
// The calendar's guards.
bool s_calendarClosing = false;
bool s_calendarApplying = false;

// The areas below the list adjoin each other: 123 to 141 for the button, 141 to 159 for the info
// text and 159 to 171 for the check box, which ends at the template's height of 171. OnInitDialog
// moves the shown controls up when a band is left out, so these positions hold only until then.
const DlgItem kComboDialogItems[] = {
    {IDC_COMBODLG_LIST, DlgItemKind::ListBox, "", 0, 10, 224, 112, DIS_TABSTOP | DIS_VSCROLL},
    {IDC_COMBODLG_HEADER, DlgItemKind::Static, "Namn\tSign", 0, 0, 224, 10, DIS_NOPREFIX},
    {IDC_COMBODLG_NEW, DlgItemKind::PushButton, "Ny ...", 4, 125, 50, 14, DIS_TABSTOP},
    {IDC_COMBODLG_NEWAREA, DlgItemKind::Static, "", 0, 123, 224, 18, 0},
    {IDC_COMBODLG_INFO, DlgItemKind::Static, "#INFO", 4, 143, 216, 14, 0},
    {IDC_COMBODLG_INFOAREA, DlgItemKind::Static, "", 0, 141, 224, 18, 0},
    {IDC_COMBODLG_AUTO, DlgItemKind::CheckBox, "Fäll ut automatiskt", 4, 160, 120, 10, DIS_TABSTOP},
    {IDC_COMBODLG_AUTOAREA, DlgItemKind::Static, "", 0, 159, 224, 12, 0},
};

// The space between the bands under the list, in pixels.
constexpr int kBandGap = 3;

// The screen's work area at a point (the primary screen's off every screen).
QRect WorkAreaAt(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    // An empty rectangle means there is no screen at all; GetMonitorRect tests for it and falls
    // back to the base class.
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

const DlgTemplate g_comboDialogTemplate{
    902, "", 224, 171, 0, kComboDialogItems, static_cast<int>(std::size(kComboDialogItems))};

// ---------------------------------------------------------------------------
// The base

CPBaseComboDialog::CPBaseComboDialog(const DlgTemplate& dlgTemplate, QWidget* parent)
    : CPDialog2(dlgTemplate, parent) {
    // From here on WasDestroyed speaks of the new drop-down, so a callback that opens another one
    // also resets what its caller reads afterwards.
    s_dropDownDestroyed = false;
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // The window appears without becoming active, so the keyboard focus stays in the edit and the
    // user can go on typing.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

// Covers a window that is deleted without DestroyDropDown, for example together with its parent;
// the current drop-down would otherwise point to a dead object.
CPBaseComboDialog::~CPBaseComboDialog() {
    if (GetCurrentDropDown() == this) SetCurrentDropDown(nullptr);
}

void CPBaseComboDialog::OnCreate() {
    // A caption-less template would make the window a child of its parent;
    // a drop-down stays a window of its own.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    CPDialog2::OnCreate();
}

// Static on purpose: it can be asked after a call that may have ended the drop-down, without
// touching the object. It answers true from a DestroyDropDown until the next drop-down is
// constructed.
bool CPBaseComboDialog::WasDestroyed() { return s_dropDownDestroyed; }

QWidget* CPBaseComboDialog::GetEditWindow() const { return m_edit; }

CPDialogCombo* CPBaseComboDialog::GetCombo() const { return m_edit ? m_edit->GetCombo() : nullptr; }

// Both Open methods call this before they create the window, because OnInitDialog places the
// window by the anchor and reaches the combo through the edit.
void CPBaseComboDialog::Remember(CPDialogComboEdit* edit, const QRect& anchor) {
    m_edit = edit;
    m_anchor = anchor;
}

// A suppressed drop-down ignores requests to show but can still be hidden. The border is made at
// the first show and fitted and raised again at each one, since the window's size and the stacking
// of its controls may have changed meanwhile.
void CPBaseComboDialog::setVisible(bool visible) {
    if (visible && m_showSuppressed) return;
    if (visible) {
        // The thin border of a popup, drawn over the controls that reach
        // the window's edges.
        if (!m_border) {
            m_border = new QFrame(this);
            m_border->setFrameShape(QFrame::Box);
            // The frame covers the whole window, so without this it would take the clicks meant
            // for the list or the calendar.
            m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
            QPalette palette = m_border->palette();
            palette.setColor(QPalette::WindowText, ToQColor(GetSysColor(COLOR_BTNSHADOW)));
            m_border->setPalette(palette);
        }
        m_border->setGeometry(rect());
        m_border->raise();
        m_border->show();
    }
    CPDialog2::setVisible(visible);
}

// Ends the drop-down once; m_gone turns a later call into nothing. The order matters: the
// activation goes back to the edit's window, then the current drop-down is cleared, then the flag
// is set and the data object told, and the deletion comes last.
void CPBaseComboDialog::DestroyDropDown() {
    if (m_gone) return;
    m_gone = true;
    m_closing = true;
    // Saved now because the activation changes caused below pass through changeEvent, which
    // rewrites m_active.
    const bool wasActive = m_active;
    // A window system may have made the drop-down the active window when it
    // was shown; its edit's window takes that back before it goes, so that
    // the edit does not see the focus leave to nowhere.
    QPointer<CPDialogComboEdit> edit = m_edit;
    const bool handBack = edit && isActiveWindow();
    if (handBack) edit->SetReturningFocus(true);
    if (IsWindowCreated()) DestroyWindow();
    hide();
    // The edit is tested again because destroying and hiding the window can run other code that
    // deletes it.
    if (handBack && edit) {
        edit->window()->activateWindow();
        if (edit->isEnabled()) edit->setFocus(Qt::ActiveWindowFocusReason);
        edit->SetReturningFocus(false);
    }
    if (m_edit && GetCurrentDropDown() == this) SetCurrentDropDown(nullptr);
    if (GetCurrentDropDown() == this) SetCurrentDropDown(nullptr);
    if (wasActive && m_edit && m_edit->isEnabled()) m_edit->setFocus(Qt::OtherFocusReason);
    s_dropDownDestroyed = true;
    if (m_data) m_data->OnClosed();
    // Deletion waits for the event loop because callers such as Close, CommitAndClose and
    // NotifyHostChanged are still running in this object and touch its members after this returns.
    deleteLater();
}

// Closes without taking a row or day, even when the window is active. The second argument is not
// used on this path: the list's OnCancel passes its own close-up value and the calendar ignores
// it.
void CPBaseComboDialog::CloseDropDown() {
    m_active = false;
    Close(false, true);
}

// The action is cast unchecked, so callers must pass a value of QAbstractSlider::SliderAction. A
// target that is not a scroll area is left alone.
void CPBaseComboDialog::ForwardScroll(bool vertical, int action) {
    auto* area = qobject_cast<QAbstractScrollArea*>(GetScrollTarget());
    QScrollBar* bar = area ? (vertical ? area->verticalScrollBar() : area->horizontalScrollBar()) : nullptr;
    if (bar) bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
}

// Turns a wheel movement received elsewhere into one for the list. The event is placed at the
// middle of the viewport, since the real pointer position may lie outside it, and only the angle
// is filled in, where 120 is one notch of an ordinary wheel.
void CPBaseComboDialog::ForwardWheel(int delta) {
    QWidget* target = GetScrollTarget();
    auto* area = qobject_cast<QAbstractScrollArea*>(target);
    if (!area) return;
    QWidget* viewport = area->viewport();
    const QPointF inside(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(inside, viewport->mapToGlobal(inside), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

void CPBaseComboDialog::changeEvent(QEvent* event) {
    // Activation changes during the edit's own drop-down step do not count as the user entering
    // the window. With m_closing set the window counts as active whatever its real state, so a
    // Close that arrives in the middle of the teardown is refused.
    if (event->type() == QEvent::ActivationChange && !(m_edit && m_edit->IsInDropDown())) {
        m_active = isActiveWindow() || m_closing;
    }
    // A window system that activates a window late, when it has gone
    // already, gets the edit's window activated again; its focus stays
    // where it was put meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && (m_gone || !isVisible()) && m_edit) {
        m_edit->window()->activateWindow();
    }
    CPDialog2::changeEvent(event);
}

void CPBaseComboDialog::mousePressEvent(QMouseEvent* event) {
    // A click on the drop-down's own background does nothing.
    event->accept();
}

// Sends PM_CHANGED and then PM_COMMITTED. The host may delete the combo or end the drop-down in
// the first handler, and the second message is then left out. While m_notifying is set, Close does
// not run, so the window is not closed under the sender.
void CPBaseComboDialog::NotifyHostChanged(int code) {
    CPDialogCombo* combo = GetCombo();
    if (!combo) return;
    QPointer<CPDialogCombo> guard(combo);
    m_notifying = true;
    combo->NotifyHost(PM_CHANGED, code);
    if (guard && !s_dropDownDestroyed) combo->NotifyHost(PM_COMMITTED, code);
    m_notifying = false;
}

// ---------------------------------------------------------------------------
// The list

CPComboDialogList::CPComboDialogList(QWidget* parent) : CPList(parent) { setMouseTracking(true); }

// Only the row under the pointer is drawn differently: underlined, and in its own colour unless it
// is the current row, which keeps the pen it was given. Save and restore keep font and pen from
// spreading to the next cell.
void CPComboDialogList::DrawCellText(QPainter& painter, int entry, int column, const QRect& cell) {
    if (entry != m_hotItem) {
        CPList::DrawCellText(painter, entry, column, cell);
        return;
    }
    QFont font = painter.font();
    font.setUnderline(true);
    painter.save();
    painter.setFont(font);
    if (entry != GetCurSel()) painter.setPen(ToQColor(0x800000));
    CPList::DrawCellText(painter, entry, column, cell);
    painter.restore();
}

// Selecting a row also moves its key into the combo, and a negative row empties the combo's key.
// The host is not notified here; that is left to ApplySelection.
void CPComboDialogList::SetCurSel(int item) {
    CPList::SetCurSel(item);
    if (m_ownerDialog) {
        if (CPDialogCombo* combo = m_ownerDialog->GetCombo()) combo->SetKey(GetItemKey(item));
    }
}

// Keys are kept as text, so the number 42 is stored as "42" and is found by either
// SelectByKeyInt(42) or SelectByKey("42").
int CPComboDialogList::InsertStringInt(int index, const CString& text, int key) {
    return InsertStringKey(index, text, CString(std::to_string(key).c_str()));
}

int CPComboDialogList::InsertStringKey(int index, const CString& text, const CString& key) {
    return InsertStringWithText(index, text, key);
}

int CPComboDialogList::AddStringInt(const CString& text, int key) {
    return AddStringKey(text, CString(std::to_string(key).c_str()));
}

int CPComboDialogList::AddStringKey(const CString& text, const CString& key) { return AddStringWithText(text, key); }

void CPComboDialogList::DeleteKey(int index) { FreeItemText(index); }

CString CPComboDialogList::GetItemKey(int index) const { return index < 0 ? CString() : GetItemText(index); }

// The key is 0 both without a selection and for a key that does not start with a number. The
// returned row tells a real key 0 from no selection, for which it is negative.
int CPComboDialogList::GetSelKeyInt(int& key) const {
    CString text;
    const int sel = GetSelKey(text);
    key = std::atoi(text.c_str());
    return sel;
}

int CPComboDialogList::GetSelKey(CString& key) const {
    const int sel = GetCurSel();
    key = GetItemKey(sel);
    return sel;
}

int CPComboDialogList::SelectByKeyInt(int key) { return SelectByKey(CString(std::to_string(key).c_str())); }

// Takes the first row whose key matches without regard to case, so "ab" finds "AB". Without a
// match the selection and the combo's key stay as they were and the answer is -1.
int CPComboDialogList::SelectByKey(const CString& key) {
    for (int i = 0; i < GetCount(); ++i) {
        if (cp1252::CompareNoCase(GetItemKey(i).view(), key.view()) == 0) {
            SetCurSel(i);
            return i;
        }
    }
    return -1;
}

// Looks only at the rows in view plus one that may be cut off at the bottom. With top row 5, 10
// visible rows and 100 in all, last is 16 and rows 5 to 15 are tried. rect is written only on a
// hit.
int CPComboDialogList::ItemFromPoint(const QPoint& point, QRect* rect) const {
    const int top = GetTopIndex();
    const int last = std::min(GetCount(), top + GetVisibleItemCount() + 1);
    for (int i = top; i < last; ++i) {
        QRect r;
        if (GetItemRect(i, r) == -1) continue;
        if (r.contains(point)) {
            if (rect) *rect = r;
            return i;
        }
    }
    return -1;
}

bool CPComboDialogList::ClearHotItem() {
    if (m_hotItem < 0) return false;
    m_hotItem = -1;
    viewport()->update();
    return true;
}

void CPComboDialogList::SetHotItem(int item) {
    if (item == m_hotItem) return;
    m_hotItem = item;
    viewport()->update();
}

void CPComboDialogList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // The row under the click becomes current and is taken at once.
    const int row = ItemFromPoint(event->position().toPoint());
    // Held as a guarded pointer because setting the row can run code that deletes the drop-down. A
    // click below the last row changes no selection but still closes with acceptance, so a row
    // that was already current is taken.
    QPointer<CPComboDialog> owner = m_ownerDialog;
    if (row >= 0) SetCurSel(row);
    event->accept();
    if (owner && !CPBaseComboDialog::WasDestroyed()) {
        // The click may have made the window active, and Close would then refuse.
        owner->SetActive(false);
        owner->Close(true, kCloseUpTaken);
    }
}

// The press has already taken the row and asked for the close, so the release is not passed on to
// the base list.
void CPComboDialogList::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CPComboDialogList::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CPComboDialogList::mouseMoveEvent(QMouseEvent* event) {
    // With a button held the highlight stays put; outside the rows ItemFromPoint answers -1, which
    // removes it.
    if (event->buttons() == Qt::NoButton) SetHotItem(ItemFromPoint(event->position().toPoint()));
    TrackTitleTip(event->position().toPoint());
}

void CPComboDialogList::leaveEvent(QEvent* event) {
    ClearHotItem();
    CPList::leaveEvent(event);
}

void CPComboDialogList::keyPressEvent(QKeyEvent* event) {
    // Typing into the list does nothing; the edit is where the user types.
    if (!event->text().isEmpty() && event->text()[0].isPrint()) {
        event->accept();
        return;
    }
    CPList::keyPressEvent(event);
}

void CPComboDialogList::focusOutEvent(QFocusEvent* event) {
    CPList::focusOutEvent(event);
    // No focus widget means the focus has left this application's widgets, and the drop-down is
    // then cancelled. When another widget here got the focus, nothing closes.
    if (!QApplication::focusWidget() && m_ownerDialog) {
        QPointer<CPComboDialog> owner = m_ownerDialog;
        owner->SetActive(false);
        owner->Close(false, kCloseUpCancelled);
    }
}

// ---------------------------------------------------------------------------
// The list drop-down

CPComboDialog::CPComboDialog(QWidget* parent) : CPBaseComboDialog(g_comboDialogTemplate, parent) {}

// The unnamed bool is not read; it only selects this overload, which NewComboDialog uses.
CPComboDialog::CPComboDialog(QWidget* parent, bool) : CPBaseComboDialog(g_comboDialogTemplate, parent) {}

CPComboDialog* CPComboDialog::NewComboDialog(QWidget* parent) { return new CPComboDialog(parent, true); }

bool CPComboDialog::CreateComboDialogWindow(CPComboDialog* dialog, QWidget* parent) {
    if (!dialog || !parent) return false;
    if (dialog->parentWidget() != parent) {
        // The flags are passed along because setParent with the parent alone would turn the
        // drop-down from a window of its own into a child widget.
        dialog->setParent(parent, dialog->windowFlags());
    }
    return dialog->Create();
}

// The data object gets the first chance to open the drop-down; when it answers true, Create is not
// called here.
bool CPComboDialog::Open(QWidget* host, CPDialogComboEdit* edit, const QRect& anchor) {
    Remember(edit, anchor);
    if (m_data && m_data->Open(this, host)) return true;
    return Create();
}

// Null tells the callers to work with m_data instead: either the data object has a list of its own
// or the list's window does not exist.
CPComboDialogList* CPComboDialog::GetList() {
    if (m_data && m_data->GetOwnList()) return nullptr;
    return m_list.GetWnd() && m_list.HasWindow() ? &m_list : nullptr;
}

QWidget* CPComboDialog::GetScrollTarget() const {
    if (m_data) {
        if (QWidget* own = m_data->GetScrollWindow()) return own;
    }
    return const_cast<CPComboDialogList*>(&m_list);
}

QRect CPComboDialog::GetMonitorRect() const {
    // The point just past the anchor's lower right corner chooses the screen: an anchor at (100,
    // 20) of 50 by 10 gives (150, 30). An anchor that spans two screens side by side therefore
    // goes by the right one.
    const QRect area = WorkAreaAt(QPoint(m_anchor.x() + m_anchor.width(), m_anchor.y() + m_anchor.height()));
    return area.isEmpty() ? CPDialog2::GetMonitorRect() : area;
}

// Hides an area and the control in it. The gap this leaves is closed later, when OnInitDialog
// stacks the remaining bands.
void CPComboDialog::CollapseArea(int id) {
    ShowCtrl(id, false);
    if (id == IDC_COMBODLG_NEWAREA) ShowCtrl(IDC_COMBODLG_NEW, false);
    if (id == IDC_COMBODLG_INFOAREA) ShowCtrl(IDC_COMBODLG_INFO, false);
    if (id == IDC_COMBODLG_AUTOAREA) ShowCtrl(IDC_COMBODLG_AUTO, false);
}

// Builds the drop-down in a fixed order: the optional bands, the columns and the list, the header,
// the stacking, the placement, the remembered sort and at last the rows. The sort mark has to be
// set before Refill, which reads it back from the header. Without a combo the three bands are left
// out.
bool CPComboDialog::OnInitDialog() {
    CPDialog2::OnInitDialog();
    CPDialogCombo* combo = GetCombo();
    const bool hasNew = combo && combo->HasNewButton();
    const bool hasInfo = combo && combo->HasInfoText();
    const bool hasAuto = combo && combo->HasAutoDropDownSetting();

    if (hasNew) {
        if (!combo->GetNewButtonText().IsEmpty()) SetItemText(IDC_COMBODLG_NEW, combo->GetNewButtonText());
        if (const std::optional<int> width = combo->GetNewButtonWidth(); width && *width > 0) {
            if (QWidget* button = GetDlgItem(IDC_COMBODLG_NEW)) button->resize(*width, button->height());
        }
    } else {
        CollapseArea(IDC_COMBODLG_NEWAREA);
    }
    if (hasInfo) {
        // The field is an info text by its template; it takes the mark-up.
        SetCtrlText(IDC_COMBODLG_INFO, combo->GetInfoText());
    } else {
        CollapseArea(IDC_COMBODLG_INFOAREA);
    }
    if (hasAuto) {
        m_autoDropDownCheck.Attach(this, IDC_COMBODLG_AUTO);
        m_autoDropDownCheck.SetCheck(combo->GetAutoDropDown() ? 1 : 0);
    } else {
        CollapseArea(IDC_COMBODLG_AUTOAREA);
    }
    // The area statics only frame their bands.
    for (int id : {IDC_COMBODLG_NEWAREA, IDC_COMBODLG_INFOAREA, IDC_COMBODLG_AUTOAREA}) ShowCtrl(id, false);

    // Columns and header.
    ListColumnSpan columns;
    // The columns come from the data object, else from the combo, else from the defaults. The data
    // object's table ends with an entry whose alignment is kEndOfColumns, which is not counted.
    if (m_data) columns = [&] {
        const ListColumnDesc* table = m_data->GetColumns();
        size_t count = 0;
        while (table && table[count].alignment != kEndOfColumns) ++count;
        return ListColumnSpan(table, count);
    }();
    if (columns.empty() && combo) columns = combo->GetColumns();
    if (columns.empty()) columns = DefaultComboColumns();
    // A data object that answers true has set up the content itself, so the dialog's own list is
    // not attached and the list pointer used below can be null.
    if (!(m_data && m_data->InitDialog(this))) {
        m_list.Attach(this, IDC_COMBODLG_LIST, 0x4600);
        m_list.SetOwnerDialog(this);
    }
    // Joins the titles with tabs, so "Namn" and "Sign" give "Namn\tSign". When no column has a
    // title, the combo's header text is used.
    CString titles;
    bool anyTitle = false;
    for (size_t i = 0; i < columns.size(); ++i) {
        const char* title = columns[i].title;
        if (!title || !*title) continue;
        if (i > 0) titles += "\t";
        titles += title;
        anyTitle = true;
    }
    if (GetDlgItem(IDC_COMBODLG_HEADER)) {
        SetItemText(IDC_COMBODLG_HEADER, anyTitle ? titles : (combo ? combo->GetHeaderText() : CString()));
        m_list.CreateHeader(IDC_COMBODLG_HEADER, columns);
    } else {
        m_list.CreateHeaderAbove(columns);
    }

    // The bands under the list, one after the other.
    QWidget* list = m_list.GetWnd();
    // Qt's bottom() is the last pixel inside, so one more is the first free one. With a list at 20
    // that is 180 high, bottom is 200; a button 22 high goes to 203 and moves bottom to 225, and
    // the window becomes 228 high. Without bands it would be 202.
    int bottom = list ? list->geometry().bottom() + 1 : 0;
    const int fullWidth = width();
    struct Band {
        bool shown;
        int ctrl;
    };
    for (const Band band : {Band{hasNew, IDC_COMBODLG_NEW}, Band{hasInfo, IDC_COMBODLG_INFO},
                            Band{hasAuto, IDC_COMBODLG_AUTO}}) {
        QWidget* w = GetDlgItem(band.ctrl);
        if (!band.shown || !w) continue;
        w->move(w->x(), bottom + kBandGap);
        // The info text gets the same margin on both sides: at x 6 in a window 336 wide it becomes
        // 324 wide.
        if (band.ctrl == IDC_COMBODLG_INFO) w->resize(fullWidth - 2 * w->x(), w->height());
        bottom = w->geometry().bottom() + 1;
    }
    const int height = (hasNew || hasInfo || hasAuto) ? bottom + kBandGap : bottom + 2;

    // Placement under (or over) the anchor, at least as wide as the anchor.
    const QRect placed = PlaceListDropDown(m_anchor, QSize(fullWidth, height), GetMonitorRect());
    // The placement may make the window wider than the template, so the list, the header and the
    // columns are fitted to the placed width afterwards, in that order.
    setFixedSize(placed.size());
    if (list) list->resize(placed.width(), list->height());
    m_list.RepositionHeader();
    if (CPListHeader* header = m_list.GetHeader()) header->ResizeColumns(placed.width());
    move(placed.topLeft());

    // The sort the host remembers.
    int sortColumn = -1;
    bool descending = false;
    bool sorted = false;
    if (combo) {
        auto* parentDialog = qobject_cast<CPDialog2*>(combo->parentWidget());
        // A combo inside a grid is remembered by its grid and cell, any other by its own id.
        // OnHeaderSort reports a new sort along the same two ways, so the two must stay in step.
        if (CPComboGridHost* grid = combo->GetGridHost()) {
            auto* gridDialog = qobject_cast<CPDialog2*>(dynamic_cast<QWidget*>(grid)->parentWidget());
            int row = -1;
            int column = -1;
            if (gridDialog && grid->GetComboCell(row, column)) {
                sorted = gridDialog->GetGridComboSortColumn(grid->GetComboGridId(), row, column, sortColumn, descending);
            }
        } else if (parentDialog) {
            sorted = parentDialog->GetComboSortColumn(combo->GetComboId(), sortColumn, descending);
        }
    }
    // A remembered column that the header no longer has is ignored. This only sets the mark; the
    // rows are sorted in Refill.
    if (sorted && !m_data && m_list.GetHeader() && m_list.GetHeader()->GetColumn(sortColumn)) {
        m_list.SetSortMark(sortColumn, descending);
    }

    // A close asked for during the opening, or a silent drop-down, keeps the window from being
    // shown. The rows are still filled in below, so they can be used without the window.
    SetShowSuppressed(m_closeRequested || IsSilentDropDownOpen());
    Refill();
    return true;
}

// Fills the list anew for the text in the edit. There is no return between the two wait cursor
// calls, which have to balance.
void CPComboDialog::Refill() {
    CPDialogComboEdit* edit = m_edit;
    CPDialogCombo* combo = GetCombo();
    if (!edit || !combo) return;
    CPComboDialogList* list = GetList();
    if (!list && !(m_data && m_data->GetOwnList())) return;
    if (auto* app = CPApp::GetApp()) app->DoWaitCursor(1);
    int sortColumn = -1;
    bool descending = false;
    if (list && list->GetHeader()) {
        list->GetSortColumn(sortColumn, descending);
        const CPColumn* record = list->GetHeader()->GetColumn(sortColumn);
        // A column without a sort mark counts as no sorting, and the rows then keep the order in
        // which they were filled.
        if (!record || record->GetSortMark() == kSortNone) sortColumn = -1;
    }
    const CString key = combo->GetKey();
    // The key is emptied first so that a row selected during the filling can set a new one through
    // SetCurSel. The old key comes back only if the text is unchanged, the list has rows and none
    // of them became current.
    combo->SetKey(CString());
    const CString text = edit->GetText();
    // The data object is asked first; if it does not fill the list, the edit does.
    if (!(m_data && m_data->FillList(combo->GetComboId(), list, text, edit->LastCharIsControl()))) edit->FillList(list);
    if (list && sortColumn >= 0 && !list->GetKeepOrder()) list->SortByColumn(sortColumn, descending, true);
    if (list && edit->GetText() == text && list->GetCount() > 0 && list->GetCurSel() < 0) combo->SetKey(key);
    if (auto* app = CPApp::GetApp()) app->DoWaitCursor(-1);
}

// Moves the selection one step and takes the new row at once, so the edit and the host follow each
// step while the drop-down stays open. An empty list changes nothing.
void CPComboDialog::MoveRow(bool down) {
    CPDialogCombo* combo = GetCombo();
    const bool lastFromEnd = combo && combo->GetLastFromEnd();
    if (!m_data || m_data->UsesDialogList()) {
        CPComboDialogList* list = GetList();
        if (!list) {
            ApplySelection();
            return;
        }
        if (list->GetCount() == 0) return;
        const int current = list->GetCurSel();
        const int row = down ? ComboRowBelow(current, list->GetCount(), lastFromEnd)
                             : ComboRowAbove(current, list->GetCount(), lastFromEnd);
        list->SetCurSel(row);
        list->scrollTo(list->model()->index(row, 0));
    } else {
        const int count = m_data->GetCount();
        if (count <= 0) return;
        const int current = m_data->GetCurSel();
        m_data->SetCurSel(down ? ComboRowBelow(current, count, lastFromEnd) : ComboRowAbove(current, count, lastFromEnd));
    }
    ApplySelection();
}

void CPComboDialog::SelectPrevious() { MoveRow(false); }

void CPComboDialog::SelectNext() { MoveRow(true); }

CString CPComboDialog::GetSelectedKey() {
    CPComboDialogList* list = GetList();
    if (list) return list->GetItemKey(list->GetCurSel());
    return m_data ? m_data->GetItemKey(m_data->GetCurSel()) : CString();
}

// Copies the current row into the edit and the combo. Without a current row nothing is written and
// the host hears nothing.
void CPComboDialog::ApplySelection() {
    const CComboReentryGuard guard(s_listApplying);
    if (!guard.Entered()) return;
    CPDialogComboEdit* edit = m_edit;
    CPDialogCombo* combo = GetCombo();
    if (!edit || !combo) return;
    CPComboDialogList* list = GetList();
    int row = -1;
    if (list) {
        list->ClearHotItem();
        row = list->GetCurSel();
    } else if (m_data) {
        row = m_data->GetCurSel();
    }
    if (row < 0) return;
    const CString rowText = list ? list->GetEntryText(row) : m_data->GetItemText(row);
    const int valueColumn = edit->GetValueColumn();
    // With a value column set, only that column's text goes into the edit; with -1 the edit
    // composes the text from the whole row.
    const CString text = valueColumn != -1 ? GetListColumnText(rowText, valueColumn) : edit->FormatRowText(rowText);
    // Text, modified state and key are all in place before the host is notified, so a handler that
    // reads the combo finds the new row.
    edit->SetTextQuietly(text);
    combo->SetModified(true);
    combo->SetKey(list ? list->GetItemKey(row) : m_data->GetItemKey(row));
    NotifyHostChanged(EN_CHANGE);
}

// True means that the closing has been carried out. An active window refuses; during the opening
// or a notification the request is only noted in m_closeRequested, which OnInitDialog reads to
// leave the window unshown; a call from within Close refuses as well.
bool CPComboDialog::Close(bool takeSelection, int closeUpArg) {
    if (m_active) return false;
    if (m_opening || m_notifying) {
        m_closeRequested = true;
        return false;
    }
    const CComboReentryGuard guard(s_listClosing);
    if (!guard.Entered()) return false;
    if (m_edit) m_edit->ClearAnchor();
    if (takeSelection) {
        CommitAndClose(closeUpArg);
    } else {
        OnCancel();
    }
    return true;
}

// With a current row the host first gets the messages of ApplySelection with EN_CHANGE and then
// both again with code 9. The combo is tested before each later call because a handler may delete
// it. OnCloseUp runs without a row too.
void CPComboDialog::CommitAndClose(int closeUpArg) {
    CPDialogCombo* combo = GetCombo();
    QPointer<CPDialogCombo> comboGuard(combo);
    CPComboDialogList* list = GetList();
    const bool hasRow = list ? list->GetCurSel() >= 0 : (m_data && m_data->GetCurSel() >= 0);
    if (hasRow && combo) {
        ApplySelection();
        if (comboGuard) combo->NotifyHost(PM_CHANGED, 9);
        if (comboGuard) combo->NotifyHost(PM_COMMITTED, 9);
    }
    if (comboGuard) combo->OnCloseUp(closeUpArg);
    // A handler called above may already have ended the drop-down.
    if (!m_gone) {
        m_closing = true;
        DestroyDropDown();
    }
}

// Cancelling does not bring back the earlier text: what ApplySelection has written stays, and the
// host is still notified. PM_COMMITTED is held back while the user is typing in a combo that asks
// for that.
void CPComboDialog::OnCancel() {
    const CComboReentryGuard guard(s_listCancelling);
    if (!guard.Entered()) return;
    CPDialogCombo* combo = GetCombo();
    QPointer<CPDialogCombo> comboGuard(combo);
    CPComboDialogList* list = GetList();
    if (combo) {
        // No row matches the text, so the combo must not keep a key that belongs to another row.
        // This is done only for lists without a data object.
        if (!m_data && list && list->GetCurSel() < 0) combo->SetKey(CString());
        combo->NotifyHost(PM_CHANGED, 9);
        if (comboGuard && !(combo->IsTyping() && combo->GetNoCommitWhileTyping())) combo->NotifyHost(PM_COMMITTED, 9);
        if (comboGuard) combo->OnCloseUp(kCloseUpCancelled);
    }
    if (!m_gone) {
        m_closing = true;
        DestroyDropDown();
    }
}

int CPComboDialog::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_COMBODLG_LIST) {
        ApplySelection();
        return 0;
    }
    if (n.id == IDC_COMBODLG_AUTO) {
        if (CPDialogCombo* combo = GetCombo()) combo->SetAutoDropDown(m_autoDropDownCheck.IsChecked());
        return 0;
    }
    return CPBaseComboDialog::OnCtrlChanged(n);
}

int CPComboDialog::OnNotify(int id, const PNotifyHeader& header) {
    // Only the sorting of this list's own header is handled; other notifications go to the base
    // class.
    if (const ListHeaderSortNotify* sort = AsSortNotify(header); sort && header.wnd == m_list.GetHeader()) {
        OnHeaderSort(sort->column, sort->descending != 0);
        return 1;
    }
    return CPBaseComboDialog::OnNotify(id, header);
}

// Sorts the rows shown now and tells the dialog that owns the combo or its grid, which
// OnInitDialog asks for the sort at the next opening. A data object with its own list is left out.
void CPComboDialog::OnHeaderSort(int column, bool descending) {
    if (m_data && m_data->GetOwnList()) return;
    if (CPComboDialogList* list = GetList()) list->SortByColumn(column, descending, true);
    CPDialogCombo* combo = GetCombo();
    if (!combo) return;
    if (CPComboGridHost* grid = combo->GetGridHost()) {
        auto* gridDialog = qobject_cast<CPDialog2*>(dynamic_cast<QWidget*>(grid)->parentWidget());
        int row = -1;
        int cell = -1;
        if (gridDialog && grid->GetComboCell(row, cell)) {
            gridDialog->OnGridComboSortChanged(grid->GetComboGridId(), row, cell, column, descending);
        }
    } else if (auto* dialog = qobject_cast<CPDialog2*>(combo->parentWidget())) {
        dialog->OnComboSortChanged(combo->GetComboId(), column, descending);
    }
}

bool CPComboDialog::OnCmdMsg(int id, int code) {
    if (id == IDC_COMBODLG_NEW && code == BN_CLICKED) {
        // The drop-down is closed first, without taking a row, and that notifies the host. The
        // combo is therefore held by a guarded pointer and tested before the button's action runs.
        QPointer<CPDialogCombo> combo = GetCombo();
        m_active = false;
        Close(false, false);
        if (combo) combo->OnNewButton();
        return true;
    }
    return CPBaseComboDialog::OnCmdMsg(id, code);
}

// ---------------------------------------------------------------------------
// The calendar drop-down

CPKalenderDialog::CPKalenderDialog(QWidget* parent) : CPBaseComboDialog(g_calendarDropDownTemplate, parent) {
    s_calendarClosing = false;
}

CPKalenderDialog::~CPKalenderDialog() {
    // The control was created inside this window by OnInitDialog, so the model has to let go of it
    // before the window is gone.
    if (m_model) m_model->DestroyControl();
}

bool CPKalenderDialog::Open(QWidget* host, CPDialogComboEdit* edit, const QRect& anchor) {
    Remember(edit, anchor);
    return Create();
}

bool CPKalenderDialog::OnInitDialog() {
    CPDialog2::OnInitDialog();
    if (m_model) {
        m_model->CreateControl(this);
        if (CPDialogCombo* combo = GetCombo()) m_model->SetOwner(combo);
        // The focus stays in the edit when a day is clicked, so the user can go on typing there.
        m_model->SetTakeFocusOnClick(false);
        m_model->SetMultiSelect(false);
        m_model->SetAlwaysShowFocus(true);
    }
    CPDate typed;
    if (m_edit) typed.SetText(m_edit->GetText());
    if (m_model) {
        CPDateEx first;
        int position = -1;
        m_model->GetFirstMark(first, &position);
        // The position after the first mark is -1 when it is the only one.
        const bool severalMarks = position != -1;
        // The marks agree with the edit when both are without a date or both hold the same one.
        // Otherwise, or when several days are marked, the marks are cleared and only the typed
        // date is selected; an empty edit leaves none.
        const bool same = typed.IsSet() ? first.IsSet() && static_cast<const CPDate&>(first) == typed : !first.IsSet();
        if (!same || severalMarks) {
            m_model->ClearMarks();
            if (typed.IsSet()) m_model->SelectDate(typed, false);
        }
        m_model->GoToDate(typed.IsSet() ? typed : m_model->GetBaseDate());
    }
    // Size to the calendar, placed under (or over) the anchor.
    QSize size = this->size();
    if (QWidget* calendar = GetDlgItem(IDC_KALENDER_CALENDAR)) {
        // right() and bottom() are the last pixels inside, so a calendar 200 wide at x 0 gives 199
        // + 2 = 201, which leaves one pixel beyond it for the border.
        size = QSize(calendar->geometry().right() + 2, calendar->geometry().bottom() + 2);
    }
    const QRect placed = PlaceCalendarDropDown(m_anchor, size, GetMonitorRect());
    setFixedSize(placed.size());
    move(placed.topLeft());
    SetShowSuppressed(m_closeRequested || IsSilentDropDownOpen());
    return true;
}

// Unlike the list, a refused request is not remembered, and the close-up argument is not used.
bool CPKalenderDialog::Close(bool takeSelection, int) {
    if (m_active || m_notifying) return false;
    const CComboReentryGuard guard(s_calendarClosing);
    if (!guard.Entered()) return false;
    if (takeSelection) {
        OnOK();
    } else {
        OnCancel();
    }
    return true;
}

// The edit's keys are offered to the calendar; false means that it did not use the key.
bool CPKalenderDialog::OnEditKeyDown(int key, int repeat, unsigned flags) {
    return m_model ? m_model->OnEditKeyDown(key, repeat, flags) : false;
}

bool CPKalenderDialog::OnEditChar(int character, int repeat, unsigned flags) {
    return m_model ? m_model->OnEditChar(character, repeat, flags) : false;
}

void CPKalenderDialog::ApplySelection() {
    const CComboReentryGuard guard(s_calendarApplying);
    if (!guard.Entered() || !m_edit || !m_model) return;
    CPDate typed;
    typed.SetText(m_edit->GetText());
    CPDateEx first;
    int position = -1;
    m_model->GetFirstMark(first, &position);
    const bool firstSet = first.IsSet() && !first.IsEmpty();
    // When the text already means the marked day, the edit is left as the user wrote it and the
    // host is not notified.
    if (typed.IsSet() == firstSet && (!firstSet || static_cast<const CPDate&>(first) == typed)) return;
    if (firstSet) {
        const bool wasEmpty = m_edit->text().isEmpty();
        const int caret = m_edit->cursorPosition();
        m_edit->SetTextQuietly(first.CPDate::Format(2, '-'));
        // The caret stays where the user had it, except in a field that was empty, where it goes
        // to the end of the new date.
        m_edit->setCursorPosition(wasEmpty ? static_cast<int>(m_edit->text().length()) : caret);
    }
    CPDialogCombo* combo = GetCombo();
    if (!combo) return;
    combo->SetModified(true);
    NotifyHostChanged(EN_CHANGE);
}

void CPKalenderDialog::OnOK() {
    ApplySelection();
    m_closing = true;
    DestroyDropDown();
}

// No notification is sent here, and a day that ApplySelection has already written stays in the
// edit.
void CPKalenderDialog::OnCancel() {
    m_closing = true;
    DestroyDropDown();
}

// Any control's change counts as a change in the calendar, so the id is not looked at. A marked
// day thus reaches the edit at once, before the drop-down closes.
int CPKalenderDialog::OnCtrlChanged(const PCtrlNotify& n) {
    ApplySelection();
    return 0;
}

void CPKalenderDialog::CloseWithAcceptance() {
    // A day was taken in the calendar: it closes even while it is active.
    m_active = false;
    Close(true, 0);
}

void CPKalenderDialog::OnCalendarKillFocus() {
    // The teardown itself takes the focus away and must not start a second close.
    if (m_closing) return;
    QWidget* now = QApplication::focusWidget();
    // Moving between the calendar, its window and the edit keeps the drop-down open. Any other
    // target, or no focus at all, cancels it.
    if (now && (now == this || isAncestorOf(now) || now == m_edit)) return;
    m_active = false;
    Close(false, 0);
}
