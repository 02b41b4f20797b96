// The application object of the widget tests of this program: one CPApp for
// the whole run (offscreen), made on first use, since most tests here need
// none. It is never destroyed: Qt's input devices must not outlive it at
// static destruction.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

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

// Runs the action on the modal dialog of the class once it shows (from the
// dialog's own event loop); a dialog the action leaves open is ended with
// endResult and fails the test.
template <class Dialog>
void RunOnModal(std::function<void(Dialog&)> action, int endResult = 2) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, endResult] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        QPointer<Dialog> alive(dialog);
        action(*dialog);
        if (alive && alive->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            alive->EndDialog(endResult);
        }
    });
    timer->start();
}

// A fixture base whose application exists before the fixture's members.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { EnsureGuiApp(); }
};
