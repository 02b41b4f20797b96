// Which print documents a printing of recorded pages makes, and what each
// holds: pages of the range, copies, odd and even pages, the printer of each
// page, the orientation and duplex every document is printed with, blank
// pages that let a page begin on the front of a sheet, the scale each page
// is played with, and one document per page when so set.
//
// Planning is pure: it only reads the pages and settings (and puts the
// duplex and orientation it settles on back into the page records).
#pragma once

#include <vector>

#include "printroad/job/PageStore.h"
#include "printroad/print/Printer.h"
#include "platform/Geometry.h"

struct CPrintPlanSettings {
    CPrintRange range;
    bool onePagePerDocument = false;
    // Pages keep the printer's orientation (the switch of the print job).
    bool keepDeviceOrientation = false;
    int printPercentage = 100;
    // The printer of pages without their own: the one the print dialog
    // chose, or the application's default printer.
    PrinterNamesHandle names;
    PrinterModeHandle mode;
};

struct CPlannedPage {
    int pageIndex = -1;  // -1: a blank page
    CSize playSize;      // the page's frame is played into (0, 0) - playSize, 0.01 mm
};

struct CPlannedDocument {
    PrinterNamesHandle names;
    PrinterModeHandle mode;  // the printer's setup with the document's orientation and duplex
    CSize target;            // the sheet of every page of the document, 0.01 mm
    std::vector<CPlannedPage> pages;
};

// Plans the printing of the pages. A page's duplex of -1 becomes the
// printer's and one outside 1..3 becomes 1; an orientation of -1 becomes the
// printer's and one outside 1..2 becomes 1; both are stored back.
std::vector<CPlannedDocument> PlanPrint(std::vector<CMetaPage>& pages, const CPrintPlanSettings& settings);

// Pages sent by a plan, blank pages included.
int CountPlannedPages(const std::vector<CPlannedDocument>& plan);
