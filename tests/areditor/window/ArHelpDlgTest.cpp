// The help pane: one pane in the process, the pending text, the K3 rule,
// its place at the top right of the screen and its pale yellow text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "annualreport/ReportTestSupport.h"
#include "areditor/window/ArHelpDlg.h"
#include "uiframework/text/QtText.h"

namespace {

// Drives the pane through the free functions SetHelpPaneText, ShowHelpPane and GetHelpPane, and
// reads the result back from the pane's own edit. Neither the pane nor its pending text belongs to
// the fixture, so both would carry over from one test to the next; SetUp and TearDown therefore
// put the text and the group's m_nRegelverk back to their empty state.
class ArHelpDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        group.m_nRegelverk = 0;
        (void)SetHelpPaneText(CString());
    }
    void TearDown() override {
        // The pane goes before the text is cleared and before the base fixture is torn down. Left
        // open, it would make the next test's first SetHelpPaneText answer 1 instead of 0.
        CloseHelpPaneForTest();
        (void)SetHelpPaneText(CString());
        group.m_nRegelverk = 0;
        ReportTest::TearDown();
    }
    // The user closes the pane; its object goes with the event loop.
    static void CloseHelpPaneForTest() {
        QPointer<CARHelpDlg> pane = GetHelpPane();
        // No pane is a normal case: TearDown calls this after tests that already closed it, and
        // under K3 none was opened.
        if (!pane) return;
        QTest::keyClick(pane, Qt::Key_Escape);
        // Deferred deletes need this explicit call, since processEvents does not deliver them
        // here; without it the object would outlive the key press.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The marker keeps a missing pane apart from an empty one, which gives "".
    static CString PaneText() {
        CARHelpDlg* pane = GetHelpPane();
        if (!pane || !pane->GetEdit()) return CString("<no pane>");
        return pane->GetEdit()->GetText();
    }
    static int OpenPanes() {
        int count = 0;
        // Counts from Qt's own window list, not from GetHelpPane, so a second pane that
        // GetHelpPane does not return would still be found.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<CARHelpDlg*>(w) && w->isVisible()) ++count;
        return count;
    }
};

TEST_F(ArHelpDlgTest, TheTextHandedOverWhileClosedOpensWithThePane) {
    // The answer tells whether an open pane took the text: 0 here, 1 once the pane is shown.
    EXPECT_EQ(0, SetHelpPaneText("Förvaltningsberättelsen beskriver året."));
    EXPECT_EQ(nullptr, GetHelpPane());
    ShowHelpPane(&group, 1);
    ASSERT_NE(nullptr, GetHelpPane());
    EXPECT_EQ(1, GetHelpPane()->GetCreated());
    EXPECT_EQ("Förvaltningsberättelsen beskriver året.", PaneText().str());
    EXPECT_EQ(1, SetHelpPaneText("Noter med redovisningsprinciper."));
    EXPECT_EQ("Noter med redovisningsprinciper.", PaneText().str()) << "an open pane follows at once";
    EXPECT_EQ("Beskrivning", FromQString(GetHelpPane()->windowTitle()).str());
}

TEST_F(ArHelpDlgTest, AnEmptyPendingTextLeavesTheNewPaneEmpty) {
    ShowHelpPane(&group, 1);
    ASSERT_NE(nullptr, GetHelpPane());
    EXPECT_EQ("", PaneText().str());
}

TEST_F(ArHelpDlgTest, OpeningASecondTimeFocusesTheOpenPane) {
    ShowHelpPane(&group, 1);
    QPointer<CARHelpDlg> first = GetHelpPane();
    ASSERT_TRUE(first);
    // Another window is active when the command comes again.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(&other, QApplication::activeWindow());
    ShowHelpPane(&group, 1);
    QApplication::processEvents();
    EXPECT_EQ(first.data(), GetHelpPane());
    EXPECT_EQ(1, OpenPanes());
    EXPECT_EQ(first.data(), QApplication::activeWindow());
    EXPECT_EQ(first->GetEdit(), QApplication::focusWidget());
    // With 0 as the second argument the open pane is reused too; the focus is not checked for this
    // call.
    ShowHelpPane(&group, 0);
    EXPECT_EQ(first.data(), GetHelpPane());
    EXPECT_EQ(1, OpenPanes());
}

TEST_F(ArHelpDlgTest, ClosingDeletesThePaneAndTheNextOpeningShowsTheLatestText) {
    (void)SetHelpPaneText("Första");
    ShowHelpPane(&group, 1);
    QPointer<CARHelpDlg> first = GetHelpPane();
    ASSERT_TRUE(first);
    EXPECT_EQ(1, SetHelpPaneText("Andra"));
    CloseHelpPaneForTest();
    EXPECT_EQ(nullptr, GetHelpPane());
    // The QPointer turns null only when the object is destroyed, which is more than GetHelpPane no
    // longer returning it.
    EXPECT_FALSE(first) << "the pane object is deleted with its window";
    EXPECT_EQ(0, OpenPanes());
    ShowHelpPane(&group, 1);
    ASSERT_NE(nullptr, GetHelpPane());
    EXPECT_EQ("Andra", PaneText().str()) << "not the text from before the first opening";
    EXPECT_EQ(1, SetHelpPaneText("Tredje"));
    EXPECT_EQ("Tredje", PaneText().str());
}

TEST_F(ArHelpDlgTest, UnderK3NothingOpensButTheTextIsKept) {
    struct K3Case {
        int regelverk;
        bool opens;
    };
    // 3 comes first: SetUp left the pending text empty, so the text found after that pass can only
    // have been stored while opening was refused.
    const K3Case cases[] = {{3, false}, {2, true}, {0, true}};
    for (const K3Case& c : cases) {
        SCOPED_TRACE(c.regelverk);
        group.m_nRegelverk = c.regelverk;
        EXPECT_EQ(0, SetHelpPaneText("Text under regelverk"));
        ShowHelpPane(&group, 1);
        EXPECT_EQ(c.opens, GetHelpPane() != nullptr);
        EXPECT_EQ("Text under regelverk", GetHelpPanePendingText().str());
        if (c.opens) {
            EXPECT_EQ("Text under regelverk", PaneText().str());
        }
        // Each pass must start without a pane, or the next SetHelpPaneText would answer 1.
        CloseHelpPaneForTest();
    }
}

TEST_F(ArHelpDlgTest, TheTextCannotBeChangedByTyping) {
    (void)SetHelpPaneText("Låst text");
    ShowHelpPane(&group, 1);
    ASSERT_NE(nullptr, GetHelpPane());
    CPARHelpEdit* edit = GetHelpPane()->GetEdit();
    edit->setFocus();
    QTest::keyClicks(edit, "abc");
    // Both deleting keys are sent, so a removal would show whether the caret stands at the start
    // or the end of the text.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ("Låst text", FromQString(edit->toPlainText()).str());
    ASSERT_NE(nullptr, GetHelpPane()) << "Enter and typing do not close the pane";
    EXPECT_TRUE(GetHelpPane()->isVisible());
}

TEST_F(ArHelpDlgTest, ThePaneSitsTopRightAndItsTextFillsItOnPaleYellow) {
    (void)SetHelpPaneText(
        "Här beskrivs vad dokumentet ska innehålla: verksamhetens art och inriktning, väsentliga händelser under "
        "räkenskapsåret och förslag till vinstdisposition.");
    ShowHelpPane(&group, 1);
    CARHelpDlg* pane = GetHelpPane();
    ASSERT_NE(nullptr, pane);
    QApplication::processEvents();
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(avail.right(), pane->frameGeometry().right());
    EXPECT_EQ(avail.top(), pane->frameGeometry().top());
    CPARHelpEdit* edit = pane->GetEdit();
    EXPECT_EQ(pane->rect(), edit->geometry()) << "the field fills the pane";
    // Width and height grow by different amounts, so the field has to follow in both directions.
    pane->resize(pane->width() + 60, pane->height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(pane->rect(), edit->geometry()) << "and stretches with it";

    const QImage image = pane->grab().toImage();
    EXPECT_TRUE(image.save(QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/ar_help_pane.png"), "PNG"));
    // The point must hit background, not a letter, so it is taken near the bottom right corner: in
    // a 300 by 200 field it is (270, 192). mapTo turns it into pane coordinates, because the image
    // is of the whole pane.
    const QPoint corner = edit->mapTo(pane, QPoint(edit->width() - 30, edit->height() - 8));
    EXPECT_EQ(QColor(255, 255, 192).rgb(), image.pixelColor(corner).rgb()) << "pale yellow under the text";
}

}  // namespace
