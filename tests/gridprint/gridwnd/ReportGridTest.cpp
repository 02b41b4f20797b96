// The report grid base: its rules without a window, then on real widgets
// (offscreen): titles and widths from a column table, the owner's notices,
// the dialog's text access, keys, and the picture tests/report_grid.png.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>

#include "MouseDoubleClick.h"
#include "gridprint/gridwnd/GridWindowSupport.h"
#include "gridprint/gridwnd/ReportGrid.h"
#include "uiframework/controls/WindowText.h"

namespace gridwndtest {

// Checks the report grid at two levels: first free functions fed with plain numbers, then a real
// grid inside a dialog. The grid tests share a fixture that builds a filled grid of 4 rows and 3
// columns and shows the dialog. The grid's notices arrive as text lines in the dialog's log, which
// the setup empties last, so a test finds there what it caused itself. SetColumnTable has to come
// before SetColumnTitles, because titles without a table change nothing.
TEST(ReportGridRules, TitleWidths) {
    // At a character width of 7 pixels 1000 / 7 is 142.
    EXPECT_EQ(ReportTitleWidth(5, 7), 49);
    // Uncapped, (30 + 2) * 7 would give 224. The limit of 142 pixels holds 20 whole characters,
    // hence 20 * 7 = 140.
    EXPECT_EQ(ReportTitleWidth(30, 7), 140);
    EXPECT_EQ(ReportTitleWidth(0, 7), 14);
    // A character width of 0 or over 1000 would divide by zero.
    EXPECT_EQ(ReportTitleWidth(5, 0), ReportTitleWidth(5, 1));
    EXPECT_EQ(ReportTitleWidth(5, 5000), ReportTitleWidth(5, 1000));
}

TEST(ReportGridRules, StretchingSpareWidth) {
    struct StretchCase {
        const char* name;
        std::vector<int> widths;
        std::vector<bool> visible;
        std::vector<bool> stretch;
        int area;
        std::vector<int> expected;
    };
    // With stretch columns the spare width is the area less one pixel less the visible widths: 151
    // - 1 - 140 = 10, shared as 4, 3 and 3 with the remainder going to the first column. Without
    // stretch columns the full area counts: 100 - (20 + 30 + 40) = 10 goes to the last visible
    // column, and the hidden one keeps its 50.
    const StretchCase cases[] = {
        {"10 pixels over three stretch columns", {20, 30, 40, 50}, {true, true, true, true},
         {false, true, true, true}, 140 + 11, {20, 34, 43, 53}},
        {"-10 narrows them by 4, 3 and 3", {20, 30, 40, 50}, {true, true, true, true}, {false, true, true, true},
         140 - 9, {20, 26, 37, 47}},
        {"a hidden stretch column takes nothing", {20, 30, 40, 50}, {true, false, true, true},
         {false, true, true, true}, 110 + 5, {20, 30, 42, 52}},
        {"without stretch the last visible column takes W - S", {20, 30, 40, 50}, {true, true, true, false},
         {false, false, false, false}, 100, {20, 30, 50, 50}},
        {"also when it shrinks", {20, 30, 40}, {true, true, true}, {false, false, false}, 60, {20, 30, 10}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportStretchWidths(c.widths, c.visible, c.stretch, c.area), c.expected);
    }
}

// Moving down, the destination shrinks by the number of moved rows, since they leave a hole above
// it: rows 2 to 3 put before row 6 land at 6 - 2 = 4. Moving up needs no correction. A row is 3
// pixels higher than the value given.
TEST(ReportGridRules, MoveDestinationsAndRowHeight) {
    EXPECT_EQ(ReportMoveDestination(2, 3, 6), 4);
    EXPECT_EQ(ReportMoveDestination(5, 6, 2), 2);
    EXPECT_EQ(ReportMoveDestination(5, 6, 5), 5);
    EXPECT_EQ(ReportRowHeight(13), 16);
    EXPECT_EQ(ReportRowHeight(10), 13);
}

namespace {

// A report grid whose amount cells are editable.
class AmountGrid : public CBaseGrid {
public:
    // The row is ignored, so column 2 answers editable throughout and column 1 serves as the
    // read-only example.
    bool IsCellEditable(int row, int column) override { return column == 2; }
};

// Titles from text 7500: "Udda och jämna sidor", "Udda sidor", "Jämna sidor".
const CBaseGridColumn kReportColumns[] = {
    {-1, 0, 0, 0},   // the row headers, hidden
    {0, 1, 1, -1},   // stretched, width from the title
    {1, 1, 0, 90},
    {2, 0, 0, 70},   // hidden, still titled
};
// Four entries for three data columns, because entry 0 describes the row headers.
const CBaseGridColumnTable kReportTable{4, kReportColumns};

class ReportGridTest : public GuiTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        grid = new AmountGrid;
        // The fixture keeps a raw pointer and has no delete of its own, so the grid's lifetime
        // rests on this setting.
        grid->SetAutoDelete(true);
        // Differs from the IDC_GRID passed to Init; the double click test expects this id in the
        // notice.
        grid->SetGridControlId(4711);
        grid->Init(&dialog, IDC_GRID, 4, 3, 10, 10);
        const char* names[] = {"Nettoomsättning", "Övriga intäkter", "Råvaror", "Personalkostnader"};
        const char* amounts[] = {"1 200 000", "35 000", "-420 000", "-510 000"};
        for (int r = 1; r <= 4; ++r) {
            grid->SetValueRange(r, 1, names[r - 1]);
            grid->SetValueRange(r, 2, amounts[r - 1]);
            grid->SetValueRange(r, 3, r % 2 ? "Not 1" : "");
            CPCellStyle right;
            right.horzAlign = kAlignRight;
            grid->SetStyleRange(r, 2, right);
        }
        ShowActiveWindow(dialog);
        QApplication::processEvents();
        // Building and showing the grid may already have logged notices, which would spoil the
        // exact counts in the tests.
        dialog.log.clear();
    }
    void TearDown() override {
        // Google Test runs TearDown even after a failed ASSERT in SetUp, so the window may not
        // exist here.
        if (dialog.IsWindowCreated()) dialog.DestroyWindow();
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(dialog.log.begin(), dialog.log.end(), line)); }

    GridDialog dialog;
    AmountGrid* grid = nullptr;
};

}  // namespace

TEST_F(ReportGridTest, WithoutAColumnTableTitlesChangeNothing) {
    const int width = grid->GetColWidth(1);
    grid->SetColumnTitles(7500);
    EXPECT_EQ(grid->GetColWidth(1), width);
    EXPECT_EQ(grid->GetValueRowCol(0, 1), CString());
    EXPECT_TRUE(dialog.log.empty());
}

TEST_F(ReportGridTest, TitlesWidthsAndStretchFromTheTable) {
    grid->SetColumnTable(&kReportTable);
    grid->SetColumnTitles(7500);
    EXPECT_EQ(grid->GetValueRowCol(0, 1), CString("Udda och jämna sidor"));
    EXPECT_EQ(grid->GetValueRowCol(0, 2), CString("Udda sidor"));
    // A hidden column with a title index still gets its title and width.
    EXPECT_TRUE(grid->IsColumnHidden(3));
    EXPECT_EQ(grid->GetValueRowCol(0, 3), CString("Jämna sidor"));
    EXPECT_TRUE(grid->IsColumnHidden(0));
    EXPECT_EQ(grid->GetColWidth(2), 90);
    // Every width set reaches the owner: columns 1 to 3, then the stretch.
    EXPECT_EQ(Count("columns changed 1100"), 4);
    // The stretch column fills the grid less one pixel.
    const int area = grid->viewport()->width();
    // Columns 0 and 3 are hidden, so columns 1 and 2 alone make up the visible width.
    EXPECT_EQ(grid->GetColWidth(1) + grid->GetColWidth(2), area - 1);
}

TEST_F(ReportGridTest, TextAccessAndReadOnlyQuestion) {
    EXPECT_EQ(GetWindowText(grid), CString());  // no current cell yet
    // Makes the cell current without opening its editor, so the text access works on the cell
    // itself.
    grid->SetCurrentCell(2, 2, kSelectNoActivate);
    EXPECT_EQ(GetWindowText(grid), CString("35 000"));
    SetWindowText(grid, "36 000");
    EXPECT_EQ(grid->GetValueRowCol(2, 2), CString("36 000"));
    EXPECT_TRUE(grid->IsModified());
    EXPECT_FALSE(std::count(dialog.log.begin(), dialog.log.end(), "query 1100"));  // nothing asked
    // Room for three characters and the terminator, so "36 000" is cut to "36 " and the returned
    // length is 3.
    char buffer[4];
    EXPECT_EQ(grid->GetText(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "36 ");
    EXPECT_EQ(grid->OnCtrlNotify(PM_ISREADONLY, PCtrlNotify{}), 0);
    grid->SetCurrentCell(2, 1, kSelectNoActivate);
    EXPECT_EQ(grid->OnCtrlNotify(PM_ISREADONLY, PCtrlNotify{}), 1);
}

TEST_F(ReportGridTest, MovingRowsMovesTheirCells) {
    // Rows 1 and 2 go before row 4, so they end up at 4 - 2 = 2 and 3, and the old row 3 moves up
    // to row 1.
    ASSERT_TRUE(grid->MoveRows(1, 2, 4));
    EXPECT_EQ(grid->GetValueRowCol(1, 1), CString("Råvaror"));
    EXPECT_EQ(grid->GetValueRowCol(2, 1), CString("Nettoomsättning"));
    EXPECT_EQ(grid->GetValueRowCol(3, 1), CString("Övriga intäkter"));
    EXPECT_EQ(grid->GetValueRowCol(4, 1), CString("Personalkostnader"));
}

TEST_F(ReportGridTest, EscapeInTheCellEditorDoesNotCloseTheDialogThroughTheGrid) {
    grid->setFocus();
    grid->SetCurrentCell(1, 2);
    ASSERT_TRUE(grid->IsActiveCurrentCell());
    // The key goes to whichever widget has the focus, since an open cell editor may hold it
    // instead of the grid.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(std::count(dialog.log.begin(), dialog.log.end(), "command 2"));
    EXPECT_TRUE(dialog.isVisible());
    // Shows that Escape did arrive and ended the editing; otherwise the two checks above would
    // also pass for a lost key.
    EXPECT_FALSE(grid->IsActiveCurrentCell());
}

TEST_F(ReportGridTest, ADoubleClickReachesTheOwnerWithTheGridsId) {
    struct IdDialog : GridDialog {
        int OnCtrlGridDblClk(const PCtrlNotify& n) override {
            ids.push_back(n.id);
            return 0;
        }
        std::vector<int> ids;
    };
    IdDialog owner;
    ASSERT_TRUE(owner.Create());
    auto* own = new AmountGrid;
    own->SetAutoDelete(true);
    own->SetGridControlId(4711);
    own->Init(&owner, IDC_GRID, 2, 2, 0, 0);
    ShowActiveWindow(owner);
    QApplication::processEvents();
    const QRect cell = own->CalcRectFromRowCol(1, 1);
    UserDoubleClick(own->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    // The braces make a list with the single element 4711, so a second notice for the same double
    // click would fail too.
    EXPECT_EQ(owner.ids, std::vector<int>{4711});
    // TearDown closes just the fixture's dialog, so this one is closed here.
    owner.DestroyWindow();
}

TEST_F(ReportGridTest, Picture) {
    grid->SetColumnTable(&kReportTable);
    grid->SetColumnTitles(7500);
    QApplication::processEvents();
    const QImage image = dialog.grab().toImage();
    const QString path = QStringLiteral(SAMTRAK_TEST_BINARY_DIR "/report_grid.png");
    // Only the saving is checked; the picture's content is not compared with anything.
    EXPECT_TRUE(image.save(path));
}

}  // namespace gridwndtest
