// Code below the window libraries (the group's recalculation) asks for the
// wait cursor through foundation; while a CPApp runs, that is the
// application's own cursor, nested as its own calls nest.
#include <gtest/gtest.h>

#include <QApplication>

#include "foundation/env/WaitCursor.h"
#include "uiframework/desktop/PApp.h"

namespace {

TEST(AppWaitCursor, ScopesBelowTheWindowsNestOnTheRunningApplication) {
    ASSERT_NE(CPApp::GetApp(), nullptr);
    ASSERT_EQ(CPApp::GetWaitCursorCount(), 0);
    {
        CAppWaitCursorScope outer;
        EXPECT_EQ(CPApp::GetWaitCursorCount(), 1);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CAppWaitCursorScope inner;
            EXPECT_EQ(CPApp::GetWaitCursorCount(), 2);
        }
        EXPECT_EQ(CPApp::GetWaitCursorCount(), 1);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(CPApp::GetWaitCursorCount(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
