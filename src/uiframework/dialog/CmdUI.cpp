#include "uiframework/dialog/CmdUI.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>

#include "uiframework/text/QtText.h"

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
    m_action->setCheckable(true);
    m_action->setChecked(check != 0);
}

void CActionCmdUI::SetText(const CString& text) {
    if (m_action) m_action->setText(ToQString(text));
}
