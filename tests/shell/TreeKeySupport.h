// Ctrl+D ("Dokumentträd") pressed as the user presses it, in whichever
// window has the focus: the windows that hand commands to the frame must
// let it through once, so that the hidden document tree shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QTest>

#include <chrono>

#include "Watchdog.h"
#include "shell/frame/MainFrame.h"
#include "uiframework/menus/RButtonMenu.h"

namespace shelltest {

// Hides the tree, presses Ctrl+D in the focused widget and runs the events
// until the tree shows; the watchdog fails the test when it never does (the
// command passed to and fro, or nobody ran it). The tree then stays shown
// while the events run out: the command ran once.
inline void PressCtrlDAndSeeTheTree(CAppMainFrame& frame) {
    QDockWidget* tree = frame.DocumentTreeBar();
    ASSERT_NE(tree, nullptr);
    tree->hide();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "the key goes to the focused widget";
    {
        const Watchdog watchdog("Ctrl+D in " + std::string(focus->metaObject()->className()),
                                std::chrono::seconds(1));
        QTest::keyClick(focus, Qt::Key_D, Qt::ControlModifier);
        while (!tree->isVisible()) QApplication::processEvents();
    }
    for (int round = 0; round < 5; ++round) QApplication::processEvents();
    EXPECT_TRUE(tree->isVisible());
}

// Chooses "Dokumentträd" in the window's filled context menu and runs the
// events until the hidden tree shows, under the same watchdog.
inline void ChooseDocumentTreeAndSeeTheTree(CAppMainFrame& frame, CRButtonMenu& menu) {
    int entry = -1;
    int index = 0;
    for (QAction* action : menu.GetMenu()->actions()) {
        if (action->isSeparator()) continue;
        if (action->text().startsWith(u"Dokumentträd")) entry = index;
        ++index;
    }
    ASSERT_GE(entry, 0);
    const Watchdog watchdog("Dokumentträd from the context menu", std::chrono::seconds(1));
    EXPECT_TRUE(menu.OnCommand(CRButtonMenu::kFirstId + entry));
    while (!frame.DocumentTreeBar()->isVisible()) QApplication::processEvents();
}

}  // namespace shelltest
