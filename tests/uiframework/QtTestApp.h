// The one QApplication of a GUI test program (offscreen platform): the one
// the test program's main made.
#pragma once

#include <QApplication>

inline QApplication& QtTestApp() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    Q_ASSERT(app);
    return *app;
}
