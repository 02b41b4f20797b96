/*
 * Runs a one-field search box against a target it knows only by three calls: remember the
 * position, search, go back. Open stores its arguments before it creates the window, since
 * OnInitDialog works from them. OK, Esc, the close box and a lost activation all end in CloseBox,
 * and OnNcDestroy then hands back the focus and schedules the deletion.
 */
#include "uiframework/list/ListHeaderDlg.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>

#include "foundation/format/TextUtil.h"
#include "uiframework/list/ListSearchBase.h"
#include "uiframework/text/QtText.h"

namespace {

const DlgItem kItems[] = {
    {IDC_LIST_SEARCH_EDIT, DlgItemKind::Edit, "", 1, 1, 139, 12, DIS_TABSTOP},
    {IDOK, DlgItemKind::DefPushButton, "OK", 142, 1, 14, 12, DIS_TABSTOP},
};
const DlgTemplate kTemplate{IDD_LIST_SEARCH, "Sök på kolumn: %s", 156, 15, 0, kItems, 2, 8};

// The box sits this far above the point it was opened at.
constexpr int kAbovePosition = 32;

}  // namespace

CListHeaderDlg::CListHeaderDlg() : CPDialog(kTemplate) {}

CListHeaderDlg::~CListHeaderDlg() {
    // With this flag set, OnNcDestroy stops before it moves the focus or schedules the deletion of
    // an object that is already being deleted.
    m_destroying = true;
    m_closing = true;
    if (IsWindowCreated()) DestroyWindow();
}

bool CListHeaderDlg::Open(QWidget* parent, CListSearchBase* target, int column, const QPoint& position,
                          const CString& title, char character) {
    // Read before the box is activated; afterwards the focus would be the box's own field.
    m_focusBefore = QApplication::focusWidget();
    m_target = target;
    m_column = column;
    m_position = position;
    m_title = title;
    m_firstText = character != 0 ? CString(character) : CString();
    setParent(parent, windowFlags() | Qt::Dialog);
    if (!Create()) return false;
    raise();
    activateWindow();
    return true;
}

void CListSearchEdit::PlaceCaret() {
    deselect();
    setCursorPosition(std::min(1, static_cast<int>(text().size())));
}

void CListSearchEdit::focusInEvent(QFocusEvent* event) {
    CPEdit::focusInEvent(event);
    if (FromQString(text()) == m_initial) PlaceCaret();
}

bool CListHeaderDlg::OnInitDialog() {
    // Has to come before the first RunSearch, or Esc would go back to the entry found by the first
    // character.
    if (m_target) m_target->BeginSearch();
    CPDialog::OnInitDialog();
    move(std::max(0, m_position.x()), std::max(0, m_position.y() - kAbovePosition));
    setWindowTitle(ToQString(FormatText(kTemplate.caption, m_title.c_str())));
    // The first character is the field's value before it shows; it is
    // searched below, once.
    m_edit.SetInitialText(m_firstText);
    m_edit.SetText(m_firstText);
    m_edit.Attach(this, IDC_LIST_SEARCH_EDIT, PEF_EDITABLE | PEF_TEXT);
    m_edit.setFocus(Qt::OtherFocusReason);
    m_edit.PlaceCaret();
    RunSearch();
    // The focus is placed already.
    return false;
}

// An emptied field starts no search, so the entry last found stays selected.
void CListHeaderDlg::RunSearch() {
    const CString text = GetItemText(IDC_LIST_SEARCH_EDIT);
    if (!text.IsEmpty() && m_target) m_target->Search(m_column, text);
}

int CListHeaderDlg::OnCtrlChanged(const PCtrlNotify& n) {
    if (n.id == IDC_LIST_SEARCH_EDIT) RunSearch();
    return CPDialog::OnCtrlChanged(n);
}

void CListHeaderDlg::OnOKDefault() { CloseBox(false); }

void CListHeaderDlg::OnCancel() { CloseBox(true); }

void CListHeaderDlg::closeEvent(QCloseEvent* event) {
    // The close box keeps the entry found, as OK does.
    event->ignore();
    CloseBox(false);
}

void CListHeaderDlg::changeEvent(QEvent* event) {
    CPDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !IsWindowCreated()) return;
    if (isActiveWindow()) {
        m_wasActive = true;
        return;
    }
    // A deactivation before the box was ever active does not close it.
    if (!m_wasActive || m_closing) return;
    // A click elsewhere: the box goes, the entry found stays.
    QPointer<CListHeaderDlg> self(this);
    QMetaObject::invokeMethod(
        this, [self] {
            if (self) self->CloseBox(false);
        },
        Qt::QueuedConnection);
}

// m_closing is set before DestroyWindow because taking the window down can itself end the
// activation: changeEvent then queues nothing, and a call queued earlier returns at once.
void CListHeaderDlg::CloseBox(bool cancel) {
    if (m_closing) return;
    m_closing = true;
    if (cancel && m_target) m_target->EndSearch();
    DestroyWindow();
}

void CListHeaderDlg::OnNcDestroy() {
    m_closing = true;
    CPDialog::OnNcDestroy();
    if (m_destroying) return;
    if (QWidget* focus = m_focusBefore; focus && focus->isEnabled()) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
    // Deferred, because member functions of the box are still on the call stack here.
    deleteLater();
}
