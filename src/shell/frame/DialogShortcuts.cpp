#include "shell/frame/DialogShortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shell/dialogs/BaseDialog.h"
#include "shell/frame/KeyFilter.h"
#include "shell/frame/MainFrame.h"

int VirtualKeyOfQtKey(int key) {
    switch (key) {
        case Qt::Key_PageUp: return kVirtualKeyPrior;
        case Qt::Key_PageDown: return kVirtualKeyNext;
        case Qt::Key_End: return kVirtualKeyEnd;
        case Qt::Key_Home: return kVirtualKeyHome;
        case Qt::Key_F8: return kVirtualKeyF8;
        case Qt::Key_Adiaeresis: return kVirtualKeyAdiaeresis;
        case Qt::Key_N: return 'N';
        case Qt::Key_R: return 'R';
        default: return 0;
    }
}

CDialogShortcutFilter::CDialogShortcutFilter(CAppMainFrame* frame, QObject* parent)
    : QObject(parent), m_frame(frame) {}

bool CDialogShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    // Once per key: when it reaches the focused window, not again on its
    // way up to the parents.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QPointer<QWidget> alive(widget);
    // The shortcuts belong to the current dialog, for keys meant for it or
    // one of its children.
    CBaseDialog* dialog = GetCurrentDialog();
    if (dialog && (dialog == widget || dialog->isAncestorOf(widget))) {
        const int virtualKey = VirtualKeyOfQtKey(key->key());
        const std::optional<KeyCommand> command =
            virtualKey == 0 ? std::nullopt
                            : LookupShortcutKey(virtualKey, (key->modifiers() & Qt::ControlModifier) != 0);
        if (command && command->target == KeyCommandTarget::kMainFrame) {
            if (m_frame) (void)m_frame->SendCommand(command->command);
        } else if (command) {
            (void)dialog->OnCmdMsg(command->command, 0);
        }
    }
    if (!alive) return true;
    // Then the dialogs around the focus see the key before the control.
    return RouteKeyToDialogs(widget, key);
}
