/*
 * Switches painting off and on in pairs; a nested guard takes nothing and leaves that to the outer
 * one.
 */
#include "uiframework/desktop/UpdatesOff.h"

CUpdatesOff::CUpdatesOff(QWidget* widget) {
    if (!widget || widget->testAttribute(Qt::WA_ForceUpdatesDisabled)) return;
    widget->setUpdatesEnabled(false);
    m_taken = widget;
}

CUpdatesOff::~CUpdatesOff() {
    if (m_taken) m_taken->setUpdatesEnabled(true);
}
