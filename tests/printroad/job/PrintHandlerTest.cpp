// The print job: adding data sources, the layout over all of them, the
// page range recorded, printers of their own, selections, the end of the
// layout and the release of the data sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "printroad/JobTestSupport.h"
#include "printroad/SampleChart.h"
#include "platform/File.h"

using namespace printtest;

namespace {

// A data source that prints a number of pages and logs its hooks.
class PagesData : public CPrintData {
public:
    // A null log turns logging off, so tests that don't check the order of hooks pass nullptr.
    PagesData(int pages, std::vector<std::string>* log, const char* name) : m_pages(pages), m_log(log), m_name(name) {}
    // The logged deletion shows whether the job owned the source: an owned one is deleted during
    // the job's release, a borrowed one when its own scope ends.
    ~PagesData() override {
        if (m_log) m_log->push_back(m_name + " deleted");
    }

    // Keeps the names handle of the printer passed in, or null when there is none, so that a test
    // can look at it after the layout.
    bool BeginPrint(int param, PrintDialogData* printer) override {
        if (m_log) m_log->push_back(m_name + " begin " + std::to_string(param));
        beginPrinter = printer ? printer->names : nullptr;
        return beginAnswer;
    }
    bool BeginPrintSel(CPrintSelRecord* selection, PrintDialogData* printer) override {
        if (m_log) m_log->push_back(m_name + " beginsel");
        return beginAnswer;
    }
    int Print(int param) override {
        if (m_log) m_log->push_back(m_name + " print " + std::to_string(param));
        return PrintPages();
    }
    int PrintSel(CPrintSelRecord*) override {
        if (m_log) m_log->push_back(m_name + " printsel");
        return PrintPages();
    }
    bool EndPrint() override {
        if (m_log) m_log->push_back(m_name + " end");
        return true;
    }
    PrinterNamesHandle GetDevNames() override { return ownNames; }
    PrinterModeHandle GetDevMode() override { return ownMode; }

    // Shared by Print and PrintSel. NewPage runs between pages and not before the first, so with
    // m_pages 3 it is called twice and the first text goes on whatever page is current. That is
    // what lets a source go on on the last page of the one before it.
    int PrintPages() {
        // Read here, during printing, because the line print's measuring device may be gone once
        // the layout is over. Tests compare this pointer but don't follow it. A source that is
        // attached to no line print records null.
        measuredOn = GetLinePrint() ? GetLinePrint()->GetMeasuringDevice() : nullptr;
        if (GetLinePrint()) pageWidth = GetLinePrint()->GetPageWidth();
        SetTextStyle(0);
        for (int p = 0; p < m_pages; ++p) {
            if (p > 0) NewPage();
            PrintText(0, m_name.c_str() + CString(" sida ") + CString(std::to_string(p + 1)), 1);
        }
        // Aborts after all the pages have been written, so the layout already has content when it
        // is given up.
        if (abort) AbortPrinting();
        return 1;
    }

    // Answer of both begin hooks; false makes the source refuse to print.
    bool beginAnswer = true;
    bool abort = false;
    // A source has a printer of its own when a test sets both this handle and ownMode. Both are
    // empty by default, which leaves the source on the job's printer.
    PrinterNamesHandle ownNames;
    PrinterModeHandle ownMode;
    PrinterNamesHandle beginPrinter;
    PrintDevice* measuredOn = nullptr;
    int pageWidth = 0;

private:
    int m_pages;
    std::vector<std::string>* m_log;
    std::string m_name;
};

// A command that records the preview flag it is drawn with.
class PreviewProbe : public CPrintCommandEx {
public:
    explicit PreviewProbe(std::vector<int>* seen) : m_seen(seen) {}
    // Adds one entry for each execution, so the vector tells how often the command was drawn as
    // well as with which flag.
    void Execute(PrintDevice&, int preview) override { m_seen->push_back(preview); }
    CString Describe() const override { return "Probe"; }

private:
    std::vector<int>* m_seen;
};

class PrintHandlerTest : public JobTest {
protected:
    // The texts recorded on each page.
    static std::string Texts(const CPageRecording& page) {
        // Joins the texts in the order they were recorded and ends each with "|", so two texts on
        // one page read "a sida 3|b sida 1|". Other kinds of operations are skipped.
        std::string out;
        for (const CPageRecording::Op& op : page.GetOps())
            if (op.kind == CPageRecording::OpKind::Text) out += op.text.str() + "|";
        return out;
    }

    // Belongs to the fixture and so outlives the jobs and sources local to a test body, whose
    // destructors may still write to it.
    std::vector<std::string> log;
};

TEST_F(PrintHandlerTest, AddingKeepsPrintOrderParametersAndSelections) {
    CPrintHandler job;
    // A null source is refused with -1 and takes no place in the job.
    EXPECT_EQ(job.AddPrintData(nullptr, 4), -1);
    EXPECT_EQ(job.AddPrintDataSelOwned(nullptr, new CPrintSelRecord), -1);  // the record is not leaked
    EXPECT_EQ(job.GetPrintDataCount(), 0);

    auto* first = new PagesData(1, nullptr, "a");
    // Declared after the job and therefore destroyed before it. The release further down ends the
    // job's use of it while it still exists.
    PagesData borrowed(1, nullptr, "b");
    auto* selection = new CPrintSelRecord;
    // The add functions return the place in the job. Headers share the same numbering, so the
    // three calls give 0, 1 and 2.
    EXPECT_EQ(job.AddPrintData(first, 7), 0);
    EXPECT_EQ(job.AddHeader("Titel", "", "", true, false), 1);
    EXPECT_EQ(job.AddPrintDataSel(&borrowed, selection), 2);
    EXPECT_EQ(job.GetParameter(0), 7);
    // A source added with a selection has no parameter of its own and reports 0.
    EXPECT_EQ(job.GetParameter(2), 0);
    EXPECT_EQ(job.GetSelection(0), nullptr);
    EXPECT_EQ(job.GetSelection(2), selection);
    EXPECT_EQ(first->GetLinePrint(), &job.GetLinePrint());
    EXPECT_EQ(borrowed.GetLinePrint(), &job.GetLinePrint());
    // A header is itself a data source in the job's list, hence the cast from the general type.
    auto* header = dynamic_cast<CHeader*>(job.GetPrintData(1));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_headerTitle, "Titel");
    EXPECT_TRUE(header->m_showPageNumber);

    // Releasing detaches the borrowed source and deletes the owned ones.
    job.ReleasePrintData();
    EXPECT_EQ(borrowed.GetLinePrint(), nullptr);
    EXPECT_EQ(job.GetPrintDataCount(), 0);
}

TEST_F(PrintHandlerTest, TheStoredRangeChangesOnlyForAProperRange) {
    struct Case {
        int first, last;
        int expectFirst, expectLast;
    };
    // The first three cases leave the stored range at 1 to 10000: a first page of 0 or below is
    // refused, and so is a last page before the first. Only 2 to 3 is taken over. The jobs hold no
    // sources, as just the stored numbers matter here.
    for (const Case c : {Case{0, 0, 1, 10000}, Case{5, 3, 1, 10000}, Case{-1, 4, 1, 10000}, Case{2, 3, 2, 3}}) {
        CPrintHandler job;
        job.CreatePages(c.first, c.last);
        EXPECT_EQ(job.m_firstPage, c.expectFirst) << c.first << "," << c.last;
        EXPECT_EQ(job.m_lastPage, c.expectLast) << c.first << "," << c.last;
    }
}

TEST_F(PrintHandlerTest, ARangeRecordsItsPagesAfterLayingOutEverything) {
    CPrintHandler job;
    job.AddPrintData(new PagesData(3, &log, "a"), 0);
    // Each source prints with the parameter it was added with, not with
    // its place in the job.
    job.AddPrintData(new PagesData(2, &log, "b"), 7);
    // The whole layout has four pages: a1, a2, a3 together with b1, and b2. The range counts from
    // 1 and includes both ends, so pages 2 and 3 are recorded at places 0 and 1 of the store.
    ASSERT_TRUE(job.CreatePages(2, 3));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    // "b" goes on on the last page of "a".
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(0)->metafile), "a sida 2|");
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(1)->metafile), "a sida 3|b sida 1|");
    // Each source begins right before it prints. The end hooks wait until all sources have
    // printed, and the deletions come after the last end hook.
    EXPECT_EQ(log, (std::vector<std::string>{"a begin 0", "a print 0", "b begin 7", "b print 7", "a end", "b end",
                                             "a deleted", "b deleted"}));
}

TEST_F(PrintHandlerTest, ALastPageBeyondTheLayoutRecordsUpToTheLastPage) {
    CPrintHandler job;
    job.AddPrintData(new PagesData(3, nullptr, "a"), 0);
    // The layout has three pages, so 2 to 50 gives pages 2 and 3, and place 1 of the store holds
    // page 3.
    ASSERT_TRUE(job.CreatePages(2, 50));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(1)->metafile), "a sida 3|");
}

TEST_F(PrintHandlerTest, AnEmptyJobOrARefusingBeginStillRecordsOnePage) {
    {
        CPrintHandler job;
        // The range 0, 0 is not a proper one, so the default of 1 to 10000 stays and the whole
        // layout is recorded. Most tests here use it that way.
        EXPECT_TRUE(job.CreatePages(0, 0));
        EXPECT_EQ(job.m_pageStore.GetPageCount(), 1);
    }
    CPrintHandler job;
    auto* refusing = new PagesData(2, &log, "a");
    // With this answer "a" is not printed and "b" does not even begin, yet the layout succeeds and
    // records one page.
    refusing->beginAnswer = false;
    job.AddPrintData(refusing, 0);
    job.AddPrintData(new PagesData(2, &log, "b"), 0);
    EXPECT_TRUE(job.CreatePages(0, 0));
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 1);
    // The loop ended at the refusal; every source still gets its end.
    EXPECT_EQ(log, (std::vector<std::string>{"a begin 0", "a end", "b end", "a deleted", "b deleted"}));
}

TEST_F(PrintHandlerTest, EndPrintReachesEverySourceOnceAndOwnedSourcesAreDeleted) {
    CPrintHandler job;
    PagesData borrowed(1, &log, "lånad");
    job.AddPrintData(new PagesData(1, &log, "egen"), 0);
    job.AddPrintDataRef(&borrowed, 0);
    // CreatePages ends the print and releases the sources itself; the test makes no call of its
    // own for that.
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_EQ(std::count(log.begin(), log.end(), "egen end"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "lånad end"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "egen deleted"), 1);
    // Counted while the borrowed source is still in scope, since its own destructor would add the
    // line later.
    EXPECT_EQ(std::count(log.begin(), log.end(), "lånad deleted"), 0);
    EXPECT_EQ(borrowed.GetLinePrint(), nullptr);
    EXPECT_EQ(job.GetPrintDataCount(), 0);
    EXPECT_TRUE(job.m_ended);
}

TEST_F(PrintHandlerTest, AJobWithAttachmentsInPreviewKeepsItsSources) {
    CPrintHandler job;
    // The two flags together keep the sources after the layout. Without them CreatePages would
    // release the sources, and the second layout below would have nothing to print.
    job.m_hasOleAttachments = true;
    job.m_previewMode = 1;
    job.AddPrintData(new PagesData(2, &log, "a"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_EQ(job.GetPrintDataCount(), 1);

    // Laid out again for the printer, as the preview does.
    job.Reset(true);
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 0);
    // With the preview flag off the next layout is the final one: it releases the source, which is
    // thus deleted once over both layouts.
    job.m_previewMode = 0;
    ASSERT_TRUE(job.CreatePages(2, 2));
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 1);
    EXPECT_EQ(job.GetPrintDataCount(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a deleted"), 1);
}

TEST_F(PrintHandlerTest, AnAbortOnPageZeroRecordsNothing) {
    CPrintHandler job;
    auto* aborting = new PagesData(2, &log, "a");
    aborting->abort = true;
    job.AddPrintData(aborting, 0);
    job.AddPrintData(new PagesData(1, &log, "b"), 0);
    // An abort makes the layout fail as a whole. Nothing is recorded, although "a" has already
    // written both its pages.
    EXPECT_FALSE(job.CreatePages(0, 0));
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b print 1"), 0);
}

TEST_F(PrintHandlerTest, TheSecondOfTwoOwnPrintersIsLaidOutOnItsOwnDevice) {
    // The handles are kept in variables because the checks below compare the handles themselves: a
    // page must carry the one its source gave, not equal contents in another object.
    auto namesA = std::make_shared<const CPrinterNames>(CPrinterNames{"test", "Skrivare A", "", false});
    auto namesB = std::make_shared<const CPrinterNames>(CPrinterNames{"test", "Skrivare B", "", false});
    CPrinterMode a5;
    a5.paperSize = 11;
    auto modeA = std::make_shared<const CPrinterMode>();
    auto modeB = std::make_shared<const CPrinterMode>(a5);

    PagesData dataA(1, nullptr, "a");
    PagesData dataB(2, nullptr, "b");
    PagesData* a = &dataA;
    PagesData* b = &dataB;
    a->ownNames = namesA;
    a->ownMode = modeA;
    b->ownNames = namesB;
    b->ownMode = modeB;
    CPrintHandler job;
    job.AddPrintDataRef(a, 0);
    job.AddPrintDataRef(b, 0);
    ASSERT_TRUE(job.CreatePages(0, 0));

    // The job's ordinary printer comes first, even though both sources bring their own. The other
    // devices follow in the order of the sources.
    EXPECT_EQ(printers.devicesMade, (std::vector<std::string>{"Skrivare 1", "Skrivare A", "Skrivare B"}));
    // One page from "a" and two from "b". Unlike sources that share a printer, "b" does not go on
    // on the page of "a".
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 3);
    const CMetaPage* first = job.m_pageStore.GetPageRecord(0);
    const CMetaPage* second = job.m_pageStore.GetPageRecord(1);
    const CMetaPage* third = job.m_pageStore.GetPageRecord(2);
    EXPECT_EQ(first->printerNames, namesA);
    EXPECT_EQ(second->printerNames, namesB);
    EXPECT_EQ(second->printerMode, modeB);
    EXPECT_EQ(third->printerNames, namesB);
    EXPECT_NE(a->measuredOn, b->measuredOn);
    // Page widths are in twips: A5 is 148 mm wide, and 148 / 25.4 * 1440 is about 8390.
    EXPECT_EQ(b->pageWidth, 8390);
    // B's paper is A5: its pages are recorded on it.
    EXPECT_EQ(first->metafile->GetFrame(), CSize(21001, 29700));
    EXPECT_EQ(second->metafile->GetFrame(), CSize(14799, 21001));
    EXPECT_EQ(third->metafile->GetFrame(), CSize(14799, 21001));
}

TEST_F(PrintHandlerTest, APrinterWithoutDeviceEndsTheLayoutWithThePagesSoFar) {
    CPrintHandler job;
    job.AddPrintData(new PagesData(2, nullptr, "a"), 0);
    auto* b = new PagesData(1, nullptr, "b");
    b->ownNames = std::make_shared<const CPrinterNames>(CPrinterNames{"test", "Trasig", "", false});
    b->ownMode = std::make_shared<const CPrinterMode>();
    job.AddPrintData(b, 0);
    // Creating the device for "b" fails after "a" has been laid out. The layout stops there, but
    // the two pages of "a" are kept and CreatePages still answers true.
    printers.refusedDevices.insert("Trasig");
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_EQ(job.m_pageStore.GetPageCount(), 2);
}

TEST_F(PrintHandlerTest, WithoutAPrinterTheJobIsLaidOutOnA4) {
    printers.hasPrinter = false;
    CPrintHandler job;
    auto* data = new PagesData(1, nullptr, "a");
    job.AddPrintData(data, 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_TRUE(Messages().empty());
    // A device is still made, under an empty printer name, and no message is shown to the user.
    EXPECT_EQ(printers.devicesMade, std::vector<std::string>{""});
    EXPECT_EQ(job.m_pageStore.GetPageRecord(0)->metafile->GetFrame(), CSize(21001, 29700));
}

TEST_F(PrintHandlerTest, ASelectionWithoutMarginsAndDuplexLeavesThemAlone) {
    CPrintHandler job;
    auto* data = new PagesData(1, nullptr, "a");
    auto* selection = new CPrintSelRecord;
    // This record sets orientation and scale but no margins or duplex. The next one does the
    // reverse, so each shows what happens to the settings it leaves out.
    selection->m_orientation = 2;
    selection->m_scaleX = 80;
    selection->m_scaleY = 90;
    job.AddPrintDataSelOwned(data, selection);
    auto* margins = new CPrintSelRecord;
    margins->m_duplex = 2;
    margins->m_marginLeft = 10;
    margins->m_marginTop = 20;
    margins->m_marginRight = 30;
    margins->m_marginBottom = 40;
    job.AddPrintDataSelOwned(new PagesData(1, nullptr, "b"), margins);
    ASSERT_TRUE(job.CreatePages(0, 0));
    // Each source prints a single page, and "b" with its own selection starts on a new one instead
    // of going on after "a".
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    const CMetaPage* first = job.m_pageStore.GetPageRecord(0);
    EXPECT_EQ(first->duplex, -1);  // not set
    EXPECT_EQ(first->orientation, 2);
    EXPECT_EQ(first->scaleX, 80);
    EXPECT_EQ(first->scaleY, 90);
    EXPECT_EQ(first->metafile->GetFrame(), CSize(29700, 21001));
    const CMetaPage* second = job.m_pageStore.GetPageRecord(1);
    EXPECT_EQ(second->duplex, 2);
    EXPECT_EQ(second->orientation, 2);  // the line printer's current one
    // The text starts at the 10 mm margin (567 twips) of the second page.
    const auto& ops = second->metafile->GetOps();
    // Other operations may have been recorded before the text, so the first text is searched for
    // rather than taken from the front.
    const auto text = std::find_if(ops.begin(), ops.end(),
                                   [](const CPageRecording::Op& op) { return op.kind == CPageRecording::OpKind::Text; });
    ASSERT_NE(text, ops.end());
    EXPECT_EQ(text->x1, 567);
    // The top margin of 20 mm is 20 / 25.4 * 1440, rounded to 1134 twips.
    EXPECT_EQ(text->y1, 1134);
}

// A data source that turns its pages across and puts the orientation back
// when it is done: the next source starts upright on a page of its own.
TEST_F(PrintHandlerTest, AnOrientationPutBackHoldsForTheNextDataSource) {
    class AcrossData : public CPrintData {
    public:
        bool BeginPrint(int, PrintDialogData*) override {
            // Set before anything is printed, so the first page is already turned when the text
            // arrives.
            SetOrientation(2);
            return true;
        }
        int Print(int) override {
            SetTextStyle(0);
            PrintText(0, "tvärs", 1);
            // The page already holds text and keeps orientation 2. The change takes effect on the
            // page where "b" starts, which is why there are two pages and not a shared one.
            SetOrientation(1);
            return 1;
        }
    };
    CPrintHandler job;
    job.AddPrintData(new AcrossData, 0);
    job.AddPrintData(new PagesData(1, nullptr, "b"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    EXPECT_EQ(job.m_pageStore.GetPageRecord(0)->orientation, 2);
    EXPECT_EQ(job.m_pageStore.GetPageRecord(1)->orientation, 1);
}

TEST_F(PrintHandlerTest, NoOrientChangeKeepsThePrintersOrientation) {
    struct Case {
        short setting;
        CSize frame;
    };
    // The selection asks for orientation 2 in all three cases. Setting 1 ignores that and leaves
    // the frame upright, while 2 and 0 let the page turn. As 1 runs first, the later cases also
    // show that keepDeviceOrientation goes back to false.
    for (const Case c : {Case{1, CSize(21001, 29700)}, Case{2, CSize(29700, 21001)}, Case{0, CSize(29700, 21001)}}) {
        PrintEngine().noOrientChange = c.setting;
        CPrintHandler job;
        auto* selection = new CPrintSelRecord;
        selection->m_orientation = 2;
        job.AddPrintDataSelOwned(new PagesData(1, nullptr, "a"), selection);
        ASSERT_TRUE(job.CreatePages(0, 0));
        EXPECT_EQ(job.m_pageStore.GetPageRecord(0)->metafile->GetFrame(), c.frame) << c.setting;
        EXPECT_EQ(PrintEngine().keepDeviceOrientation, c.setting == 1);
    }
}

TEST_F(PrintHandlerTest, DevicesOfUnequalResolutionsKeepTheirOrientation) {
    class Unequal : public CScriptedPrinterSystem {
    public:
        std::unique_ptr<PrintDevice> CreateDevice(const CPrinterNames&, const CPrinterMode& m) override {
            PDeviceCaps caps = PrinterModeCaps(m);
            // Only the vertical values are changed, so the device's two resolutions differ. That
            // alone must switch keepDeviceOrientation on, as the test sets nothing in the engine.
            caps.logPixelsY = 300;
            caps.physicalHeight /= 2;
            return std::make_unique<FixedMetricsDevice>(caps);
        }
    } unequal;
    CPrintHandler job;
    job.AddPrintData(new PagesData(1, nullptr, "a"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_TRUE(PrintEngine().keepDeviceOrientation);
}

TEST_F(PrintHandlerTest, PagesAreDrawnWithTheJobsPreviewMode) {
    for (const int preview : {0, 1}) {
        // Declared before the job because the source and its command hold a pointer to it.
        std::vector<int> seen;
        class ProbeData : public CPrintData {
        public:
            explicit ProbeData(std::vector<int>* s) : m_seen(s) {}
            int Print(int) override {
                AddCommand(new PreviewProbe(m_seen));
                return 1;
            }

        private:
            std::vector<int>* m_seen;
        };
        CPrintHandler job;
        job.m_previewMode = preview;
        job.AddPrintData(new ProbeData(&seen), 0);
        ASSERT_TRUE(job.CreatePages(0, 0));
        // Exactly one entry is expected: the command is drawn once, when its page is recorded, and
        // not during the layout as well.
        EXPECT_EQ(seen, std::vector<int>{preview});
    }
}

TEST_F(PrintHandlerTest, PageItemHooksRunOnceBeforeRecording) {
    class ItemJob : public CPrintHandler {
    public:
        void ClearPageItems() override { calls.push_back("clear"); }
        // The page count comes from the finished layout, while the store is still empty. Here that
        // is 3 pages against 0 stored, so an item may depend on the total before any page is
        // recorded.
        void CollectPageItems(CMetaHandleStorage& store, int pageCount,
                              std::vector<std::unique_ptr<CPageItem>>& items) override {
            calls.push_back("collect " + std::to_string(pageCount) + " stored " +
                            std::to_string(store.GetPageCount()));
            // The item added here ends up in the job's m_pageItems, which the last check counts.
            items.push_back(std::make_unique<CPageItem>());
        }
        std::vector<std::string> calls;
    } job;
    job.AddPrintData(new PagesData(3, nullptr, "a"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    EXPECT_EQ(job.calls, (std::vector<std::string>{"clear", "collect 3 stored 0"}));
    EXPECT_EQ(job.m_pageItems.size(), 1u);
}

TEST_F(PrintHandlerTest, BeginHooksReceiveThePrinterLaidOutFor) {
    CPrintHandler job;
    PagesData data(1, nullptr, "a");
    job.AddPrintDataRef(&data, 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    ASSERT_NE(data.beginPrinter, nullptr);
    // The source has no printer of its own, so its begin hook gets the job's ordinary one.
    EXPECT_EQ(data.beginPrinter->device, "Skrivare 1");
}

TEST_F(PrintHandlerTest, SetHeaderTitleHeadsThePagesThatFollow) {
    CPrintHandler job;
    job.SetHeaderTitle("Koncernen", true, false);
    job.AddPrintData(new PagesData(2, nullptr, "a"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    // The title comes first, then the page number switched on by the first flag, then the source's
    // own text. The header is repeated on page 2, not just printed where the job starts.
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(1)->metafile), "Koncernen|Sida 2|a sida 2|");
}

TEST_F(PrintHandlerTest, AHeaderOffSwitchesTheHeaderOffForTheSourcesAfterIt) {
    CPrintHandler job;
    job.AddHeader("Med rubrik", "", "", false, false);
    job.AddPrintData(new PagesData(1, nullptr, "a"), 0);
    // Takes its place in the list like a source and acts when the layout reaches it. Page 1 has
    // its header by then and keeps it; page 2 is started afterwards and gets none.
    job.AddHeaderOff();
    job.AddPrintData(new PagesData(2, nullptr, "b"), 0);
    ASSERT_TRUE(job.CreatePages(0, 0));
    // "b" goes on on the page of "a"; its own second page has no header.
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(0)->metafile), "Med rubrik|a sida 1|b sida 1|");
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(1)->metafile), "b sida 2|");
}

}  // namespace

namespace {

// A data source whose printing throws once, as the model's range-checked
// accessors may.
class ThrowingData : public PagesData {
public:
    ThrowingData() : PagesData(2, nullptr, "k") {}
    int Print(int param) override {
        if (throwOnce) {
            // Cleared before the throw, so that the second layout takes the ordinary path and
            // prints the two pages.
            throwOnce = false;
            // Leaves some content behind, so the layout is broken off halfway and not before it
            // has begun.
            PrintText(0, "före", 1);
            throw CInvalidArgException();
        }
        return PagesData::Print(param);
    }
    bool throwOnce = true;
};

TEST_F(PrintHandlerTest, ALayoutAfterADataSourceThrewWorks) {
    CPrintHandler job;
    job.AddPrintData(new ThrowingData, 0);
    // The exception passes through CreatePages to the caller. The source must stay in the job, as
    // the layout below prints it again.
    EXPECT_THROW(job.CreatePages(0, 0), CInvalidArgException);
    EXPECT_EQ(PrintEngine().currentPrintData, nullptr) << "no pointer to the source is left behind";
    EXPECT_EQ(job.GetLinePrint().GetMeasuringDevice(), nullptr) << "nor to the devices of the failed layout";
    // The same job lays out again, not as a nested layout.
    ASSERT_TRUE(job.CreatePages(0, 0));
    ASSERT_EQ(job.m_pageStore.GetPageCount(), 2);
    EXPECT_EQ(Texts(*job.m_pageStore.GetPageRecord(1)->metafile), "k sida 2|");
}

}  // namespace
