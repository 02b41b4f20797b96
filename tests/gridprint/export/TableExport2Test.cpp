// The table export of the worksheet grid data: files, cancellation, the
// column limit, sheet names, batches, fitted columns and the offer to open.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TableExportInstalled.h"
#include "TempFolder.h"
#include "foundation/env/ScriptedMessageOutput.h"
#include "gridprint/ExportTestSupport.h"
#include "gridprint/GridTestSupport.h"
#include "gridprint/export/TableExport.h"
#include "uiframework/text/Clipboard.h"

using namespace exporttest;
using namespace gridtest;

namespace {

// Appends columns and rows to a table expected to be empty. Column 0 is text, "Rad 1" and onwards;
// the others are amounts that tell their own place: row 0, column 2 gives 1 * 1000 + 2, so
// "1002,5". The unique values let a test see which cell it has found.
void Fill(Table2& t, int columns, int rows) {
    for (int c = 0; c < columns; ++c) {
        t.titles.push_back(CString("K") + std::to_string(c + 1).c_str());
        t.types.push_back(c == 0 ? 1 : 10);
        t.percents.push_back(10);
    }
    for (int r = 0; r < rows; ++r) {
        std::vector<CString> line;
        for (int c = 0; c < columns; ++c)
            line.push_back(c == 0 ? CString("Rad ") + std::to_string(r + 1).c_str()
                                  : CString(std::to_string((r + 1) * 1000 + c).c_str()) + ",5");
        t.cells.push_back(line);
    }
}

// Settings for an export that runs without a dialog or a question. Tests that examine either one
// switch it on again afterwards.
ExportSettings ExcelSettings(const std::string& path) {
    ExportSettings s;
    s.kind = kExportExcel;
    s.path = path.c_str();
    s.askForFile = false;
    s.offerToOpen = false;
    return s;
}

// The members are built anew for each test, so a test that queues no answer gets a cancelled
// dialog, and the recorded lists start empty.
class TableExport2 : public ::testing::Test {
protected:
    SwedishSeparators swedish;
    QueuedSaveUi ui;
    CScriptedMessageOutput messages;
    TempFolder temp;
};

TEST_F(TableExport2, MoreThan256ColumnsForExcelWarnAndWriteNothing) {
    Table2 t;
    Fill(t, 257, 2);
    ExportSettings s = ExcelSettings(temp.File("bred.xlsx"));
    // Asking is switched on so that the empty dialog list below proves something: the warning has
    // to come first and end the export.
    s.askForFile = true;
    EXPECT_EQ(t.Export(nullptr, s), kExportFailed);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text, "Vid export till Excel får man ha max 256 kolumner.");
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_FALSE(std::filesystem::exists(temp.File("bred.xlsx")));
}

TEST_F(TableExport2, TwoHundredFiftySixColumnsGoToExcel) {
    Table2 t;
    Fill(t, 256, 2);
    // 256 is the largest count allowed, so this test and the one with 257 columns fix the limit
    // from both sides.
    ExportSettings s = ExcelSettings(temp.File("bred.xlsx"));
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    EXPECT_TRUE(messages.boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(temp.File("bred.xlsx")));
}

TEST_F(TableExport2, ATextFileOf300ColumnsGoesThrough) {
    Table2 t;
    Fill(t, 300, 1);
    ExportSettings s;
    s.kind = kExportTextFile;
    s.path = temp.File("bred.txt").c_str();
    s.askForFile = false;
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    const std::string text = TempFolder::ReadText(temp.File("bred.txt"));
    // 300 columns have 299 tabs between them, and there are two lines, the titles and one row. The
    // Excel column limit does not apply to this kind.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 2 * 299);
    // The text file keeps the locale's decimal comma.
    EXPECT_NE(text.find("\t1002,50\t"), std::string::npos);
}

TEST_F(TableExport2, CancelInTheFileDialogGivesTwo) {
    Table2 t;
    Fill(t, 2, 2);
    // The path is empty and no answer is queued, so the dialog is shown once and then cancelled.
    // The caller gets its own result for this and can tell it from a failure.
    ExportSettings s = ExcelSettings("");
    s.askForFile = true;
    EXPECT_EQ(t.Export(nullptr, s), kExportCancelled);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // The recorded text holds the dialog's title, the pattern and the filter list, joined by bars.
    // The filter has pairs of description and pattern, with the chosen type before all files.
    EXPECT_EQ(ui.dialogs[0], "Utskrift till fil|*.xlsx|xlsx-filer (*.xlsx)|*.xlsx|Alla filer (*.*)|*.*|||");
}

TEST_F(TableExport2, TheTextFileDialogOffersTextFiles) {
    Table2 t;
    Fill(t, 2, 2);
    ExportSettings s;
    s.kind = kExportTextFile;
    ui.answers = {temp.File("vald.txt").c_str()};
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(ui.dialogs[0], "Utskrift till fil|*.txt|txt-filer (*.txt)|*.txt|Alla filer (*.*)|*.*|||");
    // The chosen path is written back into the caller's settings, so the caller can see where the
    // file went.
    EXPECT_EQ(s.path, temp.File("vald.txt").c_str());
    EXPECT_TRUE(std::filesystem::exists(temp.File("vald.txt")));
}

TEST_F(TableExport2, TheClipboardTakesTheTableWithoutADialog) {
    EnsureApplication();
    Table2 t;
    t.titles = {"Konto", "Saldo"};
    t.types = {1, 10};
    t.cells = {{"1910", "1 234,5"}};
    ExportSettings s;
    s.kind = kExportClipboard;
    // The clipboard kind needs no file, so the export goes through with neither a path nor a
    // queued answer.
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    EXPECT_TRUE(ui.dialogs.empty());
    CPClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "Konto\tSaldo\r\n1910\t1234,50\r\n");
}

TEST_F(TableExport2, SheetNamesLoseForbiddenCharactersAndAreCut) {
    // The slash, colon, brackets and asterisk are dropped without a replacement, while the space
    // stays: "Q1/Q2: [Data]*" becomes "Q1Q2 Data".
    EXPECT_EQ(CleanSheetName("Q1/Q2: [Data]*"), "Q1Q2 Data");
    EXPECT_EQ(CleanSheetName("a\\b?c"), "abc");
    // Forty characters are cut to the first 31, the longest name an Excel sheet may have.
    EXPECT_EQ(CleanSheetName("1234567890123456789012345678901234567890"), "1234567890123456789012345678901");
    EXPECT_EQ(CleanSheetName(nullptr), "");
}

TEST_F(TableExport2, TwoTablesBecomeTwoNamedSheetsOfOneWorkbook) {
    Table2 first;
    Fill(first, 3, 2);
    Table2 second;
    Fill(second, 2, 4);
    const std::string path = temp.File("koncern.xlsx");
    ExportSettings s = ExcelSettings(path);
    CPExport exporter;
    // The same exporter must be passed for both tables, since it holds the workbook between the
    // calls. The arguments 2 and 0 mark the first of two tables, so this call adds a sheet and
    // leaves the file for the last one.
    EXPECT_EQ(first.ExportTable(nullptr, s, exporter, 2, 0, "Q1/Q2: [Data]*"), kExportDone);
    // Nothing is written before the last table.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(second.ExportTable(nullptr, s, exporter, 2, 1, "Dotterbolag AB"), kExportDone);
    EXPECT_TRUE(std::filesystem::exists(path));
    const CWorkbook* book = exporter.m_excel.GetWorkbook();
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->sheets.size(), 2u);
    EXPECT_EQ(book->sheets[0].name, "Q1Q2 Data");
    EXPECT_EQ(book->sheets[1].name, "Dotterbolag AB");
    // The row counts are those of the data plus one title row: 2 + 1 and 4 + 1. They also show
    // that the second table's rows did not end up on the first sheet.
    EXPECT_EQ(book->sheets[0].RowCount(), 3);
    EXPECT_EQ(book->sheets[1].RowCount(), 5);
}

TEST_F(TableExport2, ASheetNameTheWorkbookRefusesKeepsItsDefault) {
    Table2 first;
    Fill(first, 2, 1);
    Table2 second;
    Fill(second, 2, 1);
    ExportSettings s = ExcelSettings(temp.File("dubbel.xlsx"));
    CPExport exporter;
    EXPECT_EQ(first.ExportTable(nullptr, s, exporter, 2, 0, "Bolag"), kExportDone);
    // "BOLAG" differs from "Bolag" in case alone, and sheet names are compared without regard to
    // case. The refusal does not fail the export; the second sheet keeps the name it was created
    // with.
    EXPECT_EQ(second.ExportTable(nullptr, s, exporter, 2, 1, "BOLAG"), kExportDone);
    EXPECT_EQ(exporter.m_excel.GetWorkbook()->sheets[1].name, "Blad2");
}

TEST_F(TableExport2, TheSheetGetsTitlesValuesFormatsAndPageSettings) {
    Table2 t;
    t.titles = {"Rad", "Belopp"};
    t.types = {1, 10};
    t.cells = {{"Kassa", "1 234,5"}, {"Summa", "2 000"}};
    t.boldRows = {1};
    ExportSettings s = ExcelSettings(temp.File("tabell.xlsx"));
    s.leftHeader = "Koncernen";
    s.centreHeader = "Samtraktablå";
    s.rightHeader = "2024";
    CPExport exporter;
    EXPECT_EQ(t.ExportTable(nullptr, s, exporter, 1, 0, nullptr), kExportDone);
    const CWorksheet& sheet = exporter.m_excel.GetWorkbook()->sheets[0];
    EXPECT_EQ(sheet.name, "Blad1");
    EXPECT_EQ(sheet.ShownText(0, 0), "Rad");
    EXPECT_EQ(sheet.Find(0, 0)->flags & CWorkbookCell::kBold, CWorkbookCell::kBold);
    EXPECT_EQ(sheet.Find(0, 1)->flags & CWorkbookCell::kWrap, CWorkbookCell::kWrap);
    // The amount must be stored as a number, or Excel could not calculate with it. The cell holds
    // 1234.5, and the thousands comma and second decimal in the shown text come from its number
    // format.
    EXPECT_EQ(sheet.Find(1, 1)->kind, CWorkbookCell::kNumber);
    EXPECT_DOUBLE_EQ(sheet.Find(1, 1)->number, 1234.5);
    EXPECT_EQ(sheet.ShownText(1, 1), "1,234.50");
    EXPECT_EQ(sheet.Find(1, 0)->flags & CWorkbookCell::kBold, 0);
    EXPECT_EQ(sheet.Find(2, 0)->flags & CWorkbookCell::kBold, CWorkbookCell::kBold);
    // The title over an amount column is aligned to the right like the amounts under it, although
    // it is text itself.
    EXPECT_EQ(sheet.AlignmentAt(0, 1), 2);
    EXPECT_EQ(sheet.AlignmentAt(2, 0), 0);
    // The format "@" marks the column as text, so that Excel does not turn entries that look like
    // numbers or dates into values.
    EXPECT_EQ(sheet.NumberFormatAt(1, 0), "@");
    EXPECT_TRUE(sheet.landscape);
    EXPECT_TRUE(sheet.repeatFirstRow);
    // A header begins with codes for font and size, followed by the text. The left one is in 8
    // points, the centre one bold in 12.
    EXPECT_EQ(sheet.headerLeft, "&\"Arial\"&8Koncernen");
    EXPECT_EQ(sheet.headerCentre, "&\"Arial,Bold\"&12Samtraktablå");
    EXPECT_EQ(sheet.headerRight, "&\"Arial\"&82024");
    ASSERT_NE(sheet.FontAt(0, 1), nullptr);
    // The title row is set one point larger than the data rows.
    EXPECT_EQ(sheet.FontAt(0, 1)->size, 9);
    EXPECT_EQ(sheet.FontAt(2, 1)->size, 8);
}

// One list of columns to fit and the data columns that should be affected by it. The list is text
// with tabs between the entries, or the word all.
struct FitCase {
    const char* name;
    const char* list;
    std::vector<int> fitted;  // 0-based data columns
};

TEST_F(TableExport2, AutoFitColumnsAreZeroBasedDataColumns) {
    const FitCase cases[] = {
        {"entry 1 fits data column 1 only", "1", {1}},
        {"entry 11 fits column 11, not column 1", "11", {11}},
        {"all in small letters fits every column", "all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"tab-separated entries", "0\t3", {0, 3}},
        {"empty fits nothing", "", {}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table2 t;
        Fill(t, 12, 3);
        ExportSettings s = ExcelSettings(temp.File("fit.xlsx"));
        // An entry has to be compared as a whole: a search for "1" inside the text "11" would
        // wrongly fit column 1 too.
        s.autoFitColumns = c.list;
        CPExport exporter;
        ASSERT_EQ(t.ExportTable(nullptr, s, exporter, 1, 0, nullptr), kExportDone);
        const CWorksheet& sheet = exporter.m_excel.GetWorkbook()->sheets[0];
        for (int col = 0; col < 12; ++col) {
            const bool fitted = std::find(c.fitted.begin(), c.fitted.end(), col) != c.fitted.end();
            // A fitted column is one character wider than its longest text;
            // the others keep the width from their percentage.
            const double expected = fitted ? sheet.ShownText(3, col).GetLength() + 1 : 100 / 6.0;
            // Ten percent of 1000 pixels is 100 pixels, at 6 pixels a character about 16.67. A
            // fitted column 0 holds "Rad 3", 5 characters, and gets 6; column 1 shows "3,001.50",
            // 8 characters, and gets 9. The rows in a column have equally long texts here, so row
            // 3 can stand for the longest.
            EXPECT_DOUBLE_EQ(sheet.columnWidths.at(col), expected) << "column " << col;
        }
    }
}

TEST_F(TableExport2, TheFinishedWorkbookOffersToOpenItOrItsFolder) {
    struct Case {
        const char* name;
        int button;
        std::vector<std::string> opened;
    };
    const std::string path = temp.File("klar.xlsx");
    // The buttons are numbered from 1 in the order they are shown. The first opens the workbook,
    // the second the folder it lies in, and the third runs no command.
    const Case cases[] = {
        {"Öppna", 1, {"xdg-open " + path}},
        {"Öppna mapp", 2, {"xdg-open " + temp.File("")}},
        {"Stäng", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case keeps the commands apart. The questions are cleared for the
        // same reason, since the ui object lives through the whole loop.
        RecordingOpener opener;
        ui.button = c.button;
        ui.questions.clear();
        Table2 t;
        Fill(t, 2, 1);
        ExportSettings s = ExcelSettings(path);
        s.offerToOpen = true;
        EXPECT_EQ(t.Export(nullptr, s), kExportDone);
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0], "Utskriften till Excel-fil är klar. [&Öppna;Öppna &mapp;&Stäng]");
        EXPECT_EQ(opener.Opened(), c.opened);
    }
}

TEST_F(TableExport2, ATextExportIsNotOfferedForOpening) {
    Table2 t;
    Fill(t, 2, 1);
    ExportSettings s;
    s.kind = kExportTextFile;
    s.path = temp.File("t.txt").c_str();
    s.askForFile = false;
    EXPECT_EQ(t.Export(nullptr, s), kExportDone);
    // The question belongs to the Excel kind; a finished text file ends without one.
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(TableExport2, AWriteFailingPartwayKeepsTheEarlierFileAndLeavesNoPartialFile) {
    Table2 t;
    Fill(t, 3, 20);
    const std::string path = temp.File("tabell.xlsx");
    TempFolder::WriteText(path, "tidigare");
    ExportSettings s = ExcelSettings(path);
    {
        // The workbook for 20 rows does not fit in 1024 bytes, so the write breaks off after the
        // export has begun. The limit's scope ends before the folder is examined.
        FileSizeLimit limit(1024);
        EXPECT_EQ(t.Export(nullptr, s), kExportFailed);
    }
    EXPECT_EQ(TempFolder::ReadText(path), "tidigare");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(temp.Path())) {
        (void)e;
        ++entries;
    }
    // The one entry is the earlier file. A partial workbook under a temporary name would make it
    // two.
    EXPECT_EQ(entries, 1);
}

TEST_F(TableExport2, ACellOfAnUnknownTypeFailsTheExport) {
    Table2 t;
    Fill(t, 2, 2);
    // Column 0 and the titles can still be written, so the refusal comes in the middle of the
    // first data row. One such cell is enough to stop the export, and no file is left with a gap
    // in it.
    t.types[1] = 5;
    ExportSettings s = ExcelSettings(temp.File("fel.xlsx"));
    EXPECT_EQ(t.Export(nullptr, s), kExportFailed);
    EXPECT_FALSE(std::filesystem::exists(temp.File("fel.xlsx")));
}

TEST_F(TableExport2, AThrowingTableFailsTheExport) {
    struct Throwing : Table2 {
        // The exception starts in the table's own code and must be caught inside Export. The
        // caller sees an ordinary failure result and needs no handler of its own.
        CString GetCellText(int, int) override { throw std::runtime_error("broken"); }
    } t;
    Fill(t, 2, 2);
    ExportSettings s = ExcelSettings(temp.File("fel.xlsx"));
    EXPECT_EQ(t.Export(nullptr, s), kExportFailed);
}

}  // namespace
