// The title tip over a real list, offscreen: it shows a cut-off cell in
// full, lets keys and clicks through to the list and hides on them.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "GuiTestApp.h"
#include "uiframework/list/ColumnListFixture.h"

namespace {

// The entry whose name the name column cuts off.
constexpr int kLongEntry = 2;

class TitleTipWidget : public GuiTest {
protected:
    void SetUp() override {
        EnsureGuiApp();
        ASSERT_TRUE(dialog.Build(SampleColumns()));
        ShowActiveWindow(dialog);
        dialog.list.setFocus();
        QApplication::processEvents();
        header = dialog.list.GetHeader();
        ASSERT_NE(header, nullptr);
    }
    void TearDown() override { HideCurrentTitleTip(); }

    // A point in the list client inside the cell of the entry and column.
    QPoint InCell(int item, int column, int dx = 10) const {
        QRect itemRect;
        EXPECT_EQ(dialog.list.GetItemRect(item, itemRect), 0);
        return QPoint(header->GetColumnRect(column).left - 3 + dx, itemRect.center().y());
    }
    void MoveMouse(const QPoint& point) {
        QWidget* client = dialog.list.viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(client->mapToGlobal(point)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(client, &move);
    }
    QWidget* Tip() { return dialog.list.GetTitleTip().GetTipWindow(); }
    bool TipShown() { return Tip() && Tip()->isVisible(); }

    CListOwnerDlg dialog;
    CPListHeader* header = nullptr;
};

TEST_F(TitleTipWidget, ACutOffCellShowsItsWholeTextOverTheCell) {
    MoveMouse(InCell(kLongEntry, 1));
    ASSERT_TRUE(TipShown());
    CPTitleTip& tip = dialog.list.GetTitleTip();
    EXPECT_EQ(GetCurrentTitleTip(), &tip);
    EXPECT_EQ(tip.GetShownText(), CString("Kundfordringar hos koncernföretag i Sverige och utlandet"));
    // Laid over the cell: same left edge and height, wider than the cell.
    CRect cell;
    int column = -1;
    int align = 0;
    ASSERT_EQ(dialog.list.HitTestCell(InCell(kLongEntry, 1), cell, column, align), kLongEntry);
    const QPoint cellOnScreen = dialog.list.viewport()->mapToGlobal(QPoint(cell.left, cell.top));
    EXPECT_EQ(Tip()->geometry().topLeft(), cellOnScreen);
    EXPECT_EQ(Tip()->height(), cell.Height());
    EXPECT_GT(Tip()->width(), cell.Width());
    // Never in the way of the mouse, never active.
    EXPECT_TRUE(Tip()->windowHandle()->flags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(Tip()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(dialog.isActiveWindow());

    // Moving within the cell keeps it; leaving the cell hides it.
    MoveMouse(InCell(kLongEntry, 1, 40));
    EXPECT_TRUE(TipShown());
    MoveMouse(InCell(kLongEntry + 1, 1));
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(GetCurrentTitleTip(), nullptr);
}

TEST_F(TitleTipWidget, ACellThatFitsShowsNoTip) {
    MoveMouse(InCell(0, 0));
    EXPECT_FALSE(TipShown());
    MoveMouse(InCell(0, 1));  // "Företagskonto" fits
    EXPECT_FALSE(TipShown());
}

TEST_F(TitleTipWidget, AKeyHidesTheTipAndReachesTheList) {
    dialog.list.SetCurSel(0);
    MoveMouse(InCell(kLongEntry, 1));
    ASSERT_TRUE(TipShown());
    const int keys = dialog.list.keysReceived;
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Down);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(dialog.list.keysReceived, keys + 1);
    EXPECT_EQ(dialog.list.GetCurSel(), 1);
}

TEST_F(TitleTipWidget, ADoubleClickOnTheTipReachesTheListAsADoubleClick) {
    MoveMouse(InCell(kLongEntry, 1));
    ASSERT_TRUE(TipShown());
    // The window system passes input through the tip to the window below.
    const QPoint onTip = Tip()->geometry().center();
    ASSERT_TRUE(Tip()->windowHandle()->flags() & Qt::WindowTransparentForInput);
    const QPoint inDialog = dialog.mapFromGlobal(onTip);
    QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, inDialog);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(dialog.list.doubleClicks, 1);
    EXPECT_EQ(dialog.list.GetCurSel(), kLongEntry);
}

TEST_F(TitleTipWidget, NoTipWithoutFocusAndOneTipPerProcess) {
    CListOwnerDlg other;
    ASSERT_TRUE(other.Build(SampleColumns()));
    other.show();
    MoveMouse(InCell(kLongEntry, 1));
    ASSERT_TRUE(TipShown());
    // The other list's tip becomes the current one and this one goes.
    QRect itemRect;
    other.list.GetItemRect(kLongEntry, itemRect);
    const QPoint point(other.list.GetHeader()->GetColumnRect(1).left, itemRect.center().y());
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(other.list.viewport()->mapToGlobal(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    other.list.TrackTitleTip(point);
    EXPECT_EQ(GetCurrentTitleTip(), &other.list.GetTitleTip());
    EXPECT_FALSE(TipShown());
    HideCurrentTitleTip();
    EXPECT_EQ(GetCurrentTitleTip(), nullptr);

    // With no focused window nothing shows.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    focus->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    MoveMouse(InCell(kLongEntry, 1));
    EXPECT_FALSE(TipShown());
}

}  // namespace
