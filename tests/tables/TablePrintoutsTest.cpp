// The tables' printouts as the print centre's job builder takes them from
// the installed providers: a job with a company table and the group table
// in column batches (golden dump of its pages, landscape pages, titles on
// every page, the print ticks untouched by the batches), the same job as a
// PDF file, the closing check's printout as the full run finds it, the
// column ticks, and the providers' answers for companies they cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/JobTestSupport.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/job/PrintHandler.h"
#include "model/columns/KolumnHanterare.h"
#include "model/company/BolagHanterare.h"
#include "model/accounts/KontoHanterare.h"
#include "shell/ShellTestPrinters.h"
#include "shell/group/PrintEntry.h"
#include "shell/print/PrintJobBuilder.h"
#include "shell/print/PrintProviders.h"
#include "shell/print/PrintSelection.h"
#include "tables/TablePrintouts.h"
#include "tables/TablesFixture.h"
#include "tables/closingcheck/Check.h"
#include "tables/closingcheck/CheckListPrint.h"
#include "tables/closingcheck/ClosingCheckRun.h"
#include "tables/group/KTabData.h"

namespace tablestest {

namespace {

class TablePrintoutsTest : public TablesTest {
protected:
    void SetUp() override {
        TablesTest::SetUp();
        ResetPrintEngine();
        m_previous = PrintoutProviders();
        PrintoutProviders() = PrintProviders();
        InstallTablePrintouts();
    }
    void TearDown() override {
        PrintoutProviders() = m_previous;
        TablesTest::TearDown();
    }

    // Dotter 60 AB's income statement (used rows, upright) and the group
    // table's income statement in landscape, columns 0 to 7 ticked, six to
    // a page: the batches {0,1,2,3,4,5} and {0,6,7}.
    void ChooseBothTables(PrintSelection& selection) {
        InitPrintSelection(selection);
        selection.printouts[kPrintCompanyTables] = true;
        selection.companyIds = {kDotter60};
        selection.companyKind = kPrintKindRR;
        selection.companyAllRows = false;
        selection.companyLandscape = false;
        selection.printouts[kPrintGroupTable] = true;
        ASSERT_NE(selection.groupColumns, nullptr);
        CGroupTableColumns& columns = *selection.groupColumns;
        for (int i = 0; i < columns.GetColumnCount(); ++i) columns.SetColumnTicked(i, i <= 7);
        selection.groupKind = kPrintKindRR;
        selection.groupAllRows = false;
        selection.groupLandscape = true;
        selection.columnsPerPage = 6;
    }
    // Each page: its number, its orientation and its recording (only its
    // texts when asked).
    static std::string DumpJob(CPrintHandler& job, bool textsOnly = false) {
        std::string dump;
        for (int i = 0; i < job.m_pageStore.GetPageCount(); ++i) {
            dump += "== page " + std::to_string(i + 1) + (Landscape(job, i) ? " landscape" : "") + "\n";
            const std::string page = job.m_pageStore.GetPageRecord(i)->metafile->Dump();
            if (!textsOnly) {
                dump += page;
                continue;
            }
            for (size_t at = 0; at < page.size();) {
                const size_t end = std::min(page.find('\n', at), page.size());
                if (page.compare(at, 5, "Text ") == 0) dump += page.substr(at, end - at) + "\n";
                at = end + 1;
            }
        }
        return dump;
    }
    static bool Landscape(CPrintHandler& job, int page) { return job.m_pageStore.GetPageRecord(page)->orientation == 2; }

    ShellTestPrinters printers;
    const FixedClock clock{printtest::kClockAtDateLine};

private:
    PrintProviders m_previous;
};

TEST_F(TablePrintoutsTest, TheTablesInOneJobWithTheirBatchesAndTitles) {
    Company(kModer).m_strOrgNr = "556000-0001";
    Company(kDotter60).m_strOrgNr = "556000-1234";
    PrintSelection selection;
    ChooseBothTables(selection);
    const std::vector<int> ticks = selection.groupColumns->GetColumnFlags();
    CPrintHandler job;
    const PrintoutsAdded added = BuildPrintouts(selection, job);
    // One company table, two group-table batches.
    EXPECT_EQ(added.count, 3);
    ASSERT_TRUE(job.CreatePages(1, kMaxPrintPages));
    const int pages = job.m_pageStore.GetPageCount();
    ASSERT_GE(pages, 3);
    // The upright company table first, then the landscape batches; each
    // page starts with its table's header and its column titles.
    EXPECT_FALSE(Landscape(job, 0));
    EXPECT_TRUE(Landscape(job, pages - 1));
    int companyPages = 0;
    for (int i = 0; i < pages; ++i) {
        const std::string page = job.m_pageStore.GetPageRecord(i)->metafile->Dump();
        if (Landscape(job, i)) {
            EXPECT_NE(page.find("'Samtraktablå'"), std::string::npos) << i;
            EXPECT_NE(page.find("'Tablårad'"), std::string::npos) << i;
        } else {
            ++companyPages;
            EXPECT_NE(page.find("'Företagstablå'"), std::string::npos) << i;
            EXPECT_NE(page.find("'Dotter 60 AB'"), std::string::npos) << i;
        }
    }
    EXPECT_GE(companyPages, 1);
    // The batches printed their own columns and left the ticks as they were.
    EXPECT_EQ(selection.groupColumns->GetColumnFlags(), ticks);
    const std::string dump = DumpJob(job, true);
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/TablesJob.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/print/TablesJob.txt"));
}

TEST_F(TablePrintoutsTest, ThePdfFileHoldsTheJobsPagesInTheirOrientation) {
    PrintSelection selection;
    ChooseBothTables(selection);
    CPrintHandler laidOut;
    (void)BuildPrintouts(selection, laidOut);
    ASSERT_TRUE(laidOut.CreatePages(1, kMaxPrintPages));
    TempFolder folder;
    printers.savePath = folder.Cp1252() + "tabeller.pdf";
    // A written file brings the print centre back.
    EXPECT_TRUE(BuildPrintJob(selection, kJobOutputPdf));
    const std::string path = folder.Native("tabeller.pdf");
    ASSERT_EQ(printtest::PdfPageCount(path), laidOut.m_pageStore.GetPageCount());
    const std::vector<printtest::PdfPageSize> sizes = printtest::PdfPageSizes(path);
    ASSERT_EQ(static_cast<int>(sizes.size()), laidOut.m_pageStore.GetPageCount());
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i].width > sizes[i].height, Landscape(laidOut, static_cast<int>(i))) << i;
}

// The builder's steps find what the full run finds: the printout of the
// job is the printout of the full run's findings.
TEST_F(TablePrintoutsTest, TheClosingCheckPrintsWhatTheFullRunFinds) {
    CNum2 rate;
    rate.ParseStored("30");
    Company(kDotter).SetSkattesats(rate);
    CKolumnHanterare& table = group->m_KolumnHanterare;
    table.m_Info.GetAt(Row("KS8")).m_strIntervall = "1000..2000";
    table.m_Info.GetAt(Row("KS9")).m_strIntervall = "1500..1600";
    PrintSelection selection;
    InitPrintSelection(selection);
    selection.printouts[kPrintClosingCheck] = true;
    CPrintHandler job;
    EXPECT_EQ(BuildPrintouts(selection, job).count, 1);
    ASSERT_TRUE(job.CreatePages(1, kMaxPrintPages));

    CCheckOwner owner;
    RunAllClosingChecks(owner.List());
    CPrintHandler full;
    auto* printout = new CCheckListPrint(owner.List());
    (void)full.AddHeaderObject(printout, 0);
    (void)full.AddPrintData(printout, 0);
    ASSERT_TRUE(full.CreatePages(1, kMaxPrintPages));
    const std::string dump = DumpJob(job);
    EXPECT_NE(dump.find("Kontrollera bolagsskatten"), std::string::npos);
    EXPECT_NE(dump.find("Baskonto förekommer i definitionen av mer än en rad i tablån"), std::string::npos);
    EXPECT_EQ(dump, DumpJob(full));
}

// The ticks are the print flags of the group's columns: shared by every
// print-centre record, apart from the screen's; "Tablårad" and "Samtrak"
// cannot be unticked.
TEST_F(TablePrintoutsTest, TheColumnTicksAreTheColumnsPrintFlags) {
    const std::unique_ptr<CGroupTableColumns> columns = PrintoutProviders().groupTable->NewColumns();
    ASSERT_EQ(columns->GetColumnCount(), 13);
    std::vector<std::string> titles;
    for (int i = 0; i < columns->GetColumnCount(); ++i) titles.push_back(columns->GetColumnTitle(i).str());
    EXPECT_EQ(titles, (std::vector<std::string>{"Tablårad", "Samtrak", "Moder AB", "Dotter AB", "Dotter 60 AB",
                                                "Euro GmbH", "Intresse AB", "S:a Df", "Råbalans", "Förv. elim.",
                                                "Int. mellanhav.", "Samtrakjust.", "S:a elim."}));
    columns->TickAll();
    for (const int i : {0, 1, 4}) columns->SetColumnTicked(i, false);
    EXPECT_EQ(PrintoutProviders().groupTable->NewColumns()->GetColumnFlags(),
              (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
    CKTabData screen;
    const std::vector<int> shown = screen.GetShownColumns();
    EXPECT_EQ(MakeShownGroupTableColumns(screen)->GetColumnFlags(), shown);
    // The column buttons tick their columns and leave the others.
    for (int i = 2; i < columns->GetColumnCount(); ++i) columns->SetColumnTicked(i, false);
    columns->CheckEliminationColumns();
    EXPECT_EQ(columns->GetColumnFlags(), (std::vector<int>{0, 1, 9, 10, 11}));
    columns->CheckCompanyColumns();
    EXPECT_EQ(columns->GetColumnFlags(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9, 10, 11}));
}

// What the providers make of companies they cannot show.
TEST_F(TablePrintoutsTest, NoPrintoutForACompanyTheProvidersCannotShow) {
    const PrintProviders& providers = PrintoutProviders();
    EXPECT_EQ(providers.companyTables->MakeTable(77, true, kPrintKindBoth, true, true), nullptr);
    EXPECT_EQ(providers.companyTables->MakeExportTable(77, true, kPrintKindRR), nullptr);
    EXPECT_NE(providers.companyTables->MakeExportTable(kDotter60, true, kPrintKindRR), nullptr);
    // The account listing needs a company with accounts.
    EXPECT_EQ(providers.accountSpec->MakePrintout(77), nullptr);
    EXPECT_EQ(providers.accountSpec->MakePrintout(kModer), nullptr);
    ASSERT_TRUE(Company(kModer).m_KontoHanterare.AddKonto(CKonto(1510)));
    EXPECT_NE(providers.accountSpec->MakePrintout(kModer), nullptr);
    // The group table's workbook needs a parent company.
    const std::unique_ptr<CGroupTableColumns> columns = providers.groupTable->NewColumns();
    EXPECT_NE(providers.groupTable->MakeExportTable(*columns, true, kPrintKindRR), nullptr);
    Company(kModer).m_nRoll = CBolag::kDotter;
    EXPECT_EQ(providers.groupTable->MakeExportTable(*columns, true, kPrintKindRR), nullptr);
}

}  // namespace

}  // namespace tablestest
