// The company table's printout: print copies in the default view, the page
// header of every page and the table with its print borders, as golden
// dumps of the first and the last page (tests/tables/data/company/).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TempFolder.h"
#include "foundation/FixedClock.h"
#include "printroad/PrintTestSupport.h"
#include "printroad/job/PrintHandler.h"
#include "shell/group/PrintEntry.h"
#include "tables/TablesFixture.h"
#include "tables/company/FTabData.h"
#include "tables/company/FTabPrint.h"

namespace tablestest {

namespace {

class FTabPrintTest : public TablesTest {};

}  // namespace

TEST_F(FTabPrintTest, ACopyShowsTheDefaultViewWithPrintWidthsAndBorders) {
    std::unique_ptr<CFTabData> copy = MakeFTabPrintCopy(false, &Company(kDotter60));
    EXPECT_TRUE(copy->m_bPrint);
    EXPECT_TRUE(copy->m_bRestartPageNumbers);
    EXPECT_TRUE(copy->m_bLandscape);
    // Both start at values the checks below reject, so they pass only if GetViewOptions really
    // writes them.
    bool showAll = false;
    int mode = -1;
    copy->GetViewOptions(showAll, mode);
    EXPECT_TRUE(showAll);
    EXPECT_EQ(mode, CFTabData::kViewRRBR);
    EXPECT_EQ(copy->GetRowCount(), group->m_KolumnHanterare.GetRowCount());
    EXPECT_EQ(copy->GetColumnWidthPercent(1), 10);
    CPCellStyle first;
    // Cell 0, 0 is the table's top left corner: solid on the two outer edges, dotted towards the
    // row below. The borders are optional values, and value_or(-1) turns an unset one into a
    // failed comparison instead of an exception.
    copy->AdjustCellStyle(first, 0, 0);
    EXPECT_EQ(first.borderTop.value_or(-1), kBorderSolid);
    EXPECT_EQ(first.borderLeft.value_or(-1), kBorderSolid);
    EXPECT_EQ(first.borderBottom.value_or(-1), kBorderDotted);
    std::unique_ptr<CPrintHandler> job = MakeFTabPrintJob(false, &Company(kDotter60));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetPrintDataCount(), 2);
    EXPECT_TRUE(job->CreatePages(1, kMaxPrintPages));
    // Without a company there is no job, so a caller has to test the pointer before using it.
    EXPECT_EQ(MakeFTabPrintJob(false, nullptr), nullptr);
}

TEST_F(FTabPrintTest, ThePrintout) {
    // The dump is compared with a stored text, so the clock has to stand still for as long as
    // pages are made.
    const FixedClock clock(printtest::kClockAtDateLine);
    ResetPrintEngine();
    FixedMetricsDevice dc;
    CLinePrint lp;
    lp.Begin(dc);
    Company(kDotter60).m_strOrgNr = "556000-1234";
    std::unique_ptr<CFTabData> copy = MakeFTabPrintCopy(false, &Company(kDotter60));
    copy->SetLinePrint(&lp);
    CPCHeader header;
    header.m_linePrint = &lp;
    header.m_headerObject = copy.get();
    // The template has to be in place before Print starts, since the first page must carry the
    // header too. It points at the copy itself, which supplies the header's content.
    lp.SetHeaderTemplate(header);
    copy->Print(0);
    copy->SetLinePrint(nullptr);
    const int pages = lp.GetPageCount();
    // At least three pages, so the first and last are different pages with one between them that
    // only the header loop looks at.
    ASSERT_GE(pages, 3);
    // Every page begins with the header: the title and the company.
    for (int page = 0; page < pages; ++page) {
        const std::string dump = printtest::DumpPage(lp, page);
        EXPECT_NE(dump.find("Företagstablå"), std::string::npos) << page;
        EXPECT_NE(dump.find("Dotter 60 AB"), std::string::npos) << page;
    }
    // Pages are counted from 0 but labelled from 1: with three pages the last is index 2 under
    // "--- page 3".
    const std::string dump = "--- page 1\n" + printtest::DumpPage(lp, 0) + "--- page " + std::to_string(pages) +
                             "\n" + printtest::DumpPage(lp, pages - 1);
    // Written before the comparison, so the actual dump is on disk to compare with the stored one
    // when the check fails.
    TempFolder::WriteText(std::string(SAMTRAK_TEST_BINARY_DIR) + "/FTabPrint.txt", dump);
    EXPECT_EQ(dump, TempFolder::ReadText(std::string(SAMTRAK_TEST_DATA_DIR) + "/company/FTabPrint.txt"));
}

}  // namespace tablestest
