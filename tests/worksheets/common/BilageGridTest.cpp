// The worksheet grid base on a real window: it never scrolls (no bars, a
// current cell far down leaves the rows where they are, the wheel goes to
// the window behind it) and it draws the borders its data gives the cells.
#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>

#include "gridprint/GridTestSupport.h"
#include "gridprint/gridwnd/GridWindowSupport.h"
#include "worksheets/common/BilageGrid.h"

namespace {

// A worksheet table far taller than its grid's window.
class TallTable : public gridtest::Table2 {
public:
    TallTable() {
        titles = {"Rad", "Belopp"};
        for (int r = 0; r < 60; ++r) cells.push_back({CString(("Rad " + std::to_string(r + 1)).c_str()), "100"});
        types = {1, 8};
    }
};

class BilageGridTest : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        grid = new CBilageGrid;
        grid->SetAutoDelete(true);
        ASSERT_TRUE(grid->Init(&dialog, gridwndtest::IDC_GRID, &table));
        ShowActiveWindow(dialog);
    }
    void TearDown() override {
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
    }

    TallTable table;
    gridwndtest::GridDialog dialog;
    CBilageGrid* grid = nullptr;
};

TEST_F(BilageGridTest, NeverScrolls) {
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(60, 1));
    QApplication::processEvents();
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    int row = 0;
    int column = 0;
    ASSERT_TRUE(grid->GetCurrentCellRowCol(row, column));
    EXPECT_EQ(row, 60);
    // The wheel is left to the window behind the grid.
    QWheelEvent wheel(QPointF(10, 10), grid->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid->viewport(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(BilageGridTest, DrawsTheBordersOfItsCells) {
    QImage image(grid->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    grid->viewport()->render(&image);
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    ASSERT_TRUE(cell.isValid());
    // A solid black left border where the grid lines are grey.
    EXPECT_EQ(image.pixelColor(cell.left(), cell.center().y()), QColor(Qt::black));
    table.framed = false;
    grid->Redraw();
    image.fill(Qt::white);
    grid->viewport()->render(&image);
    EXPECT_NE(image.pixelColor(cell.left(), cell.center().y()), QColor(Qt::black));
}

TEST(BilageGridPens, TheBorderPensOnTheScreen) {
    EXPECT_EQ(CBilageGrid::BorderPenStyle(kBorderSolid), Qt::SolidLine);
    EXPECT_EQ(CBilageGrid::BorderPenStyle(2), Qt::DotLine);
    EXPECT_EQ(CBilageGrid::BorderPenStyle(4), Qt::DashDotDotLine);
    EXPECT_EQ(CBilageGrid::BorderPenStyle(kBorderNone), Qt::NoPen);
}

}  // namespace
