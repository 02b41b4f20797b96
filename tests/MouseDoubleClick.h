// A double click on a widget as the user makes it, ending with the button
// released. Qt Test's widget double click sends only the second press (as
// a double-click event) and keeps the button down in its own record of the
// mouse: every later QTest::mouseMove of the process would then be a drag,
// in whichever test comes next.
#pragma once

#include <QPointer>
#include <QTest>
#include <QWidget>

inline void UserDoubleClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
    const QPointer<QWidget> target(widget);
    QTest::mouseDClick(widget, button, modifiers, pos);
    if (target) {
        QTest::mouseRelease(target, button, modifiers, pos);
    } else {
        // The double click closed the widget: no one gets the release, but
        // Qt Test's record of the button must end up again.
        QTestPrivate::qtestMouseButtons.setFlag(button, false);
    }
}
