// The application object of the benchmarks that need widgets: one CPApp
// for the whole run (offscreen unless a platform is set), made on first
// use and never destroyed.
#pragma once

#include <QApplication>

#include "uiframework/desktop/PApp.h"

inline void EnsureBenchApp() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "samtrak_bench";
    static char* argv[] = {name, nullptr};
    static CPApp* app = new CPApp(argc, argv);
    (void)app;
}
