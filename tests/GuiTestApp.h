// The application object of the widget tests of this program: one CPApp for
// the whole run (offscreen), made on first use, since most tests here need
// none. It is never destroyed: Qt's input devices must not outlive it at
// static destruction.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "uiframework/desktop/PApp.h"

inline void EnsureGuiApp() {
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "samtrak_test";
    static char* argv[] = {name, nullptr};
    static CPApp* app = new CPApp(argc, argv);
    (void)app;
}

// Shows a top-level window and makes it the active one.
inline void ShowActiveWindow(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

// A fixture base whose application exists before the fixture's members.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { EnsureGuiApp(); }
};
