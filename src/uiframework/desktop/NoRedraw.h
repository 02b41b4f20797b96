// CNoRedraw: keeps a window's picture on the screen unchanged while the
// window is rebuilt underneath, so the user does not see it flicker through
// the intermediate states. Here the window's own updates are suspended
// (Qt keeps the last picture) until the object lets go of it, after which
// UpdateTarget brings the window up to date at once.
//
// The setting "DisableNoRedraw" (the library's section of the application's
// settings) other than 0 turns it off; it is read at the first Create of
// the run.
#pragma once

#include <QPointer>
#include <QWidget>

class QRect;

class CNoRedraw {
public:
    CNoRedraw() = default;
    // Lets go of the window (its updates resume).
    ~CNoRedraw();
    CNoRedraw(const CNoRedraw&) = delete;
    CNoRedraw& operator=(const CNoRedraw&) = delete;

    // Freezes the window (the area alone cannot be frozen here: without a
    // window nothing happens). True when the window is frozen now.
    bool Create(const QRect* area, QWidget* window);
    // Lets go of the window; its updates resume.
    void DestroyWindow();
    bool IsActive() const { return m_frozen != nullptr; }

    void SetUpdateWindow(QWidget* window) { m_updateWindow = window; }
    // Has the window to update repaint at once.
    void UpdateTarget();

    // Reads the setting again at the next Create (after the settings
    // changed).
    static void ForgetSetting();

private:
    QPointer<QWidget> m_updateWindow;
    QPointer<QWidget> m_frozen;
};
