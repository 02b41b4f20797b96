#include "uiframework/desktop/PApp.h"

#include <QCursor>

#include "foundation/env/WaitCursor.h"

#include "uiframework/date/PDateControl.h"
#include "uiframework/menus/RButtonMenu.h"

CPApp::CPApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The library's window classes exist before the first dialog uses them.
    RegisterDateControlClass();
    // Code below the window libraries asks for the wait cursor through
    // foundation; while this application runs, it is this one's.
    SetAppWaitCursor([](int code) {
        if (CPApp* app = GetApp()) app->DoWaitCursor(code);
    });
}

CPApp::~CPApp() {
    // The shared context menu goes while its widgets still may.
    DestroySharedRButtonMenu();
    SetAppWaitCursor({});
    if (m_cursorOverridden) QApplication::restoreOverrideCursor();
}

CPApp* CPApp::GetApp() { return qobject_cast<CPApp*>(QCoreApplication::instance()); }

void CPApp::DoWaitCursor(int code) {
    if (code > 0) {
        ++m_waitCount;
    } else if (code < 0 && m_waitCount > 0) {
        --m_waitCount;
    }
    ShowCursorForCount();
}

void CPApp::SetWaitCursor(int count) { m_waitCount = count < 0 ? 0 : count; }

void CPApp::ShowCursorForCount() {
    const bool want = m_waitCount > 0;
    if (want == m_cursorOverridden) return;
    if (want) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    } else {
        QApplication::restoreOverrideCursor();
    }
    m_cursorOverridden = want;
}

void CPApp::ResetWaitCursorCount() { SetWaitCursorCount(0); }

int CPApp::GetWaitCursorCount() {
    const CPApp* app = GetApp();
    return app ? app->m_waitCount : 0;
}

void CPApp::SetWaitCursorCount(int count) {
    if (CPApp* app = GetApp()) app->SetWaitCursor(count);
}
