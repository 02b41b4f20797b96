// The worksheet table printed on the fixed-metrics device: the boxes it
// asks for (positions, borders, alignment, line spacing) and the golden
// dump of its pages. Set SAMTRAK_UPDATE_GOLDEN=1 to write the dump anew.
#include <gtest/gtest.h>

#include "gridprint/GridTestSupport.h"
#include "gridprint/GridPrintTestSupport.h"
#include "gridprint/grid/GridData2.h"

using namespace gridtest;

namespace {

// The tests take the device lp and Attach() from the base fixture. A Recording table keeps in
// boxes what it asks the device for, row by row and from left to right, so the tests find a cell
// by its place in that order.
class GridData2Print : public GridPrintTest {};

using RecordingTable = Recording<Table2>;

// Percentages are laid end to end over a width of 100: two columns of 30 give 0-30 and 30-60. With
// column 1 as the stretch column its own 30 is passed over and it ends at 100.
TEST_F(GridData2Print, ColumnsFollowEachOtherAndTheStretchColumnTakesTheRest) {
    struct Case {
        const char* name;
        int stretch;
        int end1;
    } cases[] = {{"no stretch column", -1, 60}, {"column 1 stretches", 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTable t;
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

// Without rows even the requested titles are left out, yet both calls return 1, so an empty table
// does not count as a failure. The page size is compared too, which catches output that never
// became a box.
TEST_F(GridData2Print, AnEmptyTablePrintsNothing) {
    RecordingTable t;
    Attach(t);
    t.titles = {"A"};
    t.printTitles = true;
    const int before = lp.GetPage(0).GetSize();
    EXPECT_EQ(t.Print(0), 1);
    EXPECT_EQ(t.PrintTitleRow(0, false), 1);
    EXPECT_TRUE(t.boxes.empty());
    EXPECT_EQ(lp.GetPage(0).GetSize(), before);
}

TEST_F(GridData2Print, ARowOfThreeLinesIsSpacedAt370AndKeptTogether) {
    RecordingTable t;
    Attach(t);
    t.titles = {"Text", "Belopp"};
    // At 8 percent the first text wraps to three lines, while the amount beside it needs one.
    t.percents = {8, 20};
    t.stretch = -1;
    t.cells = {{"ett två tre fyra fem sex", "12,00"}, {"kort", "1,00"}};
    t.types = {1, 10};
    // The tall row changes the device's line spacing, so Print() has to put the old value back or
    // whatever prints next would inherit it.
    const int saved = lp.m_lineSpacing;
    t.Print(0);
    EXPECT_EQ(lp.m_lineSpacing, saved);
    ASSERT_EQ(t.boxes.size(), 4u);
    // Both cells of the tall row carry 370, the short one as well, so that the row has one height;
    // the next row is back at 150.
    EXPECT_EQ(t.boxes[0].spacing, 370);
    EXPECT_EQ(t.boxes[1].spacing, 370);
    EXPECT_EQ(t.boxes[2].spacing, 150);
    // Text left, numbers right.
    EXPECT_EQ(t.boxes[0].flags, 0u);
    EXPECT_EQ(t.boxes[1].flags, 2u);
}

TEST_F(GridData2Print, CoveredCellsPrintOnceOverTheirColumnsWithoutInnerLines) {
    RecordingTable t;
    Attach(t);
    t.titles = {"A", "B", "C"};
    t.percents = {20, 20, 20};
    t.stretch = -1;
    // Ranges count rows and columns from 1, the cells here from 0: CGridRange(1, 1, 1, 2) is row
    // 0, columns 0 and 1.
    t.cells = {{"över två", "", "c"}, {"två rader", "b", "c"}, {"", "b", "c"}};
    // Row 0: columns 0 and 1 as one cell; column 0 of rows 1 and 2 as one.
    t.covered = {CGridRange(1, 1, 1, 2), CGridRange(2, 1, 3, 1)};
    t.Print(0);
    // Nine cells less the one hidden under the wide cell of row 0: boxes 0-1 are row 0, 2-4 row 1
    // and 5-7 row 2. A range over two rows still gives one box in each row.
    ASSERT_EQ(t.boxes.size(), 8u);
    EXPECT_EQ(t.boxes[0].from, 0);
    EXPECT_EQ(t.boxes[0].to, 40);
    EXPECT_EQ(t.boxes[0].text, "över två");
    EXPECT_EQ(t.boxes[1].from, 40);
    // Row 1, the first row of the two-row range: no bottom line.
    EXPECT_EQ(t.boxes[2].top, kBorderSolid);
    EXPECT_EQ(t.boxes[2].bottom, kBorderNone);
    // Row 2, its last row: no top line; an empty text prints as one blank.
    EXPECT_EQ(t.boxes[5].top, kBorderNone);
    EXPECT_EQ(t.boxes[5].bottom, kBorderSolid);
    EXPECT_EQ(t.boxes[5].text, " ");
}

TEST_F(GridData2Print, BordersComeOnlyFromTheStyle) {
    RecordingTable t;
    Attach(t);
    t.titles = {"A"};
    t.percents = {50};
    t.framed = false;
    t.cells = {{"a"}};
    t.Print(0);
    ASSERT_EQ(t.boxes.size(), 1u);
    EXPECT_EQ(t.boxes[0].left, kBorderNone);
    EXPECT_EQ(t.boxes[0].top, kBorderNone);
    EXPECT_EQ(t.boxes[0].right, kBorderNone);
    EXPECT_EQ(t.boxes[0].bottom, kBorderNone);
}

// The rule under the titles is drawn in both forms; ruleOnly removes just the left, top and right
// lines.
TEST_F(GridData2Print, TitleRowFramedOrRuleOnly) {
    struct Case {
        const char* name;
        bool ruleOnly;
        int side;
    } cases[] = {{"framed", false, kBorderSolid}, {"rule only", true, kBorderNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTable t;
        Attach(t);
        t.titles = {"Konto", ""};
        t.percents = {40, 0};
        t.stretch = 1;
        t.cells = {{"1910", "Kassa"}};
        t.PrintTitleRow(0, c.ruleOnly);
        ASSERT_EQ(t.boxes.size(), 2u);
        EXPECT_EQ(t.boxes[0].left, c.side);
        EXPECT_EQ(t.boxes[0].top, c.side);
        EXPECT_EQ(t.boxes[0].right, c.side);
        EXPECT_EQ(t.boxes[0].bottom, kBorderSolid);
        // An empty title becomes one blank, so its box and the rule under it still reach 100,
        // although the column has 0 percent and lives on the stretch alone.
        EXPECT_EQ(t.boxes[1].text, " ");
        EXPECT_EQ(t.boxes[1].to, 100);
        EXPECT_EQ(t.boxes[0].spacing, 150);
    }
}

// One table with every kind of row, its pages compared with the golden dump.
class SampleWorksheet : public Table2 {
public:
    // The rows bring in turn a plain row with a note on its amount, a text long enough to wrap, a
    // bold sum whose last two columns are one cell, and a row on a new page. Changing any of them
    // changes the golden dump.
    SampleWorksheet() {
        titles = {"Rad", "Datum", "Belopp", "Kommentar"};
        types = {1, 6, 10, 1};
        percents = {30, 15, 20, 0};
        stretch = 3;
        printTitles = true;
        cells = {
            {"Aktier i dotterbolag", "2024-12-31", "1 000,00", "Förvärv"},
            {"Eliminering av interna fordringar och skulder mellan koncernbolagen", "2024-06-30", "-250,50", ""},
            {"Summa", "", "749,50", "över två kolumner"},
            {"Ny sida", "2024-01-01", "0,00", "x"},
        };
        boldRows = {2};
        notes[{0, 2}] = "1";
        covered = {CGridRange(3, 3, 3, 4)};
        breaks = {3};
    }
    int PrintPageHeaderInt(int, int) override { return PrintTitleRow(0, true); }
};

// The header is printed before the table is attached, and the table is made the engine's current
// print data before its own Print(). The break at row 3 is what makes the page count 2.
TEST_F(GridData2Print, TheSampleMatchesTheGoldenDump) {
    SampleWorksheet t;
    // The titles repeat as a rule-only row at the top of every page.
    CHeader header(nullptr, "", "", false, false, &t, 0, nullptr);
    header.SetLinePrint(&lp);
    header.Print(0);
    Attach(t);
    PrintEngine().currentPrintData = &t;
    ASSERT_EQ(t.Print(0), 1);
    PrintEngine().currentPrintData = nullptr;
    ASSERT_EQ(lp.GetPageCount(), 2);

    ExpectGoldenPages("griddata2_print.txt");
}

}  // namespace
