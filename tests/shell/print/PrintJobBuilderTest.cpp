// The print centre's job builder over fake providers: the order of the
// printouts, the group table's column batches, the details matrix's
// batches, the closing check's order, the page range, the outputs and the
// question when nothing was added.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "shell/ShellTestPrinters.h"
#include "shell/print/PrintCentreTestSupport.h"
#include "shell/print/PrintJobBuilder.h"

namespace {

using printcentretest::DescribeJob;
using Lines = std::vector<std::string>;

// Runs the job builder on the small group with the fakes installed. Tests change the selection,
// build, and compare the text of the job; those on output go through BuildPrintJob instead.
class PrintJobBuilderTest : public printcentretest::SmallGroupTest {
protected:
    void SetUp() override {
        SmallGroupTest::SetUp();
        // The fakes are members and so are installed before SetUp runs. The selection therefore
        // gets its group columns from the fake table, six of them by default.
        InitPrintSelection(selection);
    }
    // Each call fills a new job from the same selection, so a test can change one setting and
    // build again. It stops before any output, and no question is asked when the job is empty.
    Lines Build() {
        CPrintHandler job;
        (void)BuildPrintouts(selection, job);
        // Described here because the job ends with this function.
        return DescribeJob(job);
    }
    void Tick(int printout) { selection.printouts[static_cast<size_t>(printout)] = true; }

    printcentretest::FakeProviders fakes;
    PrintSelection selection;
};

// Portrait comes before landscape, and the company tables go first when both lie the same way.
// Only the case true/false turns the order round. The group table's "#1" follows its own landscape
// flag, while a company table shows the flag as land=.
TEST_F(PrintJobBuilderTest, TheLandscapeFlagsOrderTheCompanyAndGroupTables) {
    Tick(kPrintCompanyTables);
    Tick(kPrintGroupTable);
    selection.companyIds = {1};
    selection.companyKind = kPrintKindRR;
    selection.groupKind = kPrintKindRR;
    // Above the six columns of the table, so it goes in one piece and each case has just two
    // lines.
    selection.columnsPerPage = 8;
    const struct {
        bool companyLandscape;
        bool groupLandscape;
        Lines expected;
    } cases[] = {
        {false, false, {"ftab 1 RR all=0 land=0 first=1", "ktab RR [0,1,2,3,4,5] all-ticked all=0 first=1"}},
        {true, false, {"ktab RR [0,1,2,3,4,5] all-ticked all=0 first=1", "ftab 1 RR all=0 land=1 first=1"}},
        {true, true, {"ftab 1 RR all=0 land=1 first=1", "ktab RR [0,1,2,3,4,5] all-ticked all=0 first=1 #1"}},
        {false, true, {"ftab 1 RR all=0 land=0 first=1", "ktab RR [0,1,2,3,4,5] all-ticked all=0 first=1 #1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.companyLandscape) + std::to_string(c.groupLandscape));
        selection.companyLandscape = c.companyLandscape;
        selection.groupLandscape = c.groupLandscape;
        EXPECT_EQ(Build(), c.expected);
    }
}

// DescribeJob would mark a printable without its own header with "!", so the plain lines below
// check the headers too. The worksheets are ticked as well but have no ids, and so give no line.
TEST_F(PrintJobBuilderTest, EveryPrintoutComesInTheFixedOrderAfterItsOwnPageHeader) {
    for (int i = 0; i < kPrintoutCount; ++i) Tick(i);
    selection.infoCompanyIds = {1};
    selection.companyIds = {2};
    selection.companyKind = kPrintKindBR;
    selection.groupKind = kPrintKindBR;
    selection.columnsPerPage = 10;
    selection.linkCompanyIds = {2};
    selection.specCompanyIds = {1};
    selection.annualReport = fakes.annualReport->Collect();
    fakes.details->titles = {"Rad", "Text", "Not", "Moder AB"};
    selection.traceCompany = 1;
    selection.traceColumn = "Förv. elim.";
    selection.traceRow = "<Alla>";
    selection.traceCompanyText = "Moder AB";
    // The account listing needs an account of the company.
    ASSERT_TRUE(group.m_BolagHanterare.FindBolag(1)->m_KontoHanterare.AddKonto(CKonto(1910)));
    EXPECT_EQ(Build(), (Lines{"info", "ledger", "trace 1 Förv. elim./<Alla>/Moder AB all=0", "ar", "currency",
                              "link 2", "spec 1", "check", "ftab 2 BR all=0 land=1 first=1",
                              "ktab BR [0,1,2,3,4,5] all-ticked all=0 first=1 #1", "structure", "matrix [0,1,2,3] all=0 fg=0 #1"}));
    EXPECT_EQ(fakes.annualReport->editorsClosed, 1);
}

// The companies keep the order of the list, with both kinds of one before the next, and the
// unknown id 99 drops out. The flag first is set once for the series and not once per company. The
// note follows the second table of company 2; company 1 has none.
TEST_F(PrintJobBuilderTest, CompanyTablesAreRRThenBRWithTheNotesAfterThemAndOneFirstOfSeries) {
    Tick(kPrintCompanyTables);
    selection.companyIds = {2, 99, 1};
    group.m_BolagHanterare.FindBolag(2)->m_strTablaNot = "Not om lager";
    EXPECT_EQ(Build(), (Lines{"ftab 2 RR all=0 land=1 first=1", "ftab 2 BR all=0 land=1 first=0", "notes",
                              "ftab 1 RR all=0 land=1 first=0", "ftab 1 BR all=0 land=1 first=0"}));
}

TEST_F(PrintJobBuilderTest, TheGroupTableGoesInColumnBatchesWithColumnZeroFirst) {
    Tick(kPrintGroupTable);
    fakes.groupTable->columns = 8;
    // The fake reads its column count when the list is made, so the selection is set up again
    // after the change to 8. The tick is then repeated, so that it holds whatever the new set-up
    // left.
    InitPrintSelection(selection);
    Tick(kPrintGroupTable);
    // Five printable columns besides column 0, three per page.
    auto& columns = static_cast<printcentretest::FakeColumns&>(*selection.groupColumns);
    // Ticked are 0, 1, 3, 4, 6 and 7. Column 0 takes one of the three places on each page, which
    // leaves two for the others: {0,1,3}, {0,4,6} and {0,7}. Each batch goes out as RR and BR
    // before the next one starts.
    columns.ticks = {true, true, false, true, true, false, true, true};
    selection.columnsPerPage = 3;
    selection.groupLandscape = false;
    EXPECT_EQ(Build(), (Lines{"ktab RR [0,1,3] all=0 first=1", "ktab BR [0,1,3] all=0 first=0",
                              "ktab RR [0,4,6] all=0 first=0", "ktab BR [0,4,6] all=0 first=0",
                              "ktab RR [0,7] all=0 first=0", "ktab BR [0,7] all=0 first=0"}));
}

// The arguments are the ticked columns, the number of columns in the table and the columns per
// page. When the table has to be split, column 0 is put first in each batch whether it was ticked
// or not.
TEST_F(PrintJobBuilderTest, AListWithoutColumnZeroLosesNoColumn) {
    // The first ticked entry is not column 0: it is printed all the same.
    EXPECT_EQ(GroupTableBatches({2, 3, 5}, 8, 3), (std::vector<std::vector<int>>{{0, 2, 3}, {0, 5}}));
    // Listing column 0 gives the same batches as leaving it out; it is not printed twice.
    EXPECT_EQ(GroupTableBatches({0, 2, 3, 5}, 8, 3), (std::vector<std::vector<int>>{{0, 2, 3}, {0, 5}}));
    // Column 0 alone makes no batch beyond it.
    EXPECT_TRUE(GroupTableBatches({0}, 8, 3).empty());
    EXPECT_TRUE(GroupTableBatches({}, 8, 3).empty());
    // k >= n: one batch of every ticked column, at the boundary exactly.
    EXPECT_EQ(GroupTableBatches({1, 4}, 8, 8), (std::vector<std::vector<int>>{{1, 4}}));
    // The limit is compared with the table's 8 columns and not with the 2 ticked. At 8 the list
    // goes out as it stands, without column 0; at 7 the table counts as split, and column 0 is
    // added although everything fits in one batch.
    EXPECT_EQ(GroupTableBatches({1, 4}, 8, 7), (std::vector<std::vector<int>>{{0, 1, 4}}));
}

// Column 0 fills one place on each page, so a page needs at least two to get any further. The -1
// is what a reset selection holds: until a number is set, a ticked group table adds nothing.
TEST_F(PrintJobBuilderTest, FewerThanTwoColumnsPerPageAddNoGroupTable) {
    Tick(kPrintGroupTable);
    for (const int perPage : {-1, 0, 1}) {
        selection.columnsPerPage = perPage;
        EXPECT_TRUE(Build().empty()) << perPage;
    }
    selection.columnsPerPage = 2;
    EXPECT_EQ(Build().size(), 10u);  // five batches of two, RR and BR
}

// Columns 0 to 2 are repeated in each batch, followed by up to six more. Without adjustments,
// columns 4 and 6 drop out, whatever the case of their title, and the seven left split as six and
// one. With them there are nine, split as six and three.
TEST_F(PrintJobBuilderTest, TheDetailsMatrixGoesInBatchesOfSixFurtherColumns) {
    Tick(kPrintReportDetails);
    fakes.details->titles = {"Rad", "Text", "Not", "Moder AB", "JUSTERING", "Dotter AB", "Justering", "Elim",
                             "Koncern", "Fg år", "Budget", "Avvikelse"};
    selection.detailsWithAdjustments = false;
    EXPECT_EQ(Build(), (Lines{"matrix [0,1,2,3,5,7,8,9,10] all=0 fg=0 #1", "matrix [0,1,2,11] all=0 fg=0 #1"}));
    selection.detailsWithAdjustments = true;
    selection.detailsAllRows = true;
    selection.detailsPreviousYear = true;
    EXPECT_EQ(Build(), (Lines{"matrix [0,1,2,3,4,5,6,7,8] all=1 fg=1 #1", "matrix [0,1,2,9,10,11] all=1 fg=1 #1"}));
    // Without data, nothing.
    fakes.details->hasData = false;
    EXPECT_TRUE(Build().empty());
}

// The log is compared as a whole, so a call added, dropped or moved fails the test. The group's
// check comes before the companies' for duplicate and for absent row ids, and of the fake's five
// account ranges just the pairs A/B and C/D are checked.
TEST_F(PrintJobBuilderTest, TheClosingCheckIsFilledInItsOrder) {
    Tick(kPrintClosingCheck);
    EXPECT_EQ(Build(), Lines{"check"});
    EXPECT_EQ(fakes.closingCheck->calls,
              (Lines{"# Tablå (1)", "Bolagsskatt", "UnmappedAccounts", "ColumnBalances", "# Verifikationer (1)",
                     "Worksheets", "VerifBalance", "# Balans- och resultaträkningen (1)", "DuplicateRadId 1",
                     "DuplicateRadId 0", "MissingRadId 1", "MissingRadId 0", "RadIdWithSubRows 0",
                     "RadIdWithSubRows 1", "RadIdWithSubRows 2", "RadIdWithSubRows 3", "CollectBaskontoRows",
                     "BaskontoInTwoRows A/B", "BaskontoInTwoRows C/D", "# Årsredovisningen (2)",
                     "NotesWithoutReference"}));
}

TEST_F(PrintJobBuilderTest, UnknownIdsAreSkipped) {
    Tick(kPrintWorksheets);
    Tick(kPrintLinkingTables);
    Tick(kPrintAccountSpec);
    Tick(kPrintCompanyTables);
    CVerifPost& post = AddVoucher("1", "Omföring", "KASSA", 1, "100", "");
    // The unknown 999 stands before the real id, so the test also shows that an id not found does
    // not end the list. The voucher's id is read from the document, as the group gives it out.
    selection.worksheetIds = {999, static_cast<uint32_t>(post.m_nID)};
    selection.attachmentIds = {static_cast<uint32_t>(-1)};
    selection.internalNotes = true;
    selection.linkCompanyIds = {77};
    // Company 2 has no accounts: no account listing.
    selection.specCompanyIds = {77, 2};
    selection.companyIds = {77};
    EXPECT_EQ(Build(), Lines{"doc " + std::to_string(post.m_nID) + " #1"});
}

TEST_F(PrintJobBuilderTest, AMissingProviderAddsNothing) {
    // Emptied after the selection was set up, so the selection still has its group columns. The
    // group table is left out for want of a provider and not for want of columns. The destructor
    // of fakes restores the earlier set regardless.
    PrintoutProviders() = PrintProviders();
    for (int i = 0; i < kPrintoutCount; ++i) Tick(i);
    selection.companyIds = {1};
    selection.columnsPerPage = 8;
    selection.infoCompanyIds = {1};
    // Only the shell's own printouts remain; a company's notes come with
    // its tables though their provider is missing.
    group.m_BolagHanterare.FindBolag(1)->m_strTablaNot = "Anteckning";
    EXPECT_EQ(Build(), (Lines{"info", "ledger", "currency", "notes", "structure"}));
}

// Outputs --------------------------------------------------------------------

TEST_F(PrintJobBuilderTest, AllPagesRenderUpToTheEnginesLimit) {
    ShellTestPrinters printers;
    Tick(kPrintTrace);
    fakes.trace->pages = 1001;
    // False means that the print centre does not come back after printing.
    EXPECT_FALSE(BuildPrintJob(selection, kJobOutputPrinter));
    ASSERT_FALSE(printers.submittedPages.empty());
    // The pages are summed because the test does not fix how many submissions they are spread
    // over.
    EXPECT_EQ(std::accumulate(printers.submittedPages.begin(), printers.submittedPages.end(), 0), 1001);
    EXPECT_EQ(printers.printDialogs, 0);

    // From 3 with no end: pages 3 to the last.
    printers.submittedPages.clear();
    selection.allPages = false;
    selection.fromPage = 3;
    // An end of 0 means the last page, so from page 3 of 1001 there are 1001 - 2 = 999 pages.
    selection.toPage = 0;
    EXPECT_FALSE(BuildPrintJob(selection, kJobOutputPrinter));
    EXPECT_EQ(std::accumulate(printers.submittedPages.begin(), printers.submittedPages.end(), 0), 999);

    // Two copies of pages 2 to 4.
    printers.submittedPages.clear();
    selection.fromPage = 2;
    selection.toPage = 4;
    selection.copies = 2;
    EXPECT_FALSE(BuildPrintJob(selection, kJobOutputPrinter));
    // Pages 2 to 4 are three pages, and two copies make six.
    EXPECT_EQ(std::accumulate(printers.submittedPages.begin(), printers.submittedPages.end(), 0), 6);
}

TEST_F(PrintJobBuilderTest, APdfWithAnAttachmentSaysSoAndReturnsToThePrintCentre) {
    ShellTestPrinters printers;
    TempFolder folder;
    printers.savePath = folder.File("ut.pdf").c_str();
    Tick(kPrintWorksheets);
    Tick(kPrintLedger);
    // The test adds no such document to the group. The refusal thus comes from an id being in the
    // selection, not from an attachment being found.
    selection.attachmentIds = {100};
    EXPECT_TRUE(BuildPrintJob(selection, kJobOutputPdf));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(),
              "Programmet kan ej skapa PDF-filer från ole-bilagor.\r\nSkapandet avbröts.");
    // The refusal comes before a file name is asked for, so there is neither a save dialog nor a
    // file.
    EXPECT_TRUE(printers.saveTitles.empty());
    EXPECT_FALSE(folder.Exists("ut.pdf"));
    // The ticks stay for the next showing.
    EXPECT_TRUE(selection.printouts[kPrintWorksheets]);

    // Without the attachment the file is written and the centre comes back.
    selection.attachmentIds.clear();
    // The worksheets are still ticked but now have no ids, so the ledger alone makes up the job. A
    // PDF returns to the centre on success too, unlike a job sent to the printer.
    EXPECT_TRUE(BuildPrintJob(selection, kJobOutputPdf));
    EXPECT_EQ(printers.saveTitles.size(), 1u);
    EXPECT_TRUE(folder.Exists("ut.pdf"));
}

// Answer 1 goes back to the print centre and 2 gives up. Escape counts as 1, although the default
// button is 2, so Enter and Escape lead to different ends.
TEST_F(PrintJobBuilderTest, NothingToPrintAsksWhetherToGoBack) {
    const struct {
        int answer;  // 0: Escape
        bool back;
    } cases[] = {{1, true}, {0, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        messages.boxes.clear();
        // With 0 no answer is queued, which stands for closing the box with Escape.
        if (c.answer) messages.QueueAnswer(c.answer);
        // Nothing ticked.
        EXPECT_EQ(BuildPrintJob(selection, kJobOutputPreview), c.back);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].text.str(), "Det fanns inga uppgifter att skriva ut.");
        EXPECT_EQ(messages.boxes[0].captions.str(), "Åter utskift;Avbryt");
        EXPECT_EQ(messages.boxes[0].defaultButton, 2);
        EXPECT_EQ(messages.boxes[0].escapeResult, 1);
    }
    // Ticked, but nothing came of it: the same question.
    messages.boxes.clear();
    Tick(kPrintLinkingTables);
    // No company has id 77, so the job stays empty although a printout is ticked. The question
    // depends on what the job holds and not on the number of ticks.
    selection.linkCompanyIds = {77};
    messages.QueueAnswer(2);
    EXPECT_FALSE(BuildPrintJob(selection, kJobOutputPdf));
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0].text.str(), "Det fanns inga uppgifter att skriva ut.");
}

// Sets fields away from their defaults first, so that the reset has something to undo. The kinds
// and landscape flags are not changed beforehand; for them the test checks the starting values.
TEST_F(PrintJobBuilderTest, TheSelectionStartsFromItsDefaults) {
    selection.printouts.fill(true);
    selection.companyIds = {1};
    selection.copies = 4;
    selection.allPages = false;
    selection.columnsPerPage = 6;
    ResetPrintSelection(selection);
    EXPECT_EQ(CountSelectedPrintouts(selection), 0);
    EXPECT_TRUE(selection.companyIds.empty());
    EXPECT_EQ(selection.copies, 1u);
    EXPECT_TRUE(selection.allPages);
    EXPECT_EQ(selection.columnsPerPage, -1);
    EXPECT_EQ(selection.companyKind, kPrintKindBoth);
    EXPECT_TRUE(selection.companyLandscape && selection.groupLandscape);
    EXPECT_EQ(selection.traceCompany, static_cast<uint32_t>(-1));
    // The column list must be there after a reset as well, since the group table's ticks are set
    // through it. Six is the fake's own default.
    ASSERT_TRUE(selection.groupColumns);
    EXPECT_EQ(selection.groupColumns->GetColumnCount(), 6);
    selection.printouts[3] = selection.printouts[12] = true;
    EXPECT_EQ(CountSelectedPrintouts(selection), 2);
}

}  // namespace
