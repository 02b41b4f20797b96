// Printing without the print centre: the job of NewPrintHandler, the
// printout to the printer through the print dialog, the page limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gridprint/device/FixedMetricsDevice.h"
#include "gridprint/job/PrintHandler.h"
#include "gridprint/job/PrinterSystem.h"
#include "gridprint/print/PrintData.h"
#include "shell/group/PrintEntry.h"

namespace {

// A printer that keeps what it is given; pages are measured with fixed
// metrics.
class EntryTestPrinters : public CPrinterSystem, public IPrintUi {
public:
    EntryTestPrinters() : m_previousSystem(SetPrinterSystem(this)), m_previousUi(SetPrintUi(this)) {
        m_names.driver = "test";
        m_names.device = "Skrivare 1";
        m_names.isDefault = true;
        m_mode.deviceName = "Skrivare 1";
    }
    ~EntryTestPrinters() override {
        SetPrinterSystem(m_previousSystem);
        SetPrintUi(m_previousUi);
    }
    EntryTestPrinters(const EntryTestPrinters&) = delete;
    EntryTestPrinters& operator=(const EntryTestPrinters&) = delete;

    bool GetDefaultPrinter(PrinterNamesHandle& names, PrinterModeHandle& mode) override {
        names = std::make_shared<const CPrinterNames>(m_names);
        mode = std::make_shared<const CPrinterMode>(m_mode);
        return true;
    }
    std::unique_ptr<PrintDevice> CreateDevice(const CPrinterNames&, const CPrinterMode& mode) override {
        return std::make_unique<FixedMetricsDevice>(PrinterModeCaps(mode));
    }
    bool Submit(const CPrintSubmission& document) override {
        submittedPages.push_back(document.pageCount);
        return true;
    }
    bool ShowPrintDialog(PrintDialogData&) override {
        ++printDialogs;
        return printDialogAnswer;
    }
    bool ShowSaveFileDialog(const CString&, const CString&, const CString&, const CString&, CString&) override {
        return false;
    }
    int AskQuestion(const CString&, const CString&, int, int escapeResult) override { return escapeResult; }

    std::vector<int> submittedPages;
    int printDialogs = 0;
    bool printDialogAnswer = true;

private:
    CPrinterNames m_names;
    CPrinterMode m_mode;
    CPrinterSystem* m_previousSystem;
    IPrintUi* m_previousUi;
};

// A printout of a number of pages, one line each.
class NumberedPages : public CPrintData {
public:
    explicit NumberedPages(int pages) : m_pages(pages) {}
    int Print(int param) override {
        options.push_back(param);
        for (int page = 0; page < m_pages; ++page) {
            if (page > 0) NewPage();
            PrintText(0, "Sida " + CString(std::to_string(page + 1)), 1);
        }
        return 1;
    }
    bool EndPrint() override {
        ++ended;
        return true;
    }
    std::vector<int> options;
    int ended = 0;

private:
    int m_pages;
};

}  // namespace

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
    EntryTestPrinters printers;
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
    EntryTestPrinters printers;
    NumberedPages printout(kMaxPrintPages + 3);
    const std::unique_ptr<CPrintHandler> job = NewPrintHandler(false);
    ASSERT_TRUE(PaginatePrintout(*job, printout, 7));
    EXPECT_EQ(job->m_pageStore.GetPageCount(), kMaxPrintPages);
    // The option goes with the printout's entry.
    EXPECT_EQ(job->GetParameter(0), 7);
}
