/*
 * Freezes one window at a time by switching its updates off, and remembers separately which window
 * to repaint.
 */
#include "uiframework/desktop/NoRedraw.h"

#include "foundation/env/AppSupport.h"

namespace {

constexpr char kDisableNoRedrawKey[] = "DisableNoRedraw";
int g_disableNoRedraw = -1;  // -1: not read yet

}  // namespace

CNoRedraw::~CNoRedraw() { DestroyWindow(); }

bool CNoRedraw::Create(const QRect* area, QWidget* window) {
    if (g_disableNoRedraw < 0) g_disableNoRedraw = GetLibraryProfileInt(kDisableNoRedrawKey, 0);
    if (g_disableNoRedraw != 0) return false;
    m_updateWindow = window;
    if (!window) return false;
    // An earlier freeze ends first; otherwise a second Create on the same window would fail the
    // test below.
    DestroyWindow();
    if (!window->updatesEnabled()) return false;  // frozen already by someone else
    window->setUpdatesEnabled(false);
    m_frozen = window;
    return true;
}

void CNoRedraw::DestroyWindow() {
    // The QPointer is null once the window is destroyed, so a late release does nothing.
    if (m_frozen) m_frozen->setUpdatesEnabled(true);
    m_frozen = nullptr;
}

void CNoRedraw::UpdateTarget() {
    if (m_updateWindow) m_updateWindow->repaint();
}

void CNoRedraw::ForgetSetting() { g_disableNoRedraw = -1; }
