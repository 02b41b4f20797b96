/*
 * Carries reports from a control to the window that holds it, at once through DeliverCtrlNotify or
 * later through the event loop. The control's id travels as a dynamic property on the widget
 * itself, so a plain Qt widget can report as well. The consumed flag is one value for the whole
 * process, so it has to be cleared before each command and read right after it.
 */
#include "uiframework/dialog/CtrlNotify.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char kCtrlIdProperty[] = "pCtrlId";
bool g_commandConsumed = false;

}  // namespace

int GetCtrlIdOf(const QWidget* ctrl) {
    if (!ctrl) return -1;
    const QVariant id = ctrl->property(kCtrlIdProperty);
    return id.isValid() ? id.toInt() : -1;
}

void SetCtrlIdOf(QWidget* ctrl, int id) {
    if (ctrl) ctrl->setProperty(kCtrlIdProperty, id);
}

int DeliverCtrlNotify(QWidget* target, PCtrlMessage message, const PCtrlNotify& notify) {
    auto* receiver = dynamic_cast<CPNotifyTarget*>(target);
    return receiver ? receiver->OnCtrlNotify(message, notify) : 0;
}

int SendCtrlNotify(QWidget* ctrl, PCtrlMessage message) { return SendCtrlNotifyEx(message, ctrl, 0); }

int SendCtrlNotifyEx(PCtrlMessage message, QWidget* ctrl, int value) {
    if (!ctrl) return 0;
    return DeliverCtrlNotify(ctrl->parentWidget(), message, PCtrlNotify{GetCtrlIdOf(ctrl), value, ctrl});
}

void PostCtrlNotify(QWidget* target, PCtrlMessage message, const PCtrlNotify& notify) {
    if (!target) return;
    // The sender may be deleted before delivery. The guarded pointer then passes null on as wnd,
    // while id and code keep the values copied here.
    QPointer<QWidget> sender(notify.wnd);
    const int id = notify.id;
    const int code = notify.code;
    QMetaObject::invokeMethod(
        target,
        [target, message, id, code, sender] { DeliverCtrlNotify(target, message, PCtrlNotify{id, code, sender.data()}); },
        Qt::QueuedConnection);
}

int SendNotify(QWidget* target, int id, const PNotifyHeader& header) {
    auto* receiver = dynamic_cast<CPNotifyTarget*>(target);
    return receiver ? receiver->OnNotify(id, header) : 0;
}

void SetCommandConsumed(bool consumed) { g_commandConsumed = consumed; }
bool IsCommandConsumed() { return g_commandConsumed; }
