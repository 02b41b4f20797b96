/*
 * Turns a key press inside a library dialog into a command. The event filter starts from the
 * focused widget, finds the dialog around it, translates the Qt key and looks the shortcut up
 * together with the Ctrl state; the command found names its receiver, the main frame or that
 * dialog.
 */
#include "shell/DialogShortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "shell/KeyFilter.h"
#include "shell/MainFrame.h"
#include "uiframework/PDialog.h"

int VirtualKeyOfQtKey(int key) {
    switch (key) {
        case Qt::Key_PageUp: return kVirtualKeyPrior;
        case Qt::Key_PageDown: return kVirtualKeyNext;
        case Qt::Key_End: return kVirtualKeyEnd;
        case Qt::Key_Home: return kVirtualKeyHome;
        case Qt::Key_F8: return kVirtualKeyF8;
        case Qt::Key_Adiaeresis: return kVirtualKeyAdiaeresis;
        // A letter's virtual-key number equals its capital's character code, so 'N' is 78.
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
    CPDialog* dialog = nullptr;
    // The search begins at the widget itself and stops at the nearest dialog, so with nested
    // dialogs the inner one gets the command.
    for (QWidget* w = widget; w && !dialog; w = w->parentWidget()) dialog = dynamic_cast<CPDialog*>(w);
    if (!dialog) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int virtualKey = VirtualKeyOfQtKey(key->key());
    if (virtualKey == 0) return false;
    const std::optional<KeyCommand> command =
        LookupShortcutKey(virtualKey, (key->modifiers() & Qt::ControlModifier) != 0);
    if (!command) return false;
    if (command->target == KeyCommandTarget::kMainFrame) {
        // The guarded pointer turns null when the frame is destroyed; the command is then dropped.
        if (m_frame) (void)m_frame->SendCommand(command->command);
    } else {
        (void)dialog->OnCmdMsg(command->command, 0);
    }
    return false;
}
