// The preview job of a template: the group's balance sheet laid out with
// its title as the print title and the notes bit in the option, the
// template's own title back afterwards, and no job for an empty template.
#include <gtest/gtest.h>

#include "setup/SetupTestSupport.h"
#include "setup/print/BrRrPreview.h"
#include "setup/print/BrRrPrintFixture.h"
#include "shell/ShellTestPrinters.h"
#include "shell/preview/PrintDocument.h"

namespace {

class BrRrPreviewTest : public setuptest::SetupTest {
protected:
    ShellTestPrinters printers;
};

// Records the title and flags the printout runs with.
class HeaderRecordingTree : public CBrRrSamtrakTreeNodePtrList {
public:
    void PrintTemplate(int flags) override {
        titles.push_back(m_title);
        headerFlags.push_back(flags);
        CBrRrSamtrakTreeNodePtrList::PrintTemplate(flags);
    }
    std::vector<CString> titles;
    std::vector<int> headerFlags;
};

TEST_F(BrRrPreviewTest, TheGroupsBalanceSheetWithItsTitle) {
    group.m_bOpen = true;
    auto recording = std::make_unique<HeaderRecordingTree>();
    HeaderRecordingTree* tree = recording.get();
    group.m_pBrSamtrak = std::move(recording);
    brrrprinttest::FillBalanceSheet(*tree);
    // The group's table is empty: a heading row prints all the same.
    tree->First()->m_nRubrikRad = 1;
    tree->m_title = "egen titel";
    std::unique_ptr<CPrintDocument> job = BuildBalanceIncomeStatementJob(true, true);
    ASSERT_TRUE(job);
    EXPECT_GE(job->m_pageStore.GetPageCount(), 1);
    EXPECT_EQ(job->m_destination, kJobToPreview);
    // The printout gets the kind code of the group's balance sheet: the
    // group's template, notes bit, narrow bold rows.
    ASSERT_FALSE(tree->titles.empty());
    EXPECT_EQ(tree->titles[0], "Balansräkning - samtraken");
    EXPECT_EQ(tree->headerFlags[0], 22);
    EXPECT_EQ(tree->m_title, "egen titel");
}

TEST_F(BrRrPreviewTest, AnEmptyTemplateHasNoJob) {
    EXPECT_FALSE(BuildBalanceIncomeStatementJob(false, false));
    EXPECT_TRUE(messages.boxes.empty());
}

}  // namespace
