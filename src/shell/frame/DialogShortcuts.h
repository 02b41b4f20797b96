// The application's key filter for the dialogs. The current dialog
// (shell/dialogs/BaseDialog.h) gets the shortcuts of LookupShortcutKey for
// keys meant for it or its children: F8 opens the calculator through the
// main frame, the Ctrl keys step or change the dialog's records through the
// dialog's command handler. Then the dialogs around the focused widget may
// take the key before the widget does (RouteKeyToDialogs); otherwise it
// goes on as usual.
#pragma once

#include <QObject>
#include <QPointer>

class CAppMainFrame;

// The platform's virtual-key number of a Qt key the shortcuts know; 0 for
// any other.
int VirtualKeyOfQtKey(int key);

class CDialogShortcutFilter : public QObject {
    Q_OBJECT
public:
    explicit CDialogShortcutFilter(CAppMainFrame* frame, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CAppMainFrame> m_frame;
};
