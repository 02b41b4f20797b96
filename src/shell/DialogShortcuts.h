// The shortcuts every dialog of the library gets while it holds the focus
// (LookupShortcutKey): F8 opens the calculator through the main frame, the
// Ctrl keys step or change the dialog's records through the dialog's
// command handler. The key then goes on to the dialog as usual.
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
