/*
 * Makes one pass over the pages per copy and sorts them into print documents. For each page the
 * printer is settled first, then duplex and orientation, and only then whether the open document
 * can take it or a new one must start. Pages are appended to the last document of the plan, so one
 * has to be started before anything is sent.
 */
#include "printroad/job/PrintPlan.h"

#include <memory>

#include "printroad/device/PrintDevice.h"

namespace {

// A4 in 0.01 mm, for a page without a recording.
constexpr CSize kA4Frame(21000, 29700);

CSize FrameOf(const CMetaPage& page) {
    if (!page.metafile) return kA4Frame;
    const CSize frame = page.metafile->GetFrame();
    return frame.cx > 0 && frame.cy > 0 ? frame : kA4Frame;
}

}  // namespace

std::vector<CPlannedDocument> PlanPrint(std::vector<CMetaPage>& pages, const CPrintPlanSettings& settings) {
    std::vector<CPlannedDocument> plan;
    const CPrintRange& range = settings.range;
    const int count = static_cast<int>(pages.size());

    // The current printer and its setup as this printing changes it; the
    // application's own setup is never changed.
    PrinterNamesHandle currentNames = settings.names;
    PrinterModeHandle currentMode = settings.mode;
    CPrinterMode setup = currentMode ? *currentMode : CPrinterMode();

    // Settled pages hold 1..2 and 1..3, so -2 matches none: the first page sent takes the branch
    // that sets target and opens a document.
    int lastOrientation = -2;
    int lastDuplex = -2;
    bool open = false;
    int pagesSent = 0;
    int pagesInDocument = 0;
    CSize target = kA4Frame;

    auto startDocument = [&] {
        CPlannedDocument document;
        document.names = currentNames;
        // A copy of setup as it stands now; later changes to setup do not reach documents already
        // planned.
        document.mode = std::make_shared<const CPrinterMode>(setup);
        document.target = target;
        plan.push_back(std::move(document));
        open = true;
        pagesInDocument = 0;
    };
    auto endDocument = [&] { open = false; };
    auto send = [&](int pageIndex, CSize playSize) {
        plan.back().pages.push_back(CPlannedPage{pageIndex, playSize});
        ++pagesSent;
        ++pagesInDocument;
    };

    for (int copy = 1; copy <= range.copies; ++copy) {
        if (copy >= 2 && open) endDocument();
        for (int j = 0; j < count; ++j) {
            // The range counts from 0 while odd and even go by the page number j + 1: first 2 and
            // last 4 select pages 3 to 5, of which 3 and 5 are odd.
            if (j < range.first) continue;
            if (j > range.last) break;
            const bool odd = (j + 1) % 2 == 1;
            if ((odd && !range.oddPages) || (!odd && !range.evenPages)) continue;

            CMetaPage& page = pages[static_cast<size_t>(j)];
            PrinterNamesHandle names = settings.names;
            PrinterModeHandle mode = settings.mode;
            if (page.printerNames && page.printerMode) {
                names = page.printerNames;
                mode = page.printerMode;
            }
            if (!IsSamePrinter(names, mode, currentNames, currentMode)) {
                if (open) endDocument();
                currentNames = names;
                currentMode = mode;
                setup = currentMode ? *currentMode : CPrinterMode();
            }

            // The settled values stay in the page record, so a second copy finds them there and
            // not -1.
            if (page.duplex == -1) page.duplex = setup.duplex;
            if (page.duplex < 1 || page.duplex > 3) page.duplex = 1;
            if (page.orientation == -1) page.orientation = setup.orientation;
            if (page.orientation != 1 && page.orientation != 2) page.orientation = 1;

            if (page.orientation == lastOrientation && page.duplex == lastDuplex) {
                if (settings.onePagePerDocument) {
                    if (pagesSent > 0 && open) endDocument();
                    startDocument();
                } else if (!open) {
                    startDocument();
                }
            } else {
                if (open) endDocument();
                if (!settings.keepDeviceOrientation || setup.duplex != page.duplex) {
                    setup.duplex = page.duplex;
                    if (!settings.keepDeviceOrientation) setup.orientation = page.orientation;
                }
                lastOrientation = page.orientation;
                lastDuplex = page.duplex;
                // The first page of a run sets the sheet; later pages with the same orientation
                // and duplex are played into this size even when their own frame differs.
                target = FrameOf(page);
                startDocument();
            }

            // After 3 pages in a duplex document the next would land on the back of the second
            // sheet; the blank takes that side and the page begins the third sheet.
            if (page.newSheet && page.duplex != 1 && pagesInDocument % 2 == 1) send(-1, target);

            CSize play = target;
            // The scales multiply: a width of 21000 with scaleX 50 gives 10500, and a print
            // percentage of 50 then makes it 5250.
            if (page.scaleX != 100) play.cx = MulDiv(play.cx, page.scaleX, 100);
            if (page.scaleY != 100) play.cy = MulDiv(play.cy, page.scaleY, 100);
            if (settings.printPercentage != 100) {
                play.cx = MulDiv(play.cx, settings.printPercentage, 100);
                play.cy = MulDiv(play.cy, settings.printPercentage, 100);
            }
            send(j, play);
        }
    }
    return plan;
}

int CountPlannedPages(const std::vector<CPlannedDocument>& plan) {
    int n = 0;
    for (const CPlannedDocument& document : plan) n += static_cast<int>(document.pages.size());
    return n;
}
