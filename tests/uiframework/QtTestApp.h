// The one QApplication of a GUI test program (offscreen platform).
#pragma once

#include <QApplication>

inline QApplication& QtTestApp() {
    static int argc = 1;
    static char name[] = "samtrak-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
