/*
 * Checks the worksheet table away from the printer: the search for a row by its first letters, the
 * notices it sends to its grid, column widths in twips and the export to a tab-separated text
 * file. Most tests fill a Table2, bind it to a FakeGrid2 that records the moves and calls it
 * receives, and compare the record. The grid counts rows and columns from 1, the table from 0, so
 * a hit in data row 5 is recorded as a move to row 6. The export tests need no grid; they compare
 * the bytes on the disk, also after a write that was made to fail.
 */
#include "gridprint/grid/GridData2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "FaultHookGuard.h"
#include "NumSeparatorsGuard.h"
#include "TempFolder.h"
#include "foundation/env/ScreenMetrics.h"
#include "foundation/values/Num.h"
#include "gridprint/ExportTestSupport.h"
#include "gridprint/GridTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "platform/CodePage.h"

using namespace gridtest;
using namespace printtest;

namespace {

// Ten rows whose first column holds a name, some with leading blanks.
void FillNames(Table2& t) {
    // Rows 1, 2 and 5 begin with "be" once case and leading blanks are ignored; the search tests
    // count on these places.
    t.titles = {"Namn"};
    const char* names[] = {"Alfa", "Beta", "  beta två", "Gamma", "Delta", "  BEvis", "Epsilon", "Zeta", "Eta",
                           "Theta"};
    for (const char* n : names) t.cells.push_back({n});
}

TEST(GridData2FindRow, SearchesOnFromTheRowAfterTheCurrentOneAndWraps) {
    Table2 t;
    FillNames(t);
    FakeGrid2 grid;
    grid.Bind(t);
    grid.currentRow = 4;  // data row 3 ("Gamma")
    grid.currentColumn = 1;

    // Rows 4..9 are tried first: "  BEvis" (row 5) matches without its blanks.
    EXPECT_EQ(t.FindRow("be", 0), "  BEvis");
    ASSERT_EQ(grid.moves.size(), 1u);
    EXPECT_EQ(grid.moves.back(), std::make_pair(6, 1));
    // From row 5 the walk wraps to row 0 and finds "Beta" at row 1.
    EXPECT_EQ(t.FindRow("be", 0), "Beta");
    EXPECT_EQ(grid.moves.back(), std::make_pair(2, 1));
    // Then row 2, whose text begins with two blanks.
    EXPECT_EQ(t.FindRow("BE", 0), "  beta två");
    EXPECT_EQ(grid.moves.back(), std::make_pair(3, 1));
}

// The whole table is walked once and the search gives up with an empty text, without sending the
// grid a move to where it already stands.
TEST(GridData2FindRow, WithoutAMatchTheCurrentCellStays) {
    Table2 t;
    FillNames(t);
    FakeGrid2 grid;
    grid.Bind(t);
    grid.currentRow = 4;
    grid.currentColumn = 1;
    EXPECT_EQ(t.FindRow("xy", 0), "");
    EXPECT_TRUE(grid.moves.empty());
    EXPECT_EQ(grid.currentRow, 4);
}

TEST(GridData2FindRow, TheCurrentRowIsTriedLast) {
    Table2 t;
    FillNames(t);
    FakeGrid2 grid;
    grid.Bind(t);
    grid.currentRow = 1;  // "Alfa", the only row beginning with "al"
    grid.currentColumn = 1;
    // The walk takes rows 1 to 9 and then comes round to row 0. The grid gets its move even though
    // the cell does not change.
    EXPECT_EQ(t.FindRow("al", 0), "Alfa");
    EXPECT_EQ(grid.moves.back(), std::make_pair(1, 1));
}

TEST(GridData2FindRow, ACurrentRowBeyondTheTableStartsAtRowZero) {
    Table2 t;
    FillNames(t);
    FakeGrid2 grid;
    grid.Bind(t);
    // Row 40 lies far past the ten rows; the search falls back to the top instead of reading
    // outside the table.
    grid.currentRow = 40;
    grid.currentColumn = 1;
    EXPECT_EQ(t.FindRow("a", 0), "Alfa");
}

// An empty text would be the beginning of every row, so it is refused rather than matched with the
// next one.
TEST(GridData2FindRow, NeedsAGridAndAText) {
    Table2 t;
    FillNames(t);
    EXPECT_EQ(t.FindRow("a", 0), "");
    FakeGrid2 grid;
    grid.Bind(t);
    EXPECT_EQ(t.FindRow("", 0), "");
    EXPECT_TRUE(grid.moves.empty());
}

TEST(GridData2, ADestroyedDataTellsItsGrid) {
    FakeGrid2 grid;
    auto t = std::make_unique<Table2>();
    grid.Bind(*t);
    // The address is taken before reset() and afterwards only compared, never followed.
    CPGridData2* address = t.get();
    t.reset();
    EXPECT_EQ(grid.destroyed, address);
}

TEST(GridData2, TheSortSuffixNamesOnlyTheSortColumn) {
    Table2 t;
    FillNames(t);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(t.GetSortSuffix(c), "");
    int row = 7;
    // The row goes in by reference, so SetSortColumn() could change it; here it must come back as
    // 7.
    t.SetSortColumn(2, row);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(t.GetSortSuffix(2), " (f)");
    EXPECT_EQ(t.GetSortSuffix(1), "");
}

struct Data2WidthCase {
    const char* name;
    int percent;
    int clientWidth;  // 0: no grid bound
    int minWidth;
    int pixelsPerInch;
    int twips;
};

// The width is the percentage of the client width in pixels, raised to the minimum and turned into
// twips, 1440 to the inch. 10 % of 960 is 96 pixels: 1440 twips at 96 dpi, 96 * 1440 / 120 = 1152
// at 120 dpi. 1 % of 500 is 5 pixels, which the minimum lifts to 96.
TEST(GridData2, ColumnWidthInTwips) {
    // The smallest int stands for no minimum at all. It is written as a subtraction because
    // 2147483648 alone does not fit an int.
    const Data2WidthCase cases[] = {
        {"10 % of 960 pixels at 96 dpi", 10, 960, -2147483647 - 1, 96, 1440},
        {"unbound: 10 % of 1000 pixels", 10, 0, -2147483647 - 1, 96, 1500},
        {"a client narrower than 1 pixel counts as 1000", 10, -5, -2147483647 - 1, 96, 1500},
        {"raised to the minimum width", 1, 500, 96, 96, 1440},
        {"120 dpi", 10, 960, -2147483647 - 1, 120, 1152},
        {"0 dpi gives 0", 10, 960, -2147483647 - 1, 0, 0},
    };
    for (const Data2WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table2 t;
        t.titles = {"A"};
        t.percents = {c.percent};
        t.minWidth = c.minWidth;
        FakeGrid2 grid;
        grid.clientWidth = c.clientWidth;
        if (c.clientWidth != 0) grid.Bind(t);
        SetScreenPixelsPerInchX(c.pixelsPerInch);
        EXPECT_EQ(t.GetColumnWidth(0), c.twips);
        // The grid is declared after the table and so is destroyed first; the table lets go of it
        // here.
        t.SetGrid(nullptr);
    }
    // The resolution is shared by the whole process, so the default is set again for the tests
    // that follow.
    SetScreenPixelsPerInchX(kDefaultScreenPixelsPerInch);
}

TEST(GridData2, RefreshingTheActiveCellControlGoesToTheGrid) {
    Table2 t;
    t.RefreshActiveCellControl();  // unbound: nothing
    FakeGrid2 grid;
    grid.Bind(t);
    t.RefreshActiveCellControl();
    EXPECT_EQ(grid.refreshes, 1);
}

// Text file ---------------------------------------------------------------------

class GridData2TextFile : public ::testing::Test {
protected:
    // The amounts in these tests are written with a decimal comma and a blank between thousands,
    // and are read by these separators.
    NumSeparatorsGuard separators{',', ' '};
    TempFolder temp;
};

// The column type decides, not the look of the text: "1 234,5" becomes 1234,50 under type 10 and
// stays as it is under type 1. An empty amount stays empty and one that cannot be read becomes
// "#". A tab inside a text is written unchanged.
TEST_F(GridData2TextFile, WritesTitlesAndRowsWithAmountsInPlainForm) {
    Table2 t;
    t.titles = {"Text", "Belopp", ""};
    t.types = {1, 10, 1};
    t.cells = {{"a", "1 234,5", "c"}, {"1 234,5", "", "x\ty"}, {"b", "abc", ""}};
    const std::string path = temp.File("tabell.txt");
    ASSERT_TRUE(t.ExportToTextFile(path.c_str()));
    EXPECT_EQ(TempFolder::ReadText(path),
              "Text\tBelopp\t\r\n"
              "a\t1234,50\tc\r\n"
              "1 234,5\t\tx\ty\r\n"
              "b\t#\t\r\n");
}

TEST_F(GridData2TextFile, ATableWithoutRowsWritesItsTitleLine) {
    Table2 t;
    t.titles = {"Konto", "Namn"};
    const std::string path = temp.File("tom.txt");
    ASSERT_TRUE(t.ExportToTextFile(path.c_str()));
    EXPECT_EQ(TempFolder::ReadText(path), "Konto\tNamn\r\n");
}

TEST_F(GridData2TextFile, TextsGoOutByteForByte) {
    Table2 t;
    t.titles = {"Företag"};
    t.cells = {{"Åbo Ö"}};
    const std::string path = temp.File("bytes.txt");
    ASSERT_TRUE(t.ExportToTextFile(path.c_str()));
    // The literal is split after \xC5 because the b of "bo" is a hexadecimal digit and would be
    // taken into the escape.
    EXPECT_EQ(TempFolder::ReadText(path), "F\xF6retag\r\n\xC5" "bo \xD6\r\n");
}

TEST_F(GridData2TextFile, AFileThatCannotBeCreatedGivesFalse) {
    Table2 t;
    t.titles = {"A"};
    // The folder "saknas" does not exist, and the export does not create it.
    EXPECT_FALSE(t.ExportToTextFile(temp.File("saknas/tabell.txt").c_str()));
}

TEST_F(GridData2TextFile, AFailedWriteLeavesTheEarlierFileWhole) {
    Table2 t;
    t.titles = {"A"};
    t.cells = {{"ny"}};
    const std::string path = temp.File("tabell.txt");
    TempFolder::WriteText(path, "gammal\r\n");
    {
        // The hook answers with an error number, or 0 to let the operation go on. Only the rename
        // fails, so the new text has already been written to a private file when the export has to
        // give up.
        FaultHookGuard fail([](filesys::Operation op, const CString&) {
            return op == filesys::Operation::kRename ? EIO : 0;
        });
        EXPECT_FALSE(t.ExportToTextFile(path.c_str()));
    }
    EXPECT_EQ(TempFolder::ReadText(path), "gammal\r\n");
    // No private file is left beside it.
    int entries = 0;
    // The one entry allowed is the earlier file itself; a second would be the private file left
    // behind.
    for (const auto& e : std::filesystem::directory_iterator(temp.Path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(GridData2TextFile, AWriteErrorGivesFalseAndNoFile) {
    Table2 t;
    t.titles = {"A"};
    // Fifty rows of about 50 bytes come to some 2500, well past the limit of 256, so the error
    // comes from the writing and not from the creation of the file.
    for (int r = 0; r < 50; ++r) t.cells.push_back({"en rad som tillsammans blir mer än vad disken tar"});
    const std::string path = temp.File("full.txt");
    {
        exporttest::FileSizeLimit limit(256);
        EXPECT_FALSE(t.ExportToTextFile(path.c_str()));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
