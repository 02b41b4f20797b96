/*
 * Looks up a control's window by owner and id and manages its focus, enabled state, value
 * connection and hover. The window is found anew at each use rather than held, so a method acts on
 * the widget that bears the id at that moment. A mouse move starts hover tracking and hooks the
 * window if no hook is set; a change between inside and outside repaints it, and once tracking has
 * ended such a change also removes the hook.
 */
#include "uiframework/controls/PCtrl.h"

#include <QCursor>
#include <QWidget>

#include "uiframework/controls/SubclassWnd.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/dialog/PDialog.h"

QWidget* FindChildCtrl(QWidget* owner, int id) {
    if (!owner) return nullptr;
    if (auto* dialog = dynamic_cast<CPDialog*>(owner)) return dialog->GetDlgItem(id);
    for (QWidget* child : owner->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (GetCtrlIdOf(child) == id) return child;
    }
    return nullptr;
}

CPCtrl* GetPCtrl(QWidget* widget) { return dynamic_cast<CPCtrl*>(widget); }

CPCtrl::~CPCtrl() {
    if (m_tracking) ReleaseFrameHook();
}

void CPCtrl::SetOwner(QWidget* owner, int id) {
    m_owner = owner;
    // SetFocus and Enable cast to CPDialog without a check on the strength of this flag, so it
    // must change together with the owner.
    m_ownerIsDialog = dynamic_cast<CPDialog*>(owner) != nullptr;
    m_id = id;
}

QWidget* CPCtrl::GetCtrlWnd() const { return FindChildCtrl(m_owner, m_id); }

void CPCtrl::SetFocus(bool onlyIfVisible) {
    QWidget* w = GetCtrlWnd();
    if (!w || !w->isEnabled()) return;
    if (m_ownerIsDialog) {
        // isHidden is the control's own state: one not hidden itself but still invisible within a
        // hidden dialog can get the focus here.
        if (!onlyIfVisible || !w->isHidden()) static_cast<CPDialog*>(m_owner.data())->NextDlgCtl(w);
    } else if (!onlyIfVisible || w->isVisible()) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void CPCtrl::Enable(bool enable) {
    if (!m_owner) return;
    if (m_ownerIsDialog) {
        static_cast<CPDialog*>(m_owner.data())->EnableCtrl(m_id, enable);
    } else if (QWidget* w = GetCtrlWnd()) {
        w->setEnabled(enable);
    }
}

CString CPCtrl::GetValueText() const {
    const CPCtrlConnector* connector = GetConnector();
    return connector ? connector->GetText() : CString();
}

void CPCtrl::OnCtrlWindowDestroyed() {
    DisconnectValue();
    if (m_tracking) {
        m_tracking = false;
        ReleaseFrameHook();
    }
}

void CPCtrl::ReleaseFrameHook() {
    // Another control may have taken the hook since, so it is let go only while it still targets
    // this control's window.
    if (m_hoverWnd && GetFrameHook().GetTarget() == m_hoverWnd) SetFrameHookWindow(nullptr);
}

void CPCtrl::OnHoverMouseMove(int x, int y) {
    QWidget* w = GetCtrlWnd();
    if (!w) return;
    if (!m_tracking) {
        m_hoverWnd = w;
        if (!GetFrameHook().IsHooked()) SetFrameHookWindow(w);
        // Qt tells every widget when the mouse leaves it; nothing to request.
        m_tracking = true;
    }
    UpdateHover(x, y);
}

void CPCtrl::UpdateHover(int x, int y) {
    // m_hover begins at -1, so the first answer counts as a change.
    const int inside = IsPointInside(x, y) ? 1 : 0;
    if (inside == m_hover) return;
    if (!m_tracking) SetFrameHookWindow(nullptr);
    m_hover = inside;
    if (QWidget* w = GetCtrlWnd()) w->repaint();
}

bool CPCtrl::IsPointInside(int x, int y) const {
    const QWidget* w = GetCtrlWnd();
    if (!w) return false;
    const QPoint global = w->mapToGlobal(QPoint(x, y));
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(global);
}

bool CPCtrl::IsCursorInside() const {
    const QWidget* w = GetCtrlWnd();
    if (!w) return false;
    const QPoint local = w->mapFromGlobal(QCursor::pos());
    return IsPointInside(local.x(), local.y());
}

void CPCtrl::UpdateHoverFromCursor() {
    const QWidget* w = GetCtrlWnd();
    if (!w) return;
    const QPoint local = w->mapFromGlobal(QCursor::pos());
    UpdateHover(local.x(), local.y());
}

void CPCtrl::EndHoverTracking() {
    m_tracking = false;
    UpdateHoverFromCursor();
}
