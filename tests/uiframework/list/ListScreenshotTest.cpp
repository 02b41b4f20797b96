// Pictures of the list with its header, search box and title tip, saved
// into the build folder for a person to look at: tests/list_header.png,
// tests/list_search_box.png and tests/title_tip.png.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include "GuiTestApp.h"
#include "uiframework/dialog/PColor.h"
#include "uiframework/list/ColumnListFixture.h"
#include "uiframework/list/ListHeaderDlg.h"
#include "uiframework/list/SortMarks.h"

namespace {

// Each test starts with the list sorted by name, descending, and the entry at row 2 selected.
class ListScreenshot : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Build(SampleColumns()));
        dialog.move(40, 40);
        ShowActiveWindow(dialog);
        dialog.list.setFocus();
        // Sorted by name, descending; the first border dragged 40 pixels right.
        dialog.list.GetHeader()->SortNotify(1, kSortAscending);
        dialog.list.GetHeader()->SortNotify(1, kSortDescending);
        dialog.list.SetCurSel(2);
        QApplication::processEvents();
    }
    void TearDown() override {
        // The tip and the search box are windows of their own. Left open, they would turn up in
        // the next Shot, which draws each visible top-level window.
        HideCurrentTitleTip();
        DeleteSearchBoxes();
    }

    // The dialog with every other visible top-level window over it, at
    // their places on the screen.
    QImage Shot(const QRect& area) {
        QApplication::processEvents();
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(QColor(0x80, 0x80, 0x80));
        QPainter painter(&image);
        painter.drawImage(dialog.geometry().topLeft() - area.topLeft(), dialog.grab().toImage());
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == &dialog || !w->isVisible()) continue;
            painter.drawImage(w->geometry().topLeft() - area.topLeft(), w->grab().toImage());
        }
        return image;
    }
    void Save(const QImage& image, const char* name) {
        const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/") + QString::fromLatin1(name);
        // A failed ASSERT ends only this function; the calling test goes on. Reading the file back
        // shows that a whole picture was written.
        ASSERT_TRUE(image.save(path, "PNG"));
        EXPECT_EQ(QImage(path).size(), image.size());
    }

    CListOwnerDlg dialog;
};

TEST_F(ListScreenshot, SortedListWithADraggedBorder) {
    CPListHeader* header = dialog.list.GetHeader();
    const int border = header->GetColumnRect(0).right;
    // Pressed one pixel inside the right edge, where the border can be grabbed; the border then
    // goes to the pointer.
    QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, QPoint(border - 1, 10));
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 40, 10), header->mapToGlobal(QPointF(border + 40, 10)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header, &move);
    QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, QPoint(border + 40, 10));
    ASSERT_EQ(header->GetColumnRect(0).right, border + 40);
    EXPECT_EQ(header->GetColumn(1)->GetSortMark(), kSortDescending);
    const QImage image = dialog.grab().toImage();
    Save(image, "list_header.png");

    // The descending mark (8 x 7, magenta transparent) stands after the
    // title: shadow pixels in the header, never a magenta one.
    const QImage& mark = SortMarkImage(true);
    EXPECT_EQ(mark.size(), QSize(8, 7));
    EXPECT_EQ(mark.pixelColor(7, 6), QColor(255, 0, 255));
    EXPECT_EQ(mark.pixelColor(0, 0), ToQColor(GetSysColor(COLOR_BTNSHADOW)));
    const QImage headerImage = header->grab().toImage();
    int shadow = 0;
    for (int y = 0; y < headerImage.height(); ++y) {
        for (int x = 0; x < headerImage.width(); ++x) {
            EXPECT_NE(headerImage.pixelColor(x, y), QColor(255, 0, 255)) << x << "," << y;
            const CRect col = header->GetColumnRect(1);
            // Only pixels well inside column 1 are counted, so that shadow-coloured lines at its
            // borders don't add to the sum: at a height of 22 these are rows 5 to 16.
            if (x > col.left + 3 && x < col.right - 3 && headerImage.pixelColor(x, y) == ToQColor(GetSysColor(COLOR_BTNSHADOW)) &&
                y > 4 && y < headerImage.height() - 5)
                ++shadow;
        }
    }
    EXPECT_GT(shadow, 5);
}

TEST_F(ListScreenshot, SearchBoxOverTheList) {
    // A letter typed into the list opens the search box; the next one goes straight into the box's
    // edit field.
    QTest::keyClick(&dialog.list, Qt::Key_K, Qt::NoModifier);
    CListHeaderDlg* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = dynamic_cast<CListHeaderDlg*>(w); b && b->isVisible()) box = b;
    }
    ASSERT_NE(box, nullptr);
    ShowActiveWindow(*box);
    QTest::keyClick(box->GetDlgItem(IDC_LIST_SEARCH_EDIT), Qt::Key_U);
    const QRect area = dialog.geometry().united(box->geometry()).adjusted(-10, -10, 10, 10);
    Save(Shot(area), "list_search_box.png");
}

TEST_F(ListScreenshot, TitleTipOverACutOffName) {
    CColumnList& list = dialog.list;
    int item = -1;
    // The row of this name depends on the sort, so it is looked up by text; with several matches
    // the last one wins.
    for (int i = 0; i < list.count(); ++i) {
        if (list.GetColumnText(i, 1).Find("Kundfordringar") == 0) item = i;
    }
    ASSERT_GE(item, 0);
    QRect itemRect;
    ASSERT_EQ(list.GetItemRect(item, itemRect), 0);
    // x comes from the header's column and y from the list's row. The two fit together because the
    // header stands at the same x as the list.
    const QPoint point(list.GetHeader()->GetColumnRect(1).left + 20, itemRect.center().y());
    QMouseEvent move(QEvent::MouseMove, QPointF(point), QPointF(list.viewport()->mapToGlobal(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QWidget* tip = list.GetTitleTip().GetTipWindow();
    ASSERT_TRUE(tip && tip->isVisible());
    const QRect area = dialog.geometry().united(tip->geometry()).adjusted(-10, -10, 10, 10);
    Save(Shot(area), "title_tip.png");
}

}  // namespace
