// The matrix printouts and the text file: column pages (fixed columns
// repeated, at most ten columns, the subsidiaries' sum last), the page
// header, cell frames on paper and on screen, landscape pages, the print
// centre's batches, and the bytes of the text file with a failing write
// keeping the earlier file. Golden dumps on the fixed-metrics device live
// in data/; set SAMTRAK_UPDATE_GOLDEN=1 to write them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <iterator>

#include "NumSeparatorsGuard.h"
#include "TempFolder.h"
#include "areditor/matrix/MatrixTestSupport.h"
#include "areditor/matrixwnd/MatrixPrintable.h"
#include "foundation/env/Clock.h"
#include "gridprint/grid/CellStyle.h"
#include "model/data/Enhet.h"
#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "printroad/PrintTestSupport.h"
#include "shell/app/ReportSettings.h"
#include "printroad/JobTestSupport.h"
#include "printroad/job/PageRecording.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"

namespace {

using namespace matrixtest;

// Builds a matrix from a small company group and report, turns it into print pages or a text file,
// and compares the outcome with literal expectations and stored dumps. Fill supplies the amounts,
// MakeMatrixPrintPages cuts the matrix into page objects, PrintPages draws them on the line
// printer and Dump turns the recorded commands into text. The clock, the report settings and the
// print engine are shared by the whole process, so SetUp fixes them and TearDown lets go of them.
// The print-centre tests go through the installed provider instead, and need the amounts stored in
// the companies first.
std::string MatrixPrintReadFile(const std::string& path) {
    // Binary mode keeps CR LF pairs as they are, which the byte comparisons need. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Finds the data folder beside this source file by cutting __FILE__ at its last slash:
// ".../matrixwnd/MatrixPrintTest.cpp" and "x.txt" give ".../matrixwnd/data/x.txt". The path has to
// be written with forward slashes for the cut to work.
std::string MatrixPrintDataFile(const char* name) {
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/data/" + name;
}

// Keeps the device and the line printer as members, so a test can look into lp after PrintPages
// has returned. The group and the report come from MatrixTest.
class MatrixPrintTest : public MatrixTest {
protected:
    // Logical rows and columns of the fixture (see MatrixTestSupport.h).
    enum { kAnst = 2, kIb = 3, kInk = 4, kSald = 7, kMask = 11 };
    // Each company takes three logical columns from its amount column on: amount, currency,
    // adjustment. The parent therefore has 4, 5 and 6, and the subsidiaries start at 7 and 10; the
    // subsidiaries' sum follows at 13.
    enum { kModer = 4, kDk = 7, kTom = 10 };

    void SetUp() override {
        MatrixTest::SetUp();
        BuildCompanies();
        BuildReport();
        ResetPrintEngine();
        // The page header prints the date, so the dumps match only with a pinned clock; this one
        // gives 2024-03-07.
        SetClockSource([](bool) { return printtest::kClockAtDateLine; });
        // These dates come back in the header: the first pair as "Innevarande år", the second as
        // "Föregående år" when the matrix shows the previous year.
        group.m_RakStart.SetText("2024-01-01");
        group.m_RakSlut.SetText("2024-12-31");
        group.m_FgPeriodStart.SetText("2023-01-01");
        group.m_FgPeriodSlut.SetText("2023-12-31");
        group.m_Enhet.Set(CEnhet::kTusen, "SEK");
        group.m_BolagHanterare.GetModerBolag()->m_strOrgNr = "556000-0001";
        // The copy has to be taken before the two changes below, because TearDown assigns it back
        // to the shared settings.
        m_previousSettings = ReportSettings();
        ReportSettings().tableFont = "Arial";
        ReportSettings().bodySize = 10;
    }
    // Undoes the shared changes before the base class takes down its own part, so that later tests
    // inherit neither the fixed date nor the font.
    void TearDown() override {
        ReportSettings() = m_previousSettings;
        SetClockSource(nullptr);
        ResetPrintEngine();
        MatrixTest::TearDown();
    }

    // Values in both years, as the window would hold them.
    static void Fill(CMatrixData& m) {
        m.PrepareRateTypes(false);
        // Each entry is logical row, logical column and text. kDk + 1 is the Danish company's
        // currency column and kModer + 2 the parent's adjustment, so amounts, currency and
        // adjustments are all represented.
        for (auto [row, col, text] : std::initializer_list<std::tuple<int, int, const char*>>{{kAnst, kModer, "12"}, {kIb, kModer, "1000"}, {kInk, kModer, "500"},
                                      {kIb, kDk + 1, "10000"}, {kSald, kDk, "1000"}, {kMask, kTom, "-40"},
                                      {kIb, kModer + 2, "-100"}})
            ASSERT_TRUE(m.SetCellText(row, col, text));
        // An amount goes to the year the matrix shows, so 900 lands beside the current year's 1000
        // and not over it. Switching back afterwards matters: tests that set no mode of their own
        // expect the current year.
        m.SetMode(true, -1, INT_MAX, false);
        ASSERT_TRUE(m.SetCellText(kIb, kModer, "900"));
        m.SetMode(false, -1, INT_MAX, false);
        // Comes after the last entry, because the sums also help decide which rows are printed.
        m.RecalcSums();
    }

    // Prints the pages as the job does: each page after its header entry,
    // on a page of its own, with the argument the job gives (1).
    void PrintPages(std::vector<std::unique_ptr<CMatrixPrintable>>& pages) {
        lp.Begin(dc);
        bool first = true;
        for (auto& page : pages) {
            // Only between pages: two page objects give one call, so the record does not open with
            // an empty page.
            if (!first) lp.NewPage();
            first = false;
            // The header is built from the page it belongs to and lives for one turn of the loop.
            // The engine's current print data points first at the header and then at the page, and
            // is cleared at the end so that no pointer to a finished object stays behind.
            CHeader header(nullptr, CString(), CString(), false, false, page.get(), 0, nullptr);
            header.SetLinePrint(&lp);
            PrintEngine().currentPrintData = &header;
            ASSERT_EQ(header.Print(0), 1);
            page->SetLinePrint(&lp);
            page->ResetForPrint();
            PrintEngine().currentPrintData = page.get();
            ASSERT_EQ(page->Print(1), 1);
            PrintEngine().currentPrintData = nullptr;
        }
    }

    // The pages' commands in the program's own texts (as the literals
    // here are).
    std::string Dump() {
        std::string dump;
        // The line printer counts pages from 0, the dump's headings from 1.
        for (int page = 0; page < lp.GetPageCount(); ++page)
            dump += "== Page " + std::to_string(page + 1) + "\n" + printtest::DumpPage(lp, page);
        return dump;
    }

    // The golden files are UTF-8.
    void ExpectGolden(const char* name) {
        // Dump gives code page 1252, so the conversion comes before both the writing and the
        // comparing.
        const std::string dump = codepage::Cp1252ToUtf8(Dump());
        const std::string golden = MatrixPrintDataFile(name);
        // Any value of the variable counts, even "0". The test is then reported as skipped and not
        // as passed, so a writing run is not mistaken for a comparison. GTEST_SKIP leaves only
        // this function, which is why the tests call it as their last step.
        if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
            std::ofstream(golden, std::ios::binary) << dump;
            GTEST_SKIP() << "golden dump written";
        }
        EXPECT_EQ(dump, MatrixPrintReadFile(golden));
    }

    // Goes by shown columns, so the result reflects both the choice of columns and their order on
    // the page.
    static std::vector<std::string> Titles(CMatrixData& m) {
        std::vector<std::string> titles;
        for (int c = 0; c < m.GetColumnCount(); ++c) titles.push_back(m.GetColumnTitle(c).str());
        return titles;
    }

    // Declared before lp, which draws on it after Begin. Members are destroyed in reverse order,
    // so the device outlives the line printer.
    FixedMetricsDevice dc;
    CLinePrint lp;
    ReportPrintSettings m_previousSettings;
};

// The limit of ten can be followed in the cases. With adjustments there are 4 fixed and 9 other
// columns: 4 + 6 fill the first page and 4 + 3 go on the second. Without adjustments 4 + 6 fit on
// one page. The previous year has 3 fixed columns, three companies with 2 each and the sum, again
// 10.
TEST_F(MatrixPrintTest, ColumnPagesRepeatTheFixedColumnsAndEndWithTheSubsidiarySum) {
    CMatrixPrintable window(&group);
    Fill(window);
    struct Case {
        bool previousYear;
        bool adjustment;
        std::vector<std::vector<std::string>> pages;
    } cases[] = {
        // Twelve columns with adjustments: two pages.
        {false, true,
         {{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "Justering", "Dotter DK", "KDKK", "Justering", "Dotter Tom"},
          {"Text", "Id", "Valutatyp", "Samtrak", "K", "Justering", "S:a Dotterftg"}}},
        // Without adjustments everything fits with the sum as the tenth.
        {false, false,
         {{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "Dotter DK", "KDKK", "Dotter Tom", "K", "S:a Dotterftg"}}},
        // The previous year has no rate type and no currency columns.
        {true, true,
         {{"Text", "Id", "Samtrak", "Moder AB", "Justering", "Dotter DK", "Justering", "Dotter Tom", "Justering",
           "S:a Dotterftg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.previousYear) + std::to_string(c.adjustment));
        // The window is shared by the cases, so the year is set anew each time, and before the
        // pages are made, since they take it over from the window.
        window.SetMode(c.previousYear, -1, INT_MAX, false);
        auto pages = MakeMatrixPrintPages(window, c.adjustment);
        std::vector<std::vector<std::string>> titles;
        for (auto& page : pages) {
            EXPECT_TRUE(page->IsPrintMode());
            EXPECT_EQ(page->IsPreviousYear(), c.previousYear);
            titles.push_back(Titles(*page));
        }
        EXPECT_EQ(titles, c.pages);
    }
}

TEST_F(MatrixPrintTest, OnlyTheParentCompanyGivesOnePageOfEightColumns) {
    // Runs backwards because a removal moves the later companies down one index; the indexes still
    // to be visited stay valid.
    for (int i = group.m_BolagHanterare.GetSize() - 1; i >= 0; --i)
        if (!group.m_BolagHanterare.GetAt(i)->IsModer())
            (void)group.m_BolagHanterare.Remove(group.m_BolagHanterare.GetAt(i));
    CMatrixPrintable window(&group);
    window.SetMode(false, -1, INT_MAX, false);
    auto pages = MakeMatrixPrintPages(window, true);
    ASSERT_EQ(pages.size(), 1u);
    // Four fixed columns, the parent's amount and adjustment, and the sum. The sum column stays
    // even when there is no subsidiary to add up.
    EXPECT_EQ(Titles(*pages[0]),
              (std::vector<std::string>{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "Justering", "S:a Dotterftg"}));
}

TEST_F(MatrixPrintTest, PrintedRowsAreThoseWithContent) {
    CMatrixPrintable window(&group);
    Fill(window);
    auto pages = MakeMatrixPrintPages(window, true);
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> texts;
    for (int r = 0; r < pages[0]->GetRowCount(); ++r) texts.push_back(pages[0]->GetCellText(r, 0).str());
    // "Tom rubrik" holds no value and no non-zero sum; the body text's
    // references are never printed.
    for (const std::string& text : texts) EXPECT_EQ(text.find("Tom rubrik"), std::string::npos) << text;
    // GetRowLevel wants a logical row, so the shown row goes through MapRow first. Level -2 must
    // not turn up among the printed rows.
    for (int r = 0; r < pages[0]->GetRowCount(); ++r)
        EXPECT_NE(pages[0]->GetRowLevel(pages[0]->MapRow(r)), -2) << r;
    // An empty page would pass both loops above without a single check, so the count must be above
    // zero. The upper bound shows that some rows really were left out.
    EXPECT_GT(pages[0]->GetRowCount(), 0);
    EXPECT_LT(pages[0]->GetRowCount(), window.GetLogicalRowCount());
}

TEST_F(MatrixPrintTest, CellFramesOnPaperAndOnScreen) {
    CMatrixPrintable m(&group);
    Fill(m);
    auto pages = MakeMatrixPrintPages(m, true);
    CMatrixPrintable& page = *pages[0];
    const int last = page.GetRowCount() - 1;
    struct Case {
        int r, c;
        int left, top, right, bottom;
    } printed[] = {
        {0, 0, kBorderSolid, kBorderSolid, kBorderSolid, kBorderDotted},
        {0, 3, kBorderNone, kBorderSolid, kBorderSolid, kBorderDotted},
        {1, 0, kBorderSolid, kBorderNone, kBorderSolid, kBorderDotted},
        {1, 5, kBorderNone, kBorderNone, kBorderSolid, kBorderDotted},
        {last, 0, kBorderSolid, kBorderNone, kBorderSolid, kBorderSolid},
        {last, 9, kBorderNone, kBorderNone, kBorderSolid, kBorderSolid},
    };
    // The rule behind the table: each cell has a solid right line, and only column 0 adds a left
    // one, so neighbours share a single line. Only row 0 has a top line. The bottom is dotted
    // between rows and solid under the last row, which closes the frame.
    for (const Case& c : printed) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.c));
        // The values start at -1 so that a side the call leaves unwritten differs from the
        // expected styles.
        int left = -1, top = -1, right = -1, bottom = -1;
        page.GetPrintCellFrame(c.r, c.c, left, top, right, bottom);
        EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{c.left, c.top, c.right, c.bottom}));
    }
    // On screen (every column shown): only the amount column of every
    // company after the first has a line, on its left.
    m.SetVisibleColumns(false, true, true, true, 0);
    // The line follows the logical column, so the shown index is mapped first. Columns 7 and 10
    // get it; the parent's column 4 does not, being the first company.
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        SCOPED_TRACE(c);
        int left = -1, top = -1, right = -1, bottom = -1;
        m.GetPrintCellFrame(1, c, left, top, right, bottom);
        const int logical = m.MapCol(c);
        EXPECT_EQ(left, logical == kDk || logical == kTom ? kBorderSolid : kBorderNone);
        EXPECT_EQ((std::vector<int>{top, right, bottom}), (std::vector<int>(3, kBorderNone)));
    }
    // The style the grid and the printer read carries the frame.
    CPCellStyle style;
    // Here the same rule is read through the style: the last row's first cell must have both its
    // bottom and its left line solid.
    page.AdjustCellStyle(style, last, 0);
    EXPECT_EQ(style.borderBottom.value_or(-1), kBorderSolid);
    EXPECT_EQ(style.borderLeft.value_or(-1), kBorderSolid);
}

TEST_F(MatrixPrintTest, TwoPageMatrixMatchesTheGoldenDump) {
    CMatrixPrintable window(&group);
    Fill(window);
    auto pages = MakeMatrixPrintPages(window, true);
    ASSERT_EQ(pages.size(), 2u);
    PrintPages(pages);
    ASSERT_GE(lp.GetPageCount(), 2);
    const std::string dump = Dump();
    // The quotes belong to the dump, so each entry has to match a whole printed text. "Enhet: kkr"
    // comes from the unit kTusen with "SEK" in SetUp. These checks also run when the golden file
    // is being written anew, when the comparison itself is skipped.
    for (const char* expected : {"'Uppgifter till årsredovisning (ÅR)'", "'Sida: 1'", "'Utskrivet: 2024-03-07'",
                                 "'Moder AB'", "'556000-0001'", "'Innevarande år: 2024-01-01 - 2024-12-31'",
                                 "'Enhet: kkr'", "'S:a Dotterftg'"})
        EXPECT_NE(dump.find(expected), std::string::npos) << expected;
    ExpectGolden("matrix_print_two_pages.txt");
}

TEST_F(MatrixPrintTest, PreviousYearPrintoutMatchesTheGoldenDump) {
    CMatrixPrintable window(&group);
    Fill(window);
    // Fill leaves the matrix in the current year, so the switch has to come after it and before
    // the pages are made.
    window.SetMode(true, -1, INT_MAX, false);
    auto pages = MakeMatrixPrintPages(window, true);
    ASSERT_EQ(pages.size(), 1u);
    PrintPages(pages);
    const std::string dump = Dump();
    EXPECT_NE(dump.find("'Föregående år: 2023-01-01 - 2023-12-31'"), std::string::npos);
    // Neither the rate type nor a currency column may show for the previous year, although the
    // Danish company has a currency value in the current one.
    EXPECT_EQ(dump.find("'Valutatyp'"), std::string::npos);
    EXPECT_EQ(dump.find("'KDKK'"), std::string::npos);
    ExpectGolden("matrix_print_previous_year.txt");
}

TEST_F(MatrixPrintTest, WithoutAParentCompanyThePagesHaveNoHeader) {
    CMatrixPrintable window(&group);
    Fill(window);
    auto pages = MakeMatrixPrintPages(window, true);
    ASSERT_FALSE(pages.empty());
    // The parent goes after the matrix was built: the pages ask at print
    // time.
    group.m_BolagHanterare.GetModerBolag()->m_nRoll = CBolag::kDotter;
    // The company is still in the group, only with another role, so the columns chosen earlier
    // remain while the lookup for a parent finds none.
    ASSERT_EQ(group.m_BolagHanterare.GetModerBolag(), nullptr);
    PrintPages(pages);
    const std::string dump = Dump();
    // The pages print all the same; what goes is the header text that depends on the parent.
    EXPECT_EQ(dump.find("Uppgifter till årsredovisning"), std::string::npos);
    EXPECT_EQ(dump.find("Enhet:"), std::string::npos);
    ExpectGolden("matrix_print_no_parent.txt");
}

// Records the orientation switches and whether the rows were asked for
// in print mode.
class MatrixOrientationSpy : public CMatrixPrintable {
public:
    MatrixOrientationSpy() : CMatrixPrintable(GetSamtrakData()) {}
    // Notes the request and then passes it on, so the page still behaves as it would without the
    // spy.
    void SetOrientation(int orientation) override {
        switches.push_back(orientation);
        CMatrixPrintable::SetOrientation(orientation);
    }
    // The flag is never cleared here: one question in print mode is enough to set it for the rest
    // of the spy's life.
    int GetRowCount() override {
        if (IsPrintMode()) askedInPrintMode = true;
        return CMatrixPrintable::GetRowCount();
    }
    std::vector<int> switches;
    bool askedInPrintMode = false;
};

TEST_F(MatrixPrintTest, APagePrintsLandscapeInPrintModeAndPutsBothBack) {
    lp.Begin(dc);
    struct Case {
        int param;
        std::vector<int> switches;
        bool printMode;
    } cases[] = {{1, {CMatrixPrintable::kLandscape, CMatrixPrintable::kDefaultOrientation}, true}, {0, {}, false}};
    // Argument 1 must switch to landscape and then to the default orientation, in that order, and
    // read the rows in print mode. Argument 0 must leave both alone. Each case has its own spy,
    // which starts with an empty list and a cleared flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        MatrixOrientationSpy spy;
        spy.SetMode(false, -1, INT_MAX, false);
        spy.SetLinePrint(&lp);
        PrintEngine().currentPrintData = &spy;
        (void)spy.Print(c.param);
        PrintEngine().currentPrintData = nullptr;
        EXPECT_EQ(spy.switches, c.switches);
        EXPECT_EQ(spy.askedInPrintMode, c.printMode);
        EXPECT_FALSE(spy.IsPrintMode()) << "print mode put back";
    }
}

// Text file ---------------------------------------------------------------------------

class MatrixExportTest : public MatrixPrintTest {};

TEST_F(MatrixExportTest, TheExportOfTheFixtureMatchesTheGoldenBytes) {
    // The expected amounts are written with a decimal comma, so that sign is fixed here, while the
    // thousands separator is passed on as it stands.
    const NumSeparatorsGuard separators(',', CNum::GetThousandsSeparator());
    CMatrixPrintable m(&group);
    Fill(m);
    m.SetVisibleColumns(false, true, true, true, 0);
    const std::string path = folder.File("Uppgifter.txt");
    ASSERT_TRUE(m.ExportToTextFile(CString(path.c_str())));
    // Unlike the page dumps, the bytes are neither converted before they are stored nor before
    // they are compared, so encoding and line ends are part of the test.
    const std::string bytes = MatrixPrintReadFile(path);
    const std::string golden = MatrixPrintDataFile("matrix_export.txt");
    if (std::getenv("SAMTRAK_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << bytes;
        GTEST_SKIP() << "golden bytes written";
    }
    EXPECT_EQ(bytes, MatrixPrintReadFile(golden));
    // Amounts always with two decimals and without a thousands separator;
    // a heading gets an empty line before it.
    EXPECT_NE(bytes.find("\t1000,00\t"), std::string::npos);
    EXPECT_EQ(bytes.find("1 000"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n\r\n"), std::string::npos);
}

// Builds a report of its own with two subheadings on the same level, so that only the "Not 5" text
// tells them apart.
TEST_F(MatrixExportTest, ANoteHeadingIndentedByOneBlankGetsAnEmptyLineBefore) {
    auto doc = std::make_unique<CReportDoc>(CString("Data"));
    auto rub = MatrixRub("Noter", 1, "S0001");
    auto note = MatrixRub("Not 5 Maskiner", 2, "S0002");
    MatrixAlt(*note).AddTabell(MatrixTable({{{"Maskiner", "#K.MASK#"}}}));
    auto other = MatrixRub("Inventarier", 2, "S0003");
    MatrixAlt(*other).AddTabell(MatrixTable({{{"Inventarier", "#K.INV#"}}}));
    rub->AddSubRub(std::move(note));
    rub->AddSubRub(std::move(other));
    doc->InsertRub(0, std::move(rub));
    doc->MarkAll();
    // The report passes to the controller here; doc is empty afterwards. It must be in place
    // before the matrix is built from it.
    ASSERT_TRUE(Ctrl().AdoptData(std::move(doc)));
    CMatrixPrintable m(&group);
    m.SetMode(false, -1, INT_MAX, false);
    m.SetVisibleColumns(false, true, false, true, 0);
    const std::string path = folder.File("not.txt");
    ASSERT_TRUE(m.ExportToTextFile(CString(path.c_str())));
    const std::string bytes = codepage::Cp1252ToUtf8(MatrixPrintReadFile(path));
    // The first CR LF ends the row before and the second is the empty line; the blank after them
    // is the heading's indent.
    EXPECT_NE(bytes.find("\r\n\r\n Not 5 Maskiner"), std::string::npos) << bytes;
    // A heading indented that is not a note follows without an empty line.
    EXPECT_EQ(bytes.find("\r\n\r\n Inventarier"), std::string::npos) << bytes;
    // Without this check the one above would also pass if the heading were missing from the file
    // altogether.
    EXPECT_NE(bytes.find("\r\n Inventarier"), std::string::npos) << bytes;
}

TEST_F(MatrixExportTest, AFailingWriteKeepsTheEarlierFile) {
    const std::filesystem::path out = folder.Path() / "ut";
    // A folder of its own lets the test count its files: one is the earlier file, and anything
    // more is a leftover.
    std::filesystem::create_directory(out);
    const std::string path = (out / "Uppgifter.txt").string();
    std::ofstream(path, std::ios::binary) << "tidigare";
    CMatrixPrintable m(&group);
    Fill(m);
    for (const filesys::Operation failing : {filesys::Operation::kOpenForWrite, filesys::Operation::kWrite,
                                             filesys::Operation::kFlush, filesys::Operation::kRename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // The hook answers for every file operation: a non-zero error number for the chosen one, 0
        // to let the others through. Each turn thus fails at a later stage of the same export.
        filesys::SetFaultHook([failing](filesys::Operation op, const CString&) { return op == failing ? 28 : 0; });
        EXPECT_FALSE(m.ExportToTextFile(CString(path.c_str())));
        // Taken away before the checks, so that nothing after the export meets the fault.
        filesys::SetFaultHook(nullptr);
        EXPECT_EQ(MatrixPrintReadFile(path), "tidigare");
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(out)) ++files;
        EXPECT_EQ(files, 1u) << "no stray file";
    }
    // The same matrix and path now succeed and replace the file, which shows that the failures
    // above came from the hook.
    EXPECT_TRUE(m.ExportToTextFile(CString(path.c_str())));
    EXPECT_NE(MatrixPrintReadFile(path), "tidigare");
}

// The print centre's batches ------------------------------------------------------------

TEST_F(MatrixPrintTest, ThePrintCentreBatchesShowTheirColumnsAndRows) {
    // Puts the provider into the shared set of printouts; it stays there until the uninstall at
    // the end of the test.
    InstallMatrixPrintouts();
    const auto provider = PrintoutProviders().reportDetails;
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->HasData());
    // Four fixed columns, three companies with three columns each and the sum: 4 + 9 + 1 = 14.
    // Index 6 is the parent's adjustment and 13 the last column.
    ASSERT_EQ(provider->GetColumnCount(), 14);
    EXPECT_EQ(provider->GetColumnTitle(6), "Justering");
    EXPECT_EQ(provider->GetColumnTitle(13), "S:a Dotterftg");
    // Stored values, as the print centre sees them.
    {
        // This matrix is gone before a batch is made, so the batches depend on what
        // StoreCompanyValues has put into the companies.
        CMatrixData m(&group);
        Fill(m);
        m.StoreCompanyValues();
    }
    struct Case {
        bool allRows;
        bool previousYear;
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allRows) + std::to_string(c.previousYear));
        // The indexes are the provider's own column numbers, and the batch must show exactly these
        // in the same order.
        std::unique_ptr<CPrintData> batch = provider->MakeBatch({0, 1, 2, 3, 4, 5}, c.allRows, c.previousYear);
        auto* matrix = dynamic_cast<CMatrixPrintable*>(batch.get());
        ASSERT_NE(matrix, nullptr);
        EXPECT_TRUE(matrix->IsPrintMode());
        EXPECT_EQ(matrix->IsPreviousYear(), c.previousYear);
        EXPECT_EQ(matrix->GetShownColumns(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // Asking for all rows turns the choice by content off, so shown and logical counts are
        // equal; otherwise some rows must be missing.
        if (c.allRows) EXPECT_EQ(matrix->GetRowCount(), matrix->GetLogicalRowCount());
        else EXPECT_LT(matrix->GetRowCount(), matrix->GetLogicalRowCount());
        EXPECT_GT(matrix->GetRowCount(), 0);
    }
    UninstallMatrixPrintouts();
    EXPECT_EQ(PrintoutProviders().reportDetails, nullptr);
}

TEST_F(MatrixPrintTest, EachPrintCentreRunTakesTheCompaniesAsTheyAreThen) {
    InstallMatrixPrintouts();
    const auto provider = PrintoutProviders().reportDetails;
    ASSERT_NE(provider, nullptr);
    ASSERT_EQ(provider->GetColumnCount(), 14);
    EXPECT_EQ(provider->GetColumnTitle(13), "S:a Dotterftg");
    // A subsidiary added between two runs of the same group and report.
    AddCompany("Dotter Ny", CBolag::kDotter, group.m_BolagHanterare.GetModerBolag()->m_nID, "SEK");
    // The new company adds its three columns ahead of the sum: 14 + 3 = 17, with the company at 13
    // and the sum moved from 13 to 16. The provider object is the same as before, so it may not
    // hold on to its first column list.
    ASSERT_EQ(provider->GetColumnCount(), 17);
    EXPECT_EQ(provider->GetColumnTitle(13), "Dotter Ny");
    EXPECT_EQ(provider->GetColumnTitle(16), "S:a Dotterftg");
    UninstallMatrixPrintouts();
}

TEST_F(MatrixPrintTest, ThePrintCentrePutsTheMatrixBatchesIntoTheJob) {
    printtest::CScriptedPrinterSystem printers;
    InstallMatrixPrintouts();
    {
        CMatrixData m(&group);
        Fill(m);
        m.StoreCompanyValues();
    }
    // Batches are cut differently from the pages made straight from a window: nine columns first,
    // then the rest after "Text", "Id" and "Valutatyp", without "Samtrak". With adjustments 14
    // columns become 9 and 3 + 5; without them 11 become 9 and 3 + 2. The previous year keeps its
    // rate type and currency columns here.
    struct Case {
        bool adjustments;
        bool previousYear;
        std::vector<std::vector<std::string>> batches;
    } cases[] = {
        {true, false,
         {{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "KSEK", "Justering", "Dotter DK", "KDKK"},
          {"Text", "Id", "Valutatyp", "Justering", "Dotter Tom", "K", "Justering", "S:a Dotterftg"}}},
        {false, false,
         {{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "KSEK", "Dotter DK", "KDKK", "Dotter Tom"},
          {"Text", "Id", "Valutatyp", "K", "S:a Dotterftg"}}},
        {false, true,
         {{"Text", "Id", "Valutatyp", "Samtrak", "Moder AB", "KSEK", "Dotter DK", "KDKK", "Dotter Tom"},
          {"Text", "Id", "Valutatyp", "K", "S:a Dotterftg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.adjustments) + std::to_string(c.previousYear));
        PrintSelection selection;
        selection.detailsWithAdjustments = c.adjustments;
        selection.detailsPreviousYear = c.previousYear;
        selection.detailsAllRows = false;
        CPrintHandler job;
        job.m_previewMode = 1;
        // The returned number counts batches only, while the job also holds their header entries,
        // so it is not the same as GetPrintDataCount.
        ASSERT_EQ(AddMatrixPrintouts(selection, job), static_cast<int>(c.batches.size()));
        std::vector<std::vector<std::string>> titles;
        for (int i = 0; i < job.GetPrintDataCount(); ++i) {
            // Each batch follows its page-header entry.
            if (dynamic_cast<CHeader*>(job.GetPrintData(i))) continue;
            auto* batch = dynamic_cast<CMatrixPrintable*>(job.GetPrintData(i));
            ASSERT_NE(batch, nullptr);
            EXPECT_EQ(job.GetParameter(i), 1) << "landscape";
            EXPECT_EQ(batch->IsPreviousYear(), c.previousYear);
            titles.push_back(Titles(*batch));
        }
        EXPECT_EQ(titles, c.batches);
        // Laid out: every batch prints its page with the matrix's header.
        ASSERT_TRUE(job.CreatePages(1, 10000));
        ASSERT_GE(job.m_pageStore.GetPageCount(), static_cast<int>(c.batches.size()));
        const std::string first = job.m_pageStore.GetPageRecord(0)->metafile->Dump();
        EXPECT_NE(first.find(c.previousYear ? "Föregående år: 2023-01-01 - 2023-12-31"
                                            : "Innevarande år: 2024-01-01 - 2024-12-31"),
                  std::string::npos)
            << first;
        // Only the closing quote is included, so the text must end this way but may have anything
        // in front of it, such as an indent.
        EXPECT_NE(first.find("Ingaende'"), std::string::npos) << first;
        EXPECT_EQ(job.m_pageStore.GetPageRecord(0)->orientation, CMatrixPrintable::kLandscape);
    }
    UninstallMatrixPrintouts();
}

}  // namespace
