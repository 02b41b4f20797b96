#include "uiframework/dialog/CmdUI.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>

#include "uiframework/menus/BmpMenu.h"
#include "uiframework/text/QtText.h"

void CSettledCmdUI::ApplyTo(CCmdUI& target) const {
    if (m_enabled) target.Enable(*m_enabled);
    if (m_check) target.SetCheck(*m_check);
    if (m_text) target.SetText(*m_text);
}

CButtonCmdUI::CButtonCmdUI(int id, QAbstractButton* button) : CCmdUI(id), m_button(button) {}

void CButtonCmdUI::Enable(bool on) {
    // Qt repaints only a button whose state changes.
    if (m_button) m_button->setEnabled(on);
}

void CButtonCmdUI::SetCheck(int check) {
    if (!m_button) return;
    if (auto* box = qobject_cast<QCheckBox*>(m_button.data()); box && box->isTristate()) {
        box->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (m_button->isCheckable()) m_button->setChecked(check != 0);
}

void CButtonCmdUI::SetText(const CString& text) {
    if (m_button) m_button->setText(ToQString(text));
}

CActionCmdUI::CActionCmdUI(int id, QAction* action) : CCmdUI(id), m_action(action) {}

void CActionCmdUI::Enable(bool on) {
    if (m_action) m_action->setEnabled(on);
}

void CActionCmdUI::SetCheck(int check) {
    if (!m_action) return;
    // Only a checked command shows a mark; an unchecked one is drawn as a
    // plain command, not with an empty box (a radio item keeps its kind).
    if (check == 0) m_action->setChecked(false);
    m_action->setCheckable(check != 0 || m_action->actionGroup() || m_action->property(kBmpMenuRadioProperty).toBool());
    m_action->setChecked(check != 0);
}

void CActionCmdUI::SetText(const CString& text) {
    if (m_action) m_action->setText(ToQString(text));
}
