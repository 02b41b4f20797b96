// The annual report as a PDF file through the print road and through the
// print centre's job builder: the front page, the contents' page numbers,
// the computed amounts, the page count, and only the documents ticked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "annualreport/print/ArFixtureReport.h"
#include "annualreport/print/ArPrintTestSupport.h"
#include "platform/CodePage.h"
#include "setup/print/BrRrPreview.h"
#include "shell/preview/PrintDocument.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintSelection.h"

namespace {

using namespace arprinttest;

std::string Utf8(const char* cp1252) { return codepage::Cp1252ToUtf8(cp1252); }

class ArPrintPdfTest : public ArPrintTest {};

TEST_F(ArPrintPdfTest, ThePdfShowsTheFrontPageTheContentsPagesAndTheComputedAmounts) {
    LoadReport(FixtureReport());
    CRepVisitorPrint visitor(Ctrl().GetContext());
    ArDumpJob& job = Layout(visitor);
    TempFolder temp;
    CString target = temp.Cp1252() + "arsredovisning.pdf";
    ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));
    const std::string path = temp.Native("arsredovisning.pdf");
    EXPECT_EQ(job.m_pageStore.GetPageCount(), printtest::PdfPageCount(path));
    // Kept beside the test program for a look at the pages.
    std::error_code ignored;
    std::filesystem::copy_file(path, std::string(SAMTRAK_TEST_BINARY_DIR) + "/ar-print-fixture.pdf",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    const std::string words = printtest::PdfWords(path);
    for (const char* expected :
         {"Årsredovisning och koncernredovisning för\n", "Koncernen AB\n", "556000-0001\n", "Räkenskapsåret\n", "2023-01-01 - 2023-12-31\n",
          "Innehållsförteckning: Sida\n", "Förvaltningsberättelse 1\n", "Koncernens resultaträkning 2\n",
          "Koncernens balansräkning 3-4\n", "Noter 5\n", "Summa 120 000\n", "Not 1 Nettoomsättning\n",
          "Sverige 1 000 900\n", "Summa 1 000 900\n"})
        EXPECT_NE(std::string::npos, words.find(Utf8(expected))) << expected << "\n" << words;
}

// The front page's lines, in three sizes, bold and not, are centred on one
// centre, the sheet's, though the page was laid out on a printer whose
// fonts measure otherwise than the PDF file's. A report with the group's
// statements is the annual report and the consolidated accounts; one
// without them (the group's statements left out of the print) is the
// annual report alone.
TEST_F(ArPrintPdfTest, TheFrontPagesLinesShareOneCentre) {
    struct Case {
        const char* name;
        bool groupStatements;
        const char* first;
    };
    const Case cases[] = {
        {"the group's report", true, "Årsredovisning och koncernredovisning för\n"},
        {"the group's statements left out", false, "Årsredovisning för\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportDoc& doc = LoadReport(FixtureReport());
        std::vector<CRepPrintSelEntry> selection;
        for (int i = 0; i < doc.GetRubCount(); ++i)
            if (doc.GetRub(i)->GetName().Find("samtraken") >= 0) selection.push_back({doc.GetRub(i), c.groupStatements});
        ASSERT_EQ(selection.size(), 2u);
        CRepVisitorPrint visitor(Ctrl().GetContext());
        visitor.SetSelection(selection);
        ArDumpJob& job = Layout(visitor);
        TempFolder temp;
        CString target = temp.Cp1252() + "framsida.pdf";
        ASSERT_TRUE(job.SaveAsPdf(false, false, &target, nullptr, true));
        const std::vector<printtest::PdfTextLine> lines = printtest::PdfTextLines(temp.Native("framsida.pdf"), 1);
        std::string texts;
        for (const printtest::PdfTextLine& line : lines) texts += line.text + "\n";
        ASSERT_EQ(texts, Utf8(c.first) + Utf8("Koncernen AB\n556000-0001\nRäkenskapsåret\n2023-01-01 - 2023-12-31\n"));
        constexpr double kSheetCentre = 595.2756 / 2;  // A4, points
        for (const printtest::PdfTextLine& line : lines) {
            SCOPED_TRACE(line.text);
            // A tenth of a millimetre: the PDF's glyph widths are whole
            // thousandths of the font size.
            EXPECT_NEAR(line.centre(), lines[0].centre(), 0.28);
            EXPECT_NEAR(line.centre(), kSheetCentre, 0.5);
        }
    }
}

TEST_F(ArPrintPdfTest, ThePrintCentrePrintsExactlyTheTickedDocuments) {
    LoadReport(FixtureReport());
    PrintSelection selection;
    InitPrintSelection(selection);
    for (auto&& ticked : selection.printouts) ticked = false;
    selection.printouts[kPrintAnnualReport] = true;
    ASSERT_TRUE(PrintoutProviders().annualReport);
    selection.annualReport = PrintoutProviders().annualReport->Collect();
    CAnnualReportChoice& choice = *selection.annualReport;
    std::string names;
    for (int i = 0; i < choice.GetCount(); ++i) names += choice.GetName(i).str() + ";";
    EXPECT_EQ("Försättsblad;Innehållsförteckning;Förvaltningsberättelse;Resultaträkning - samtraken;"
              "Balansräkning - samtraken;Noter;Underskrifter;",
              names);
    for (int i = 0; i < choice.GetCount(); ++i) choice.SetChosen(i, i == 2 || i == 5);

    TempFolder temp;
    printUi.savePath = temp.Cp1252() + "valda.pdf";
    EXPECT_TRUE(BuildPrintJob(selection, kJobOutputPdf));
    const std::string words = printtest::PdfWords(temp.Native("valda.pdf"));
    for (const char* present : {"Förvaltningsberättelse\n", "Förslag till disposition av vinstmedel\n",
                                "Noter\n", "Not 1 Nettoomsättning\n", "Not 2 Anställda\n"})
        EXPECT_NE(std::string::npos, words.find(Utf8(present))) << present << "\n" << words;
    for (const char* absent : {"Årsredovisning för", "Innehållsförteckning", "Koncernens resultaträkning",
                               "Koncernens balansräkning", "Underskrifter"})
        EXPECT_EQ(std::string::npos, words.find(Utf8(absent))) << absent << "\n" << words;
}

TEST_F(ArPrintPdfTest, WithoutADataDocumentThereIsNoPrintout) {
    ASSERT_TRUE(PrintoutProviders().annualReport);
    std::unique_ptr<CAnnualReportChoice> choice = PrintoutProviders().annualReport->Collect();
    EXPECT_EQ(0, choice->GetCount());
    EXPECT_EQ(nullptr, PrintoutProviders().annualReport->MakePrintout(*choice));
}

}  // namespace

namespace {

using namespace arprinttest;

// The template editor's printout asks the report for its notes and its
// amount heading.
TEST_F(ArPrintTest, TheTemplatePrintoutShowsTheReportsNoteNumbersAndTheAmountHeading) {
    LoadReport(FixtureReport());
    std::unique_ptr<CPrintDocument> job = BuildBalanceIncomeStatementJob(true, false);
    ASSERT_TRUE(job);
    const std::string page = job->m_pageStore.GetPageRecord(0)->metafile->Dump();
    // "Nettoomsättning" then its note's number in the note column.
    const size_t row = page.find("'Nettoomsättning'");
    ASSERT_NE(std::string::npos, row) << page;
    const size_t note = page.find("'1'", row);
    const size_t amount = page.find("'1 433 280'", row);
    EXPECT_TRUE(note != std::string::npos && note < amount) << page.substr(row, 400);
    for (const char* heading : {"'Resultaträkning - samtraken'", "'Belopp i kr'", "'Not'", "'2023-01-01-'",
                                "'2022-01-01-'", "'2023-12-31'", "'2022-12-31'"})
        EXPECT_NE(std::string::npos, page.find(heading)) << heading << "\n" << page.substr(0, 3000);
}

}  // namespace
