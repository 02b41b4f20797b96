/*
 * Tests how CPExcel builds a workbook in memory and saves it, together with the helpers for cell
 * addresses and header texts. The writer keeps a current sheet and a current row: SetCell writes
 * at that row, NextRow moves down and SelectSheet goes back to the top. The ExcelWriter tests
 * start from an opened workbook, drive the writer and read the result from the sheet, or from the
 * disk after SaveAs. The writer counts sheets, rows and columns from 1, whereas the sheet lookups
 * here count from 0.
 */
#include "gridprint/export/Excel.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "FaultHookGuard.h"
#include "PlantedLink.h"
#include "TempFolder.h"
#include "foundation/TraceCapture.h"
#include "foundation/env/ScreenMetrics.h"

namespace {

struct AddressCase {
    int column;
    int row;
    const char* address;
};

TEST(ExcelAddress, ColumnLettersAndRow) {
    // The cases sit where the letters roll over: 26 is the last single letter, 27 the first pair,
    // 52 and 53 the step from AZ to BA. 702 is 26 + 26 * 26, the last address with two letters.
    const AddressCase cases[] = {{1, 1, "A1"},     {26, 1, "Z1"},   {27, 1, "AA1"},  {28, 3, "AB3"},
                                 {52, 1, "AZ1"},   {53, 1, "BA1"},  {256, 7, "IV7"}, {702, 1, "ZZ1"}};
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CXLPrint::GetCellAddress(c.column, c.row), c.address);
    }
}

TEST(ExcelConnection, StartsOnceWithOneSheet) {
    CPExcel xl;
    EXPECT_FALSE(xl.SetCell(1, "x"));  // nothing started yet
    EXPECT_FALSE(xl.SetBold(1, 1, 1, 1));
    EXPECT_FALSE(xl.SetSheetColumnWidth(1, 1440));
    EXPECT_FALSE(xl.AutoFitColumn(1));
    EXPECT_EQ(xl.StartExcel(), kExcelStarted);
    EXPECT_EQ(xl.StartExcel(), kExcelAlreadyStarted);
    ASSERT_NE(xl.GetWorkbook(), nullptr);
    ASSERT_EQ(xl.GetWorkbook()->sheets.size(), 1u);
    EXPECT_EQ(xl.GetWorkbook()->sheets[0].name, "Blad1");
    // A connection opens one workbook in its life.
    EXPECT_FALSE(xl.OpenWorkbook(2));
}

// Each test gets its own writer. A failed ASSERT in SetUp keeps the test body from running, so
// Sheet() is not reached without a workbook.
class ExcelWriter : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(xl.OpenWorkbook(2)); }
    const CWorksheet& Sheet(int index = 0) { return xl.GetWorkbook()->sheets[static_cast<size_t>(index)]; }
    CPExcel xl;
};

TEST_F(ExcelWriter, TheFirstSheetTakesTheOrientation) {
    // The 2 given to OpenWorkbook in SetUp is the orientation, not a number of sheets; 1 turns the
    // page upright.
    EXPECT_TRUE(Sheet().landscape);
    xl.SetPageOrientation(1);
    EXPECT_FALSE(Sheet().landscape);
}

struct CellCase {
    const char* name;
    const char* text;
    CWorkbookCell::Kind kind;
    const char* shown;
};

TEST_F(ExcelWriter, ACellBecomesTextNumberOrDate) {
    // The two dates differ only in the year: 2024 is a leap year and has a 29 February, 2023 does
    // not, so that text stays a text. The number loses its last zero because the column has no
    // number format yet.
    const CellCase cases[] = {
        {"a marked text loses its mark", "'0123", CWorkbookCell::kText, "0123"},
        {"a point number", "1234.50", CWorkbookCell::kNumber, "1234.5"},
        {"a negative whole number", "-3", CWorkbookCell::kNumber, "-3"},
        {"a date", "2024-02-29", CWorkbookCell::kDate, "2024-02-29"},
        {"no such date", "2023-02-29", CWorkbookCell::kText, "2023-02-29"},
        {"a comma number is a text", "1,5", CWorkbookCell::kText, "1,5"},
        {"an invalid amount is a text", "#", CWorkbookCell::kText, "#"},
        {"the mark alone leaves the cell empty", "'", CWorkbookCell::kEmpty, ""},
    };
    int column = 1;
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(xl.SetCell(column, c.text));
        // An empty cell may be absent from the sheet or present with kind kEmpty; both count as
        // empty. Each case has a column of its own, so nothing is left over from the one before.
        const CWorkbookCell* cell = Sheet().Find(0, column - 1);
        EXPECT_EQ(cell ? cell->kind : CWorkbookCell::kEmpty, c.kind);
        EXPECT_EQ(Sheet().ShownText(0, column - 1), c.shown);
        ++column;
    }
}

TEST_F(ExcelWriter, SheetsAreAddedAndNamedUnlessTheNameIsRefused) {
    xl.EnsureSheetCount(3);
    ASSERT_EQ(xl.GetWorkbook()->sheets.size(), 3u);
    EXPECT_EQ(Sheet(1).name, "Blad2");
    EXPECT_EQ(Sheet(2).name, "Blad3");
    xl.SelectSheet(1, "Moderbolaget");
    EXPECT_EQ(Sheet(0).name, "Moderbolaget");

    // In order: no name, an apostrophe first, one last, the first sheet's name in other case, a
    // bracket, and 32 characters where Excel allows 31. The fourth is refused only because sheet 1
    // was named just above.
    const char* refused[] = {"", "'Citat", "Citat'", "moderbolaget", "a[b", "1234567890123456789012345678901x"};
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        xl.SelectSheet(2, name);
        EXPECT_EQ(Sheet(1).name, "Blad2");
    }
    // A null name selects the sheet without renaming it. The sheet chosen as 3 is reported as 2,
    // since GetCurrentSheet counts from 0.
    xl.SelectSheet(3, nullptr);
    EXPECT_EQ(xl.GetCurrentSheet(), 2);
    EXPECT_EQ(Sheet(2).name, "Blad3");
}

TEST_F(ExcelWriter, SelectingASheetStartsAtRowOne) {
    xl.EnsureSheetCount(2);
    // Two steps down put the writer on row 3. Were the row kept across the change of sheet, the
    // text would land there and the lookup of 0,0 would find nothing.
    xl.NextRow();
    xl.NextRow();
    xl.SelectSheet(2, "Dotterbolag");
    EXPECT_EQ(xl.GetCurrentRow(), 1);
    ASSERT_TRUE(xl.SetCell(1, "'x"));
    EXPECT_NE(Sheet(1).Find(0, 0), nullptr);
}

TEST_F(ExcelWriter, SelectSheetTracesTheNaming) {
    TraceCapture trace;
    xl.SelectSheet(1, "Tabell");
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_EQ(trace.lines[0], "CPExcel::SelectSheet SetName 'Tabell' ...");
    EXPECT_EQ(trace.lines[1], "CPExcel::SelectSheet SetName 'Tabell' OK.");
}

TEST_F(ExcelWriter, ColumnWidthFromTwips) {
    // 1440 twips are one inch. At 120 pixels per inch that gives 20.0, six pixels to a unit of
    // width.
    ASSERT_TRUE(xl.SetSheetColumnWidth(1, 1440));
    EXPECT_DOUBLE_EQ(Sheet().columnWidths.at(0), 16.0);
    SetScreenPixelsPerInchX(120);
    ASSERT_TRUE(xl.SetSheetColumnWidth(2, 1440));
    // The density is shared by the whole process, so it is put back before the widths are
    // compared.
    SetScreenPixelsPerInchX(kDefaultScreenPixelsPerInch);
    EXPECT_DOUBLE_EQ(Sheet().columnWidths.at(1), 20.0);
}

TEST_F(ExcelWriter, NumberFormatsByType) {
    EXPECT_EQ(CPExcel::GetNumberFormat(1), "@");
    EXPECT_EQ(CPExcel::GetNumberFormat(8), "#,##0");
    EXPECT_EQ(CPExcel::GetNumberFormat(10), "#,##0.00");
    EXPECT_EQ(CPExcel::GetNumberFormat(2), "");
    // Column 2, rows 2 to 10, type 10. Row index 4 below is row 5, inside that range, and index 0
    // is the title row above it.
    ASSERT_TRUE(xl.SetNumberFormat(2, 2, 10, 10));
    ASSERT_TRUE(xl.SetNumberFormat(3, 2, 10, 2));
    EXPECT_EQ(Sheet().NumberFormatAt(4, 1), "#,##0.00");
    EXPECT_EQ(Sheet().NumberFormatAt(0, 1), "");  // the title row keeps none
    EXPECT_EQ(Sheet().NumberFormatAt(4, 2), "");
}

TEST_F(ExcelWriter, AlignmentValues) {
    ASSERT_TRUE(xl.SetAlignment(1, 1, 3, 2));
    // An alignment of 7 ends up as 3, whereas the -1 of the next column is kept as it is.
    ASSERT_TRUE(xl.SetAlignment(2, 1, 3, 7));
    ASSERT_TRUE(xl.SetAlignment(3, 1, 3, -1));
    EXPECT_EQ(Sheet().AlignmentAt(1, 0), 2);
    EXPECT_EQ(Sheet().AlignmentAt(1, 1), 3);  // general
    EXPECT_EQ(Sheet().AlignmentAt(1, 2), -1);
}

TEST_F(ExcelWriter, AutoFitTakesTheLongestShownText) {
    ASSERT_TRUE(xl.SetCell(1, "'Konto"));
    ASSERT_TRUE(xl.SetCell(2, "'Belopp"));
    xl.NextRow();
    ASSERT_TRUE(xl.SetCell(1, "'1910"));
    ASSERT_TRUE(xl.SetCell(2, "1234567.5"));
    // The format has to be set before the fit, which measures the text as shown: 12 characters
    // plus one give 13, where the bare 1234567.5 has only 9. "Konto" gives 5 + 1 in the same way.
    ASSERT_TRUE(xl.SetNumberFormat(2, 2, 2, 10));
    ASSERT_TRUE(xl.AutoFitColumn(1));
    ASSERT_TRUE(xl.AutoFitColumn(2));
    ASSERT_TRUE(xl.AutoFitColumn(3));
    EXPECT_DOUBLE_EQ(Sheet().columnWidths.at(0), 6.0);   // "Konto"
    EXPECT_DOUBLE_EQ(Sheet().columnWidths.at(1), 13.0);  // "1,234,567.50"
    EXPECT_EQ(Sheet().columnWidths.count(2), 0u);        // nothing to fit
}

struct HeaderCase {
    const char* name;
    int left, centre, right;
    int keptLeft, keptCentre, keptRight;
};

TEST_F(ExcelWriter, TheHeaderFitsItsLimitWithItsCodes) {
    // The centre is first cut to 50, then the sides are kept only if everything fits in 255 with
    // the three two-character codes. 100 + 50 + 99 + 6 is exactly 255; one character more makes
    // 256 and both sides go.
    const HeaderCase cases[] = {
        {"120/100/100: centre cut, sides emptied", 120, 100, 100, 0, 50, 0},
        {"100/100/100: 250 and 6 codes exceed 255", 100, 100, 100, 0, 50, 0},
        {"100/100/99: 255 with the codes", 100, 100, 99, 100, 50, 99},
        {"short", 10, 10, 10, 10, 10, 10},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        xl.SetPageHeader(CString('l', c.left), CString('c', c.centre), CString('r', c.right));
        EXPECT_EQ(Sheet().headerLeft.GetLength(), c.keptLeft);
        EXPECT_EQ(Sheet().headerCentre.GetLength(), c.keptCentre);
        EXPECT_EQ(Sheet().headerRight.GetLength(), c.keptRight);
    }
}

TEST_F(ExcelWriter, TheTopMarginMakesRoomForTheHeaderLines) {
    // The left part alone varies: 13 points for each of its lines, so two lines give 26. An empty
    // left part also gets 26.
    xl.SetPageHeader("&\"Arial\"&8Rad 1\nRad 2", "c", "r");
    EXPECT_DOUBLE_EQ(Sheet().topMarginPoints, Sheet().headerMarginPoints + 26);
    xl.SetPageHeader("&\"Arial\"&8En rad", "c", "r");
    EXPECT_DOUBLE_EQ(Sheet().topMarginPoints, Sheet().headerMarginPoints + 13);
    xl.SetPageHeader("", "c", "r");
    EXPECT_DOUBLE_EQ(Sheet().topMarginPoints, Sheet().headerMarginPoints + 26);
}

TEST(ExcelHeaderText, AmpersandsAreDoubled) {
    EXPECT_EQ(EscapeHeaderText("Ström & Söner AB"), "Ström && Söner AB");
    // An ampersand begins a code in an Excel header; undoubled, this text would print the page
    // number.
    EXPECT_EQ(EscapeHeaderText("&P"), "&&P");
}

TEST_F(ExcelWriter, ASaveThatFailsLeavesTheEarlierFileAndNoPartialFile) {
    TempFolder temp;
    const std::string path = temp.File("tabell.xlsx");
    TempFolder::WriteText(path, "tidigare");
    ASSERT_TRUE(xl.SetCell(1, "'x"));
    TraceCapture trace;
    {
        // Only the rename fails, as on a full disk, so the workbook has been written under another
        // name by then. The hook is gone again before the file is read back.
        FaultHookGuard fail([](filesys::Operation op, const CString&) {
            return op == filesys::Operation::kRename ? ENOSPC : 0;
        });
        EXPECT_FALSE(xl.SaveAs(path.c_str()));
    }
    EXPECT_EQ(TempFolder::ReadText(path), "tidigare");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Path())) {
        (void)e;
        ++entries;
    }
    // One entry means that just the earlier file is left and the half-finished one has been
    // removed.
    EXPECT_EQ(entries, 1);
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_EQ(trace.lines.back(), "Error in m_oWorkbook.SaveAs");
    // The sheets are released: nothing more is written.
    EXPECT_FALSE(xl.SetCell(1, "'y"));
}

TEST_F(ExcelWriter, SavingWritesAZipWorkbook) {
    TempFolder temp;
    const std::string path = temp.File("tabell.xlsx");
    ASSERT_TRUE(xl.SetCell(1, "'Företag"));
    ASSERT_TRUE(xl.SaveAs(path.c_str()));
    const std::string bytes = TempFolder::ReadText(path);
    ASSERT_GT(bytes.size(), 4u);
    // An xlsx file is a zip archive, and those begin with the letters PK.
    EXPECT_EQ(bytes.substr(0, 2), "PK");
}

TEST_F(ExcelWriter, TheWorkbookIsNeverWrittenThroughALinkAtItsPrivateName) {
    TempFolder temp;
    TempFolder::WriteText(temp.File("kostbar.txt"), "orörd");
    ASSERT_TRUE(xl.SetCell(1, "'x"));
    int planted = 0;
    {
        FaultHookGuard plant(PlantLinkOnOpen("/.tabell.xlsx-", temp.File("kostbar.txt"), planted));
        (void)xl.SaveAs(temp.File("tabell.xlsx").c_str());
    }
    // Shows that the link really was put in place; without it the test would pass even if the
    // private name had changed and no longer matched.
    EXPECT_EQ(planted, 1);
    EXPECT_EQ(TempFolder::ReadText(temp.File("kostbar.txt")), "orörd");
}

TEST_F(ExcelWriter, ANotWritableFolderFails) {
    // No folder can be created under /proc, not even by root, so the failure does not depend on
    // who runs the test.
    EXPECT_FALSE(xl.SaveAs("/proc/samtrak/tabell.xlsx"));
}

}  // namespace
