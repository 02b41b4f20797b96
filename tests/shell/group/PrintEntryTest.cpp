// Printing without the print centre: the job of NewPrintHandler, the
// printout to the printer through the print dialog, the page limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printroad/job/PrintHandler.h"
#include "shell/ShellTestPrinters.h"
#include "shell/group/PrintEntry.h"

TEST(PrintEntryTest, ANewJobAsksForThePrintDialog) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        const std::unique_ptr<CPrintHandler> job = NewPrintHandler(preview);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->m_previewMode, preview ? 1 : 0);
        EXPECT_EQ(job->m_showPrintDialog, 1);
    }
}

TEST(PrintEntryTest, APrintoutGoesToThePrinterThroughThePrintDialog) {
    ShellTestPrinters printers;
    NumberedPages printout(3);
    PrintOrPreview(printout, kDestinationPrinter, 7);
    EXPECT_EQ(printout.options.size(), 1u);
    EXPECT_EQ(printers.printDialogs, 1);
    EXPECT_EQ(printers.submittedPages, std::vector<int>{3});
    // The job has let the printout go.
    EXPECT_GE(printout.ended, 1);
    EXPECT_EQ(printout.GetLinePrint(), nullptr);

    // A cancelled print dialog prints nothing.
    printers.printDialogAnswer = false;
    PrintOrPreview(printout, kDestinationPrinter, 0);
    EXPECT_EQ(printers.printDialogs, 2);
    EXPECT_EQ(printers.submittedPages, std::vector<int>{3});
}

TEST(PrintEntryTest, APrintoutStopsAtTenThousandPages) {
    ShellTestPrinters printers;
    NumberedPages printout(kMaxPrintPages + 3);
    const std::unique_ptr<CPrintHandler> job = NewPrintHandler(false);
    ASSERT_TRUE(PaginatePrintout(*job, printout, 7));
    EXPECT_EQ(job->m_pageStore.GetPageCount(), kMaxPrintPages);
    // The option goes with the printout's entry.
    EXPECT_EQ(job->GetParameter(0), 7);
}
