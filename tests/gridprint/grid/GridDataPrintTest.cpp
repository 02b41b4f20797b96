// A grid data source printed on the fixed-metrics device: the boxes it asks
// for and the golden dump of its pages. Set SAMTRAK_UPDATE_GOLDEN=1 to write
// the dump anew.
#include <gtest/gtest.h>

#include "gridprint/GridTestSupport.h"
#include "gridprint/GridPrintTestSupport.h"

using namespace gridtest;

namespace {

// The counterpart of the worksheet table's print tests, for tables that take their covered cells
// from a bound grid.
class GridDataPrint : public GridPrintTest {};

using RecordingTable1 = Recording<Table1>;

// Two columns of 30 lie at 0-30 and 30-60. The stretch column ends at 100 whatever its own
// percentage is.
TEST_F(GridDataPrint, ColumnsAt0To30And30To60OrStretchedTo100) {
    struct Case {
        const char* name;
        int stretch;
        int end1;
    } cases[] = {{"no stretch column", -1, 60}, {"column 1 stretches", 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTable1 t;
        Attach(t);
        t.titles = {"A", "B"};
        t.percents = {30, 30};
        t.stretch = c.stretch;
        t.cells = {{"x", "y"}};
        ASSERT_EQ(t.Print(0), 1);
        ASSERT_EQ(t.boxes.size(), 2u);
        EXPECT_EQ(t.boxes[0].from, 0);
        EXPECT_EQ(t.boxes[0].to, 30);
        EXPECT_EQ(t.boxes[1].from, 30);
        EXPECT_EQ(t.boxes[1].to, c.end1);
    }
}

TEST_F(GridDataPrint, ARowOfThreeLinesIsSpacedAt370AndKeptTogether) {
    RecordingTable1 t;
    Attach(t);
    t.titles = {"Text", "Belopp"};
    // The first column is too narrow for its text, which wraps to three lines and sets the spacing
    // of the whole row.
    t.percents = {8, 20};
    t.cells = {{"ett två tre fyra fem sex", "12,00"}, {"kort", "1,00"}};
    t.types = {1, 10};
    // Print() alters the spacing for the tall row and must hand the device back as it was.
    const int saved = lp.m_lineSpacing;
    t.Print(0);
    EXPECT_EQ(lp.m_lineSpacing, saved);
    ASSERT_EQ(t.boxes.size(), 4u);
    EXPECT_EQ(t.boxes[0].spacing, 370);
    EXPECT_EQ(t.boxes[2].spacing, 150);
}

// Four columns give four boxes to a row, so boxes 0-3 are the first row and box 4 is the check box
// of the second. The control kind turns "1" into an X and "0" into a blank; the column type sets
// the alignment.
TEST_F(GridDataPrint, CheckBoxesDatesAndAlignment) {
    RecordingTable1 t;
    Attach(t);
    t.titles = {"Klar", "Datum", "Text", "Org.nr"};
    t.percents = {10, 20, 30, 20};
    t.types = {1, 6, 1, 16};
    t.controls = {kGridCheckButton, kGridEdit, kGridEdit, kGridEdit};
    t.cells = {{"1", "2024-12-31", "", "556677-8899"}, {"0", "", "x", ""}};
    t.Print(0);
    ASSERT_EQ(t.boxes.size(), 8u);
    EXPECT_EQ(t.boxes[0].text, "X");
    EXPECT_EQ(t.boxes[4].text, " ");  // an unchecked box prints empty
    // A date and an organisation number print on the right; texts on the left.
    EXPECT_EQ(t.boxes[1].flags, 2u);
    EXPECT_EQ(t.boxes[3].flags, 2u);
    EXPECT_EQ(t.boxes[2].flags, 0u);
    EXPECT_EQ(t.boxes[2].text, " ");
}

// This title row has no framed form: the rule below is its only line. The second column has 0
// percent and gets its width from the stretch.
TEST_F(GridDataPrint, TheTitleRowHasOnlyARuleUnderItsBottomAlignedTitles) {
    RecordingTable1 t;
    Attach(t);
    t.titles = {"Konto", ""};
    t.percents = {40, 0};
    t.stretch = 1;
    t.cells = {{"1910", "Kassa"}};
    t.PrintTitleRow(0);
    ASSERT_EQ(t.boxes.size(), 2u);
    EXPECT_EQ(t.boxes[0].left, kBorderNone);
    EXPECT_EQ(t.boxes[0].top, kBorderNone);
    EXPECT_EQ(t.boxes[0].right, kBorderNone);
    EXPECT_EQ(t.boxes[0].bottom, kBorderSolid);
    EXPECT_EQ(t.boxes[0].flags, 8u);
    EXPECT_EQ(t.boxes[1].text, " ");
    EXPECT_EQ(t.boxes[1].to, 100);
}

// The text and the 8 percent are those of the three-line row, where the spacing is 370. With
// wrapping refused for the cell, the height is measured as one line, 150, and the box is told not
// to wrap either.
TEST_F(GridDataPrint, ACellThatDoesNotWrapIsMeasuredAsOneLine) {
    struct NoWrap : RecordingTable1 {
        bool DoesCellWrap(int, int) override { return false; }
    } t;
    Attach(t);
    t.titles = {"Text"};
    t.percents = {8};
    t.cells = {{"ett två tre fyra fem sex"}};
    t.Print(0);
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].spacing, 150);
    EXPECT_EQ(t.boxes[0].wrap, 0);
}

// One table with titles, a tall row, covered cells, a check box, a mark and
// a date, compared with its golden dump.
class SampleTable : public Table1 {
public:
    // Each row adds its own feature: a ticked box and a picture on the amount, a text that has to
    // wrap, and a bold sum. The amount column has 0 percent and takes what the others leave, 70 to
    // 100.
    SampleTable() {
        titles = {"Klar", "Konto", "Datum", "Belopp"};
        types = {1, 1, 6, 10};
        percents = {10, 40, 20, 0};
        stretch = 3;
        controls = {kGridCheckButton, kGridEdit, kGridEdit, kGridEdit};
        printTitles = true;
        cells = {
            {"1", "Kassa", "2024-12-31", "1 000,00"},
            {"0", "Fordringar hos koncernföretag som ska elimineras i koncernredovisningen", "2024-06-30",
             "-250,50"},
            {"", "Summa över två kolumner", "", "749,50"},
        };
        boldRows = {2};
        pictures[{0, 3}] = "2";
    }
    int PrintPageHeaderInt(int, int) override { return PrintTitleRow(0); }
};

TEST_F(GridDataPrint, TheSampleMatchesTheGoldenDump) {
    SampleTable t;
    FakeGrid grid;
    // The table knows nothing of covered cells itself, so a grid has to be bound for this. Its
    // ranges count from 1: row 3, columns 2 and 3 are the sum text in data row 2 and the empty
    // date beside it.
    grid.covered = {CGridRange(3, 2, 3, 3)};
    grid.Bind(t);
    // The header prints first, with the table as its source, and the table itself is attached to
    // the device only after that.
    CHeader header(nullptr, "", "", false, false, &t, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    Attach(t);
    PrintEngine().currentPrintData = &t;
    ASSERT_EQ(t.Print(0), 1);
    PrintEngine().currentPrintData = nullptr;

    ExpectGoldenPages("griddata_print.txt");
}

}  // namespace
