/*
 * Exercises the free functions that let Qt widgets be handled by window class name and control id.
 * Most tests build a small widget tree under a QDialog, tag widgets through SetWindowClassOf and
 * SetCtrlIdOf, and then check what the lookups answer for hits, misses and null arguments. The
 * focus test needs an active window, and the wheel test needs a shown scroll area, because its
 * page size comes from the laid-out viewport.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "uiframework/controls/WindowFunctions.h"
#include "uiframework/dialog/CtrlNotify.h"
#include "uiframework/text/QtText.h"

TEST(WindowFunctions, ClassNamesOfControls) {
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    auto* label = new QLabel(&dialog);
    auto* custom = new QWidget(&dialog);
    // A bare QWidget gets its class name only from this tag, while the edit, the label and the
    // dialog below answer to names nobody set. The comparisons ignore case.
    SetWindowClassOf(custom, "VEMRA_DIALOGCOMBO");
    EXPECT_TRUE(IsWindowClass(edit, "edit"));
    EXPECT_TRUE(IsWindowClass(label, "Static"));
    EXPECT_TRUE(IsWindowClass(&dialog, "#32770"));
    EXPECT_TRUE(IsWndClass(custom, "vemra_dialogcombo"));
    EXPECT_FALSE(IsWindowClass(custom, "VEMRA_PDATECONTROL"));
    EXPECT_FALSE(IsWindowClass(nullptr, "Edit"));
    EXPECT_FALSE(IsWindowClass(edit, nullptr));
}

TEST(WindowFunctions, AClassNameOf32CharactersNeverMatches) {
    QWidget w;
    // 26 letters and 6 digits make 32, one more than the longest name that can match. Even a
    // comparison with the very same string fails, so class names must stay at 31 characters or
    // fewer.
    const char* longName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";  // 32 characters
    SetWindowClassOf(&w, longName);
    EXPECT_FALSE(IsWindowClass(&w, longName));
    const char* name31 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";
    SetWindowClassOf(&w, name31);
    EXPECT_TRUE(IsWindowClass(&w, name31));
}

TEST(WindowFunctions, ChildOfWindow) {
    QDialog dialog;
    auto* frame = new QWidget(&dialog);
    auto* edit = new QLineEdit(frame);
    // The edit is a grandchild of the dialog, so the whole parent chain counts, not just the
    // direct parent. A window is not its own child.
    EXPECT_TRUE(IsChildOfWnd(&dialog, edit));
    EXPECT_TRUE(IsChildOfWnd(frame, edit));
    EXPECT_FALSE(IsChildOfWnd(edit, edit));
    EXPECT_FALSE(IsChildOfWnd(edit, &dialog));
    EXPECT_FALSE(IsChildOfWnd(&dialog, nullptr));
}

TEST(WindowFunctions, FocusInsideAnHCombAnswersItsId) {
    QDialog dialog;
    auto* plain = new QLineEdit(&dialog);
    SetCtrlIdOf(plain, 101);
    auto* hcomb = new QWidget(&dialog);
    SetWindowClassOf(hcomb, "HComb");
    SetCtrlIdOf(hcomb, 202);
    // The inner edit has an id of its own, 1001, but the answer expected below is 202, that of the
    // enclosing HComb.
    auto* inner = new QLineEdit(hcomb);
    SetCtrlIdOf(inner, 1001);
    dialog.show();
    dialog.activateWindow();
    // Qt hands out keyboard focus only in an active window; without this wait the setFocus calls
    // could leave no focus widget to ask about.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    plain->setFocus();
    EXPECT_EQ(GetFocusCtrlID(), 101);
    inner->setFocus();
    EXPECT_EQ(GetFocusCtrlID(), 202);
}

TEST(WindowFunctions, SelectStringInComboAndList) {
    QDialog dialog;
    auto* combo = new QComboBox(&dialog);
    SetCtrlIdOf(combo, 10);
    combo->addItems({QString::fromUtf16(u"SEK"), QString::fromUtf16(u"EUR"), QString::fromUtf16(u"Öre")});
    combo->setCurrentIndex(0);
    auto* list = new QListWidget(&dialog);
    SetCtrlIdOf(list, 11);
    list->addItems({QString::fromUtf16(u"Moderföretag"), QString::fromUtf16(u"Dotterföretag")});

    EXPECT_EQ(SelectComboString(&dialog, 10, "USD"), -1);
    EXPECT_EQ(combo->currentIndex(), 0);  // selection left as it was
    EXPECT_EQ(SelectComboString(&dialog, 10, "eur"), 1);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(SelectComboString(&dialog, 10, "ÖRE"), 2);  // Swedish letters fold too
    EXPECT_EQ(SelectListString(&dialog, 11, "DOTTERFÖRETAG"), 1);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(SelectListString(&dialog, 10, "SEK"), -1);  // the combo is no list box
    EXPECT_EQ(SelectComboString(&dialog, 99, "SEK"), -1);
    EXPECT_EQ(SelectComboString(&dialog, 10, nullptr), -1);
}

TEST(WindowFunctions, WheelScrollsLinesAtMostAPageWithinTheRange) {
    QAbstractScrollArea area;  // ranges are ours alone: no content resets them
    area.resize(300, 240);
    area.show();
    QScrollBar* bar = area.verticalScrollBar();
    bar->setRange(0, 100);
    bar->setValue(0);
    // The page is the viewport height less twice the fifth argument, 10, that the calls below
    // pass.
    const int page = area.viewport()->height() - 2 * 10;
    // The page caps each scroll, so it has to exceed 48 or the first expectation would measure the
    // cap instead of three lines.
    ASSERT_GT(page, 48);
    // Three lines of 16 pixels for one notch towards the user.
    EXPECT_EQ(ScrollByMouseWheel(&area, -120, 16, 5, 10, 3), 48);
    EXPECT_EQ(bar->value(), 48);
    // Less at the end of the range.
    EXPECT_EQ(ScrollByMouseWheel(&area, -240, 16, 5, 10, 3), 52);
    EXPECT_EQ(bar->value(), 100);
    // Upwards, never past the top.
    bar->setRange(0, 10000);
    bar->setValue(30);
    // 48 upwards is asked for and 30 is left above the top; the result is the signed distance
    // moved.
    EXPECT_EQ(ScrollByMouseWheel(&area, 120, 16, 5, 10, 3), -30);
    // A page a notch when the system says so; never more than a page.
    bar->setValue(0);
    EXPECT_EQ(ScrollByMouseWheel(&area, -120, 16, 5, 10, -1), page);
    bar->setValue(0);
    // Fifty notches ask for 2400 pixels. The range of 10000 would allow that, so only the page
    // limit can cut it.
    EXPECT_EQ(ScrollByMouseWheel(&area, -120 * 50, 16, 5, 10, 3), page);
    // A line height of zero scrolls nothing.
    EXPECT_EQ(ScrollByMouseWheel(&area, -120, 0, 5, 10, 3), 0);
}

TEST(WindowFunctions, MissingBitmapHasWidthZero) {
    EXPECT_EQ(GetBitmapSize("finnsinte"), 0);
    EXPECT_EQ(GetBitmapSize(4711u), 0);
    EXPECT_EQ(GetBitmapSize(static_cast<const char*>(nullptr)), 0);
}
