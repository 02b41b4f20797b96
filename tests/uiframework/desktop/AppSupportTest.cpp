/*
 * Checks how a status bar pane's text and width follow calls that name it by index, and what a
 * range check holds before it is filled in. The pane functions take no window: they find the
 * status bar through the application's main window, so a test must set one before calling them.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "uiframework/checks/DlgCheckRange.h"
#include "uiframework/controls/StatusBarPane.h"
#include "uiframework/desktop/PApp.h"
#include "uiframework/text/QtText.h"

namespace {

class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            panes[i] = new QLabel(QStringLiteral("x"));
            panes[i]->setFixedWidth(50);
            main.statusBar()->addPermanentWidget(panes[i]);
        }
        CPApp::GetApp()->SetMainWnd(&main);
    }
    // The window dies with the fixture, so the application must let go of it first.
    void TearDown() override { CPApp::GetApp()->SetMainWnd(nullptr); }

    QMainWindow main;
    QLabel* panes[3] = {};
};

TEST_F(StatusBarTest, APaneFitsItsText) {
    SetStatusBarPaneText("Låst", 1);
    const int width = panes[1]->fontMetrics().horizontalAdvance(QString::fromUtf16(u"Låst"));
    EXPECT_EQ(panes[1]->text(), QString::fromUtf16(u"Låst"));
    // The pane gives up its fixed 50 pixels for the text's own width plus 2.
    EXPECT_EQ(panes[1]->width(), width + 2);
    EXPECT_EQ(panes[0]->text(), "x");
}

TEST_F(StatusBarTest, AnEmptyTextKeepsTheWidthAndClearsTheText) {
    SetStatusBarPaneText("", 2);
    EXPECT_TRUE(panes[2]->text().isEmpty());
    // Hiding sets the maximum width to 0, while an empty text leaves it at 50.
    EXPECT_EQ(panes[2]->maximumWidth(), 50);
    HideStatusBarPane(2);
    EXPECT_EQ(panes[2]->maximumWidth(), 0);
    SetStatusBarPaneText("ingen", 7);  // no such pane
    SetStatusBarPaneText("ingen", -1);
}

TEST(StatusBar, AMainWindowWithoutStatusBarKeepsItsLabels) {
    QWidget main;
    auto* label = new QLabel(QStringLiteral("kvar"), &main);
    CPApp::GetApp()->SetMainWnd(&main);
    SetStatusBarPaneText("text", 0);
    HideStatusBarPane(0);
    // A label outside a status bar must not be taken for a pane.
    EXPECT_EQ(label->text(), "kvar");
    EXPECT_NE(label->maximumWidth(), 0);
    CPApp::GetApp()->SetMainWnd(nullptr);
}

TEST(DlgCheckRange, StartsWithoutTargetAndWithAnEmptyAndAnInvalidValue) {
    const CDlgCheckRange range;
    EXPECT_EQ(range.id, -1);
    EXPECT_TRUE(range.first.IsEmpty());
    EXPECT_TRUE(range.first.IsValid());
    EXPECT_FALSE(range.second.IsValid());
}

}  // namespace
