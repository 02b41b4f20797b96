// CPApp: the Qt application object of the library. The program's
// application class derives from it (and from CAppSupport). It keeps the
// wait-cursor nesting, the main window and the route to the help viewer.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "foundation/env/WaitCursor.h"

enum PHelpCommand : int { HELP_CONTEXT = 1, HELP_FORCEFILE = 9 };

class CPApp : public QApplication {
    Q_OBJECT
public:
    CPApp(int& argc, char** argv);
    ~CPApp() override;

    // The running application when it is a CPApp, else null.
    static CPApp* GetApp();

    // 1 adds a level of waiting, -1 takes one away, 0 shows the cursor that
    // the present count asks for.
    void DoWaitCursor(int code);
    int GetWaitCursor() const { return m_waitCount; }
    void SetWaitCursor(int count);

    QWidget* GetMainWnd() const { return m_mainWnd; }
    void SetMainWnd(QWidget* window) { m_mainWnd = window; }

    // Shows help: (0, HELP_FORCEFILE) opens the help, (id, HELP_CONTEXT) a
    // topic. Nothing here; the program's application shows its viewer.
    virtual void WinHelp(int data, int command) {}

    // The wait-cursor count of the running application; 0 (and nothing
    // changed) when it is no CPApp.
    static void ResetWaitCursorCount();
    static int GetWaitCursorCount();
    static void SetWaitCursorCount(int count);

private:
    void ShowCursorForCount();

    int m_waitCount = 0;
    bool m_cursorOverridden = false;
    QPointer<QWidget> m_mainWnd;
};

// The wait cursor for the life of the object (a level of waiting on the
// running application, taken away again however the scope ends): the same
// scope as code below the window libraries takes, which a running CPApp
// shows.
using CWaitCursorScope = CAppWaitCursorScope;
