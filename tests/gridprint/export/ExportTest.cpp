/*
 * Drives an exporter object directly, without any table behind it, and checks what reaches the
 * text file, the workbook in memory or the clipboard. The usual path is to set m_kind, call Open,
 * write the cells of a row, close it with EndRow and end with Finish, which puts the result in
 * place. The file tests use a temporary folder, where they check both the target's content and
 * what else lies beside it. The value tests stop before Finish and look at converted texts or at
 * workbook cells. The last tests ask for a file name, with queued answers standing in for the
 * user.
 */
#include "gridprint/export/Export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "FaultHookGuard.h"
#include "TempFolder.h"
#include "gridprint/ExportTestSupport.h"
#include "uiframework/text/Clipboard.h"

using namespace exporttest;

namespace {

// Counts what lies directly in the folder, whatever its name, so a leftover working file next to
// the target shows up as a count above the one expected.
int EntriesIn(const std::filesystem::path& folder) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        (void)e;
        ++n;
    }
    return n;
}

TEST(ExportTextFile, CellsAreJoinedByTabsAndRowsEndInCrLf) {
    TempFolder temp;
    const CString path = temp.File("rad.txt").c_str();
    CPExport e;
    e.m_kind = kExportTextFile;
    ASSERT_TRUE(e.Open(path, 2));
    ASSERT_TRUE(e.WriteCell("a", 0));
    ASSERT_TRUE(e.WriteCell("", 1));
    ASSERT_TRUE(e.WriteCell("c", 2));
    ASSERT_TRUE(e.EndRow());
    ASSERT_TRUE(e.Finish(path));
    // The bytes are a, tab, tab, c, CR, LF. The empty cell adds no byte of its own but keeps its
    // separator, so c stays in the third column, and no tab follows the last cell.
    EXPECT_EQ(TempFolder::ReadAll(path.str()), (std::vector<unsigned char>{0x61, 0x09, 0x09, 0x63, 0x0D, 0x0A}));
    EXPECT_EQ(e.m_rowsEnded, 1);
}

TEST(ExportTextFile, NothingAppearsUntilTheFileIsFinished) {
    TempFolder temp;
    const std::string path = temp.File("tabell.txt");
    TempFolder::WriteText(path, "tidigare");
    {
        // The inner scope makes the exporter's destructor run before the last two checks, so they
        // see what an abandoned export leaves behind.
        CPExport e;
        e.m_kind = kExportTextFile;
        ASSERT_TRUE(e.Open(path.c_str(), 2));
        ASSERT_TRUE(e.WriteCell("ny", 0));
        ASSERT_TRUE(e.EndRow());
        // A whole row has been ended here, yet the target still has its old text: rows must be
        // collected elsewhere until Finish.
        EXPECT_EQ(TempFolder::ReadText(path), "tidigare");
        // Destroyed without Finish: the export stopped half-way.
    }
    EXPECT_EQ(TempFolder::ReadText(path), "tidigare");
    // One entry means the earlier file alone; the unfinished output has been removed with the
    // exporter.
    EXPECT_EQ(EntriesIn(temp.Path()), 1);
}

TEST(ExportTextFile, AFailedFinishKeepsTheEarlierFile) {
    TempFolder temp;
    const std::string path = temp.File("tabell.txt");
    TempFolder::WriteText(path, "tidigare");
    CPExport e;
    e.m_kind = kExportTextFile;
    ASSERT_TRUE(e.Open(path.c_str(), 2));
    ASSERT_TRUE(e.WriteCell("ny", 0));
    ASSERT_TRUE(e.EndRow());
    // The hook fails the rename alone and returns 0 for the other operations, so the rows are
    // written normally and the error comes in Finish, when the new file should take the old one's
    // place.
    FaultHookGuard fail([](filesys::Operation op, const CString&) {
        return op == filesys::Operation::kRename ? EIO : 0;
    });
    EXPECT_FALSE(e.Finish(path.c_str()));
    EXPECT_EQ(TempFolder::ReadText(path), "tidigare");
    // The exporter is still alive here, so Finish itself must have removed the working file; it
    // cannot be left to the destructor.
    EXPECT_EQ(EntriesIn(temp.Path()), 1);
}

// A file-size limit makes the disk refuse a row half-way.
TEST(ExportTextFile, AWriteErrorIsReported) {
    TempFolder temp;
    const std::string path = temp.File("stor.txt");
    CPExport e;
    e.m_kind = kExportTextFile;
    ASSERT_TRUE(e.Open(path.c_str(), 2));

    bool written = true;
    {
        // Each row takes 42 bytes, 40 digits and CR LF, so the second one would end at byte 84 and
        // pass the limit of 64. The loop has room for ten rows and stops at the first EndRow that
        // gives false.
        FileSizeLimit limit(64);
        for (int row = 0; row < 10 && written; ++row) {
            ASSERT_TRUE(e.WriteCell("0123456789012345678901234567890123456789", 0));
            written = e.EndRow();
        }
    }
    EXPECT_FALSE(written);
    // The limit's scope has ended, so this failure comes from the exporter remembering the lost
    // row. Without that memory a file with a row missing could be put in place as if it were
    // complete.
    EXPECT_FALSE(e.Finish(path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ExportTextFile, AFileThatCannotBeCreatedFailsToOpen) {
    TempFolder temp;
    CPExport e;
    e.m_kind = kExportTextFile;
    // The folder "saknas" has not been created. The error has to come from Open, before any cell
    // is written, and not first from Finish.
    EXPECT_FALSE(e.Open(temp.File("saknas/x.txt").c_str(), 2));
}

// Pins the results for an exporter whose kind is left as constructed and for one with an unknown
// kind. The first refuses Open and EndRow but accepts cells, fonts and Finish as if they had
// worked; kind 7 refuses both WriteCell and Finish. Callers therefore cannot take a true from
// WriteCell as proof that something was written.
TEST(ExportKinds, WhatEachKindDoes) {
    CPExport none;
    EXPECT_FALSE(none.Open("", 2));
    EXPECT_TRUE(none.WriteCell("x", 0));
    EXPECT_FALSE(none.EndRow());
    EXPECT_TRUE(none.Finish(""));
    EXPECT_TRUE(none.SetRangeFont("Arial", 8, 1, 1, 1, 1));
    CPExport other;
    other.m_kind = 7;
    EXPECT_FALSE(other.WriteCell("x", 0));
    EXPECT_FALSE(other.Finish(""));
}

// One conversion: the exporter's kind and decimal character, the source text with its type number,
// and the result. The expected text is compared only when written is true, so the refused types
// leave it empty.
struct ValueCase {
    const char* name;
    int kind;
    char decimal;
    const char* text;
    int type;
    bool written;
    const char* expected;
};

TEST(ExportValues, EachTypeIsWrittenInItsForm) {
    SwedishSeparators swedish;
    // The source texts have spaces between thousands and a decimal comma. "1 234,5" as type 10
    // loses its space, is filled out to two decimals and gets the exporter's own decimal
    // character: 1234,50 or 1234.50. Type 8 takes 12,5 to 13, so a half is not rounded to the even
    // 12. An amount that cannot be read becomes "#" and still counts as written, whereas a refused
    // type gives false.
    const ValueCase cases[] = {
        {"two decimals, text file", kExportTextFile, ',', "1 234,5", 10, true, "1234,50"},
        {"two decimals, Excel", kExportExcel, '.', "1 234,5", 10, true, "1234.50"},
        {"text for Excel gets its mark", kExportExcel, '.', "0123", 1, true, "'0123"},
        {"text in a file stays", kExportTextFile, ',', "0123", 1, true, "0123"},
        {"whole amount rounds", kExportTextFile, ',', "12,5", 8, true, "13"},
        {"int", kExportExcel, '.', "-1 234", 2, true, "-1234"},
        {"long like int", kExportExcel, '.', "1 234", 4, true, "1234"},
        {"one decimal", kExportExcel, '.', "3,14", 9, true, "3.1"},
        {"five decimals", kExportExcel, '.', "1,5", 13, true, "1.50000"},
        {"six decimals", kExportExcel, '.', "1,5", 14, true, "1.500000"},
        {"date unchanged", kExportExcel, '.', "2024-12-31", 6, true, "2024-12-31"},
        {"organisation number unchanged", kExportExcel, '.', "556677-8899", 16, true, "556677-8899"},
        {"empty amount stays empty", kExportTextFile, ',', "", 10, true, ""},
        {"no number", kExportTextFile, ',', "abc", 10, true, "#"},
        {"type 0 refused", kExportTextFile, ',', "1", 0, false, ""},
        {"type 5 refused", kExportTextFile, ',', "1", 5, false, ""},
        {"type 19 refused", kExportTextFile, ',', "1", 19, false, ""},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPExport e;
        e.m_kind = c.kind;
        e.m_decimalChar = c.decimal;
        CString out;
        EXPECT_EQ(e.ConvertValue(c.text, c.type, out), c.written);
        if (c.written) {
            EXPECT_EQ(out, c.expected);
        }
    }
}

TEST(ExportValues, AmountsGoIntoTheWorkbookAsTheirTextsWouldBeRead) {
    // An amount reaches the workbook as a number without its text being
    // written and read back: the cell must be what the text would give,
    // to the last bit, and a text that is no amount stays a text.
    SwedishSeparators swedish;
    // The fixed seed gives the same texts on each run, so a failing text named by the trace can be
    // found again.
    std::mt19937 rng(2024);
    auto digits = [&](size_t count) {
        std::string d;
        for (size_t i = 0; i < count; ++i) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    // The fixed texts cover empty and unreadable input, negative values that round towards zero,
    // and decimal halves. 1,15 and 2,675 look like exact halves, but the nearest doubles lie just
    // below them, so rounding the double and rounding the text can differ.
    std::vector<std::string> texts = {"",       "abc",    "-",          "0",       "-0,001", "0,005",
                                      "-0,005", "1 234,5", "12 345 678", "9,999999", "0,1",    "0,3",
                                      "1,15",   "2,675",   "-1 000 000,01"};
    // Amounts of every size: the largest beyond the 2^53 units a double
    // holds exactly, which take the text's way.
    for (int i = 0; i < 3000; ++i) {
        std::string text = rng() % 3 == 0 ? "-" : "";
        text += digits(1 + rng() % 16);
        // Three texts in four get a comma and 0 to 7 decimals. With 0 the text ends in a bare
        // comma, such as "12,", which both ways must also read alike.
        if (rng() % 4 != 0) text += "," + digits(rng() % 8);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (const int type : {2, 3, 4, 8, 9, 10, 11, 12, 13, 14}) {
            SCOPED_TRACE(text + " as type " + std::to_string(type));
            CPExport direct;
            CPExport viaText;
            // Both exporters must be set up alike, or a difference could come from the settings.
            // The path is empty because the workbooks are compared in memory and Finish is not
            // called.
            for (CPExport* e : {&direct, &viaText}) {
                e->m_kind = kExportExcel;
                e->m_decimalChar = '.';
                ASSERT_TRUE(e->Open("", 2));
            }
            ASSERT_TRUE(direct.WriteValue(text.c_str(), type, 0));
            CString out;
            ASSERT_TRUE(viaText.ConvertValue(text.c_str(), type, out));
            ASSERT_TRUE(viaText.WriteCell(out, 0));
            const CWorksheet& written = direct.m_excel.GetWorkbook()->sheets[0];
            const CWorksheet& expected = viaText.m_excel.GetWorkbook()->sheets[0];
            const CWorkbookCell* cell = written.Find(0, 0);
            const CWorkbookCell* expectedCell = expected.Find(0, 0);
            // Whether a cell exists at all is part of the comparison: both ways must leave it out
            // or both must create it. When neither did, there is nothing more to compare.
            ASSERT_EQ(cell == nullptr, expectedCell == nullptr);
            if (!cell) continue;
            ASSERT_EQ(cell->kind, expectedCell->kind);
            if (cell->kind == CWorkbookCell::kText) {
                EXPECT_EQ(written.TextOf(*cell), expected.TextOf(*expectedCell));
            } else {
                // The bytes are compared because == takes 0.0 and -0.0 as equal, a difference that
                // rounding a text like -0,001 could bring in.
                EXPECT_EQ(std::memcmp(&cell->number, &expectedCell->number, sizeof(double)), 0)
                    << cell->number << " " << expectedCell->number;
            }
        }
    }
}

TEST(ExportClipboard, TheClipboardReadsBackTheSameText) {
    EnsureApplication();
    SwedishSeparators swedish;
    CPExport e;
    e.m_kind = kExportClipboard;
    e.m_decimalChar = ',';
    ASSERT_TRUE(e.Open("", 2));
    ASSERT_TRUE(e.WriteValue("Företag", 1, 0));
    ASSERT_TRUE(e.WriteValue("1 234,5", 10, 1));
    ASSERT_TRUE(e.EndRow());
    ASSERT_TRUE(e.WriteValue("Åbo", 1, 0));
    // The empty amount must still give its tab, so the second line reads "Åbo", tab, CR LF and
    // keeps two columns.
    ASSERT_TRUE(e.WriteValue("", 10, 1));
    ASSERT_TRUE(e.EndRow());
    ASSERT_TRUE(e.Finish(""));
    CPClipboard clipboard;
    EXPECT_EQ(clipboard.GetText(), "Företag\t1234,50\r\nÅbo\t\r\n");
}

TEST(ExportAskFile, APathWithAFileNameIsTakenWithoutAsking) {
    QueuedSaveUi ui;
    CPExport e;
    CString path = "/tmp/tabell.xlsx";
    // The third argument is false and the path already has a file name, so no dialog is needed and
    // the path comes back as it was.
    EXPECT_TRUE(e.AskExportFile(nullptr, path, false, "*.xlsx", "f", "t"));
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_EQ(path, "/tmp/tabell.xlsx");
}

TEST(ExportAskFile, TheDialogAsksAgainForTheBarePatternAndKeepsTheOldFile) {
    TempFolder temp;
    const std::string chosen = temp.File("tabell.xlsx");
    TempFolder::WriteText(chosen, "tidigare");
    QueuedSaveUi ui;
    // The first answer is the pattern itself, in capitals. It names no file and must be rejected
    // without regard to case, or the export would go to a file called *.XLSX. The second answer is
    // then taken, which makes two dialogs.
    ui.answers = {"*.XLSX", chosen.c_str()};
    CPExport e;
    CString path = temp.File("").c_str();  // a folder without a file name
    EXPECT_TRUE(e.AskExportFile(nullptr, path, false, "*.xlsx", "xlsx-filer", "Utskrift till fil"));
    EXPECT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(path, chosen.c_str());
    // The earlier file stays until a new one replaces it.
    EXPECT_EQ(TempFolder::ReadText(chosen), "tidigare");
}

TEST(ExportAskFile, CancelGivesFalse) {
    QueuedSaveUi ui;
    CPExport e;
    CString path = "/tmp/tabell.xlsx";
    // With true as third argument the dialog is shown although the path has a file name. No answer
    // is queued, which counts as cancelling, and the caller's path must be left unchanged.
    EXPECT_FALSE(e.AskExportFile(nullptr, path, true, "*.xlsx", "f", "t"));
    EXPECT_EQ(path, "/tmp/tabell.xlsx");
}

}  // namespace
