// The table export of the data grid sources: the same procedure as the
// worksheet data's, answered through the grid data source's operations.
#include <gtest/gtest.h>

#include <filesystem>

#include "TableExportInstalled.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/ExportTestSupport.h"
#include "gridprint/GridTestSupport.h"
#include "gridprint/export/TableExport.h"

using namespace exporttest;
using namespace gridtest;

namespace {

// Each test gets a fresh set of these members, so queued answers, recorded dialogs, message boxes
// and files do not carry over from one test to the next.
class TableExport1 : public ::testing::Test {
protected:
    SwedishSeparators swedish;
    QueuedSaveUi ui;
    CScriptedMessageOutput messages;
    TempFolder temp;
};

TEST_F(TableExport1, ATextFileHoldsTheTitleLineAndTheRows) {
    Table1 t;
    t.titles = {"A", "B", "C"};
    t.cells = {{"a", "", "c"}};
    ExportSettings s;
    s.kind = kExportTextFile;
    s.path = temp.File("t.txt").c_str();
    s.askForFile = false;
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    // The titles form the first line, in the same form as a row. The empty middle cell shows as
    // two tabs in a row.
    EXPECT_EQ(TempFolder::ReadText(temp.File("t.txt")), "A\tB\tC\r\na\t\tc\r\n");
}

TEST_F(TableExport1, ATableWithoutRowsWritesItsTitles) {
    Table1 t;
    t.titles = {"Konto", "Namn"};
    ExportSettings s;
    s.kind = kExportExcel;
    s.path = temp.File("tom.xlsx").c_str();
    s.askForFile = false;
    s.offerToOpen = false;
    CPExport exporter;
    // The caller's own exporter is passed in so that the workbook can be examined afterwards. The
    // 1 and 0 say that this is the first table of one, so the file is finished within this call.
    EXPECT_EQ(t.ExportTable(nullptr, s, exporter, 1, 0, nullptr), kExportDone);
    const CWorksheet& sheet = exporter.m_excel.GetWorkbook()->sheets[0];
    // The title row counts as a sheet row, so a table without data has one row and not zero.
    EXPECT_EQ(sheet.RowCount(), 1);
    EXPECT_EQ(sheet.ShownText(0, 1), "Namn");
    EXPECT_TRUE(std::filesystem::exists(temp.File("tom.xlsx")));
}

TEST_F(TableExport1, WidthsBoldRowsAndTheLastRowsAlignment) {
    // Answers for column 1 alone. Returning false leaves the other columns to the alignment that
    // follows from their type: the text column is expected as 0 and the amount column as 2.
    struct Aligned : Table1 {
        bool GetCellHorzAlign(int r, int c, int& alignment) override {
            if (c != 1) return false;
            alignment = kAlignCentre;
            return true;
        }
    } t;
    t.titles = {"Text", "Mitt", "Belopp"};
    t.types = {1, 1, 10};
    t.percents = {15, 10, 30};
    t.cells = {{"Kassa", "m", "1 234,5"}, {"Summa", "m", "1 234,5"}};
    t.boldRows = {1};
    // Bold rows and cells are given in data rows, while the sheet has its titles in row 0. Data
    // row 1 is therefore sheet row 2, and the cell {0, 2} is found at (1, 2) below.
    t.boldCells = {{0, 2}};
    ExportSettings s;
    s.kind = kExportExcel;
    s.path = temp.File("t.xlsx").c_str();
    s.askForFile = false;
    s.offerToOpen = false;
    CPExport exporter;
    ASSERT_EQ(t.ExportTable(nullptr, s, exporter, 1, 0, "Tablå"), kExportDone);
    const CWorksheet& sheet = exporter.m_excel.GetWorkbook()->sheets[0];
    EXPECT_EQ(sheet.name, "Tablå");
    // Unbound: 15 % of 1000 pixels, 150 pixels, 25 characters.
    EXPECT_DOUBLE_EQ(sheet.columnWidths.at(0), 25.0);
    EXPECT_EQ(sheet.Find(1, 2)->flags & CWorkbookCell::kBold, CWorkbookCell::kBold);
    EXPECT_EQ(sheet.Find(1, 0)->flags & CWorkbookCell::kBold, 0);
    EXPECT_EQ(sheet.Find(2, 0)->flags & CWorkbookCell::kBold, CWorkbookCell::kBold);
    EXPECT_EQ(sheet.AlignmentAt(0, 1), 1);
    EXPECT_EQ(sheet.AlignmentAt(2, 0), 0);
    // The last row is checked because its formatting must reach as far as the data does; a range
    // that ended one row early would miss it.
    EXPECT_EQ(sheet.AlignmentAt(2, 2), 2);
    EXPECT_EQ(sheet.NumberFormatAt(2, 2), "#,##0.00");
}

TEST_F(TableExport1, TooManyColumnsForExcel) {
    Table1 t;
    // 257 columns is one more than Excel export accepts.
    for (int c = 0; c < 257; ++c) t.titles.push_back("K");
    ExportSettings s;
    s.kind = kExportExcel;
    s.path = temp.File("bred.xlsx").c_str();
    EXPECT_EQ(t.Export(nullptr, s), kExportFailed);
    ASSERT_EQ(messages.boxes.size(), 1u);
    // No dialog has been shown, so the column count is checked before a file name is asked for.
    // The user is not made to choose a file that cannot be written.
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(temp.File("bred.xlsx")));
}

}  // namespace
