// Printing the recorded pages: the documents handed to the printer's queue,
// the print dialog, no printer, a queue that refuses, and the settings that
// shape the documents.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/env/AppSupport.h"
#include "foundation/env/IniFile.h"
#include "printroad/JobTestSupport.h"

using namespace printtest;

namespace {

class PageStoreTest : public JobTest {
protected:
    void SetUp() override {
        JobTest::SetUp();
        job.AddPrintData(new ThreePageReport(true), 0);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can count on
        // three pages.
        ASSERT_TRUE(job.CreatePages(0, 0));
        ASSERT_EQ(job.m_pageStore.GetPageCount(), 3);
    }
    void TearDown() override {
        // One test points the settings at a file in its temporary folder; they are put back before
        // the base fixture takes its own parts down.
        SetAppSettingsFile(CString(), CString());
        JobTest::TearDown();
    }

    // One number per document in the order of submission, so a check sees how the pages were split
    // as well as how many there were.
    std::vector<int> SubmittedPageCounts() const {
        std::vector<int> counts;
        for (const auto& s : printers.submitted) counts.push_back(s.document.pageCount);
        return counts;
    }

    CPrintHandler job;
};

TEST_F(PageStoreTest, EachDocumentGoesToTheQueueAsAPdfFile) {
    bool cancelled = true;
    EXPECT_EQ(job.m_pageStore.Print(false, nullptr, &cancelled), 3);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(Messages().empty());
    // Portrait, landscape, portrait: three print documents.
    ASSERT_EQ(SubmittedPageCounts(), (std::vector<int>{1, 1, 1}));
    for (const auto& s : printers.submitted) {
        EXPECT_EQ(s.document.names->device, "Skrivare 1");
        EXPECT_EQ(s.document.title, GetAppTitle());
        EXPECT_EQ(s.pdfPages, 1);
        // The file was in a private folder that is gone now.
        const std::filesystem::path file(s.document.pdfPath.str());
        EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    }
    EXPECT_EQ(printers.submitted[1].document.mode->orientation, 2);
    ASSERT_EQ(printers.submitted[1].pageSizes.size(), 1u);
    EXPECT_NEAR(printers.submitted[1].pageSizes[0].width, 841.89, 0.1);
    EXPECT_NEAR(printers.submitted[1].pageSizes[0].height, 595.28, 0.1);
    EXPECT_EQ(printers.submitted[0].document.mode->orientation, 1);
    EXPECT_EQ(printers.submitted[2].document.mode->orientation, 1);
}

TEST_F(PageStoreTest, ATwoSidedPrinterGetsABlankPageBeforeANewSheet) {
    printers.mode.duplex = 2;
    job.m_pageStore.GetPageRecord(1)->orientation = 1;  // one document
    // The second page asks for a new sheet but would fall on the back of the first. The blank
    // fills that side: page 1, blank, page 2, page 3 make four, and the blank counts in the
    // result.
    EXPECT_EQ(job.m_pageStore.Print(nullptr), 4);
    ASSERT_EQ(SubmittedPageCounts(), std::vector<int>{4});
    EXPECT_EQ(printers.submitted[0].pdfPages, 4);
    EXPECT_EQ(printers.submitted[0].document.mode->duplex, 2);
    // The pages' duplex was not set; it is the printer's from now on.
    EXPECT_EQ(job.m_pageStore.GetPageRecord(0)->duplex, 2);
}

TEST_F(PageStoreTest, WithoutAPrinterNothingIsPrintedAndTheUserIsTold) {
    printers.hasPrinter = false;
    bool cancelled = true;
    EXPECT_EQ(job.m_pageStore.Print(true, nullptr, &cancelled), 0);
    // A missing printer is a failure with a message of its own, not a cancelling, and the dialog
    // is not opened for it.
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Hittar ej uppgifter om aktuell skrivare."});
    EXPECT_EQ(ui.printDialogs, 0);
    EXPECT_TRUE(printers.submitted.empty());
}

TEST_F(PageStoreTest, ACancelledPrintDialogIsNoFailure) {
    ui.onPrintDialog = [](PrintDialogData&) { return false; };
    bool cancelled = false;
    // The result is false here as after a failure; the flag tells the caller that the user chose
    // to stop.
    EXPECT_FALSE(job.PrintPages(nullptr, &cancelled));
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(printers.submitted.empty());
}

TEST_F(PageStoreTest, ThePrintDialogMayChooseAnotherPrinterOnACopy) {
    ui.onPrintDialog = [](PrintDialogData& data) {
        EXPECT_EQ(data.flags, kPrintDialogFlags);
        // The data points to const objects, so a choice is made by copying, changing the copy and
        // putting a new object in its place.
        CPrinterNames names = *data.names;
        names.device = "Skrivare 2";
        CPrinterMode mode = *data.mode;
        mode.copies = 2;
        data.names = std::make_shared<const CPrinterNames>(names);
        data.mode = std::make_shared<const CPrinterMode>(mode);
        return true;
    };
    bool cancelled = true;
    EXPECT_TRUE(job.PrintPages(nullptr, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(ui.printDialogs, 1);
    // Copies set in the printer's mode travel with each document and do not multiply the
    // documents, unlike the copies of a print range.
    ASSERT_EQ(printers.submitted.size(), 3u);
    for (const auto& s : printers.submitted) {
        EXPECT_EQ(s.document.names->device, "Skrivare 2");
        EXPECT_EQ(s.document.mode->copies, 2);
    }
    // The application's printer is as it was.
    EXPECT_EQ(printers.names.device, "Skrivare 1");
    EXPECT_EQ(printers.mode.copies, 1);
}

TEST_F(PageStoreTest, WithoutAUserInterfaceThePrinterIsUsedAsSetUp) {
    CScriptedPrintUi* none = nullptr;
    IPrintUi* previous = SetPrintUi(none);
    // EXPECT rather than ASSERT: leaving the test here would skip putting the former user
    // interface back.
    EXPECT_TRUE(job.PrintPages(nullptr));
    SetPrintUi(previous);
    EXPECT_EQ(printers.submitted.size(), 3u);
}

TEST_F(PageStoreTest, AQueueThatRefusesStopsThePrinting) {
    printers.refuseFrom = 1;
    // Documents are numbered from 0: the first is taken, the second refused, and the result counts
    // the one page that went out. Refusing from 0 prints nothing, which PrintPages turns into
    // false.
    EXPECT_EQ(job.m_pageStore.Print(nullptr), 1);
    EXPECT_EQ(printers.submitted.size(), 1u);
    EXPECT_TRUE(Messages().empty());  // the caller reports
    printers.submitted.clear();
    printers.refuseFrom = 0;
    EXPECT_FALSE(job.PrintPages(nullptr));
}

TEST_F(PageStoreTest, OnePagePerDocumentComesFromTheSettings) {
    const std::string ini = temp.File("SAMTRAK.INI");
    TempFolder::WriteText(ini, "[Samtrak]\r\nONEPAGEPERDOC=1\r\n");
    SetAppSettingsFile(CString(ini), "Samtrak");
    // With all pages in portrait, orientation no longer splits them and the setting decides. Two
    // copies of three pages make 6, sent as six documents of one page or two of three.
    for (int i = 0; i < 3; ++i) job.m_pageStore.GetPageRecord(i)->orientation = 1;
    CPrintRange range;
    range.copies = 2;
    EXPECT_EQ(job.m_pageStore.Print(&range), 6);
    EXPECT_EQ(SubmittedPageCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));

    printers.submitted.clear();
    // The file is rewritten without being set again; the next printing must already follow the new
    // value.
    TempFolder::WriteText(ini, "[Samtrak]\r\nONEPAGEPERDOC=0\r\n");
    EXPECT_EQ(job.m_pageStore.Print(&range), 6);
    EXPECT_EQ(SubmittedPageCounts(), (std::vector<int>{3, 3}));
}

TEST_F(PageStoreTest, NoPagesPrintNothing) {
    CMetaHandleStorage empty;
    // An empty store gives 0 without a dialog or a message, even though the dialog is asked for.
    EXPECT_EQ(empty.Print(true, nullptr), 0);
    EXPECT_EQ(ui.printDialogs, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PageStoreTest, RecordsOutsideTheStoreAreNone) {
    EXPECT_EQ(job.m_pageStore.GetPageRecord(-1), nullptr);
    EXPECT_EQ(job.m_pageStore.GetPageRecord(3), nullptr);
    EXPECT_NE(job.m_pageStore.GetPageRecord(2), nullptr);
    EXPECT_TRUE(job.m_pageStore.GetPageRecord(1)->newSheet);
    job.Reset(true);
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 0);
}

// Every page added and every deleting of the pages counts as a change;
// printing and reading the pages do not.
TEST_F(PageStoreTest, AddingAndDeletingPagesCountAsChanges) {
    const unsigned laidOut = job.m_pageStore.GetChangeCount();
    EXPECT_EQ(laidOut, 3u) << "three pages added";
    (void)job.m_pageStore.GetPageRecord(0);
    EXPECT_GT(job.m_pageStore.Print(false, nullptr), 0);
    EXPECT_EQ(job.m_pageStore.GetChangeCount(), laidOut);
    job.Reset(true);
    EXPECT_EQ(job.m_pageStore.GetChangeCount(), laidOut + 1);
    job.AddPrintData(new ThreePageReport(false), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    // One for the deleting, however many pages it took, and three for the new pages; laying out
    // into the empty store adds nothing more.
    EXPECT_EQ(job.m_pageStore.GetChangeCount(), laidOut + 4);
}

}  // namespace
