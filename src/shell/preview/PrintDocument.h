// A print job that knows where it is going: the printer, a preview, a PDF
// file or a mail. The application's print entry points make their jobs
// with CreatePrintDocument.
#pragma once

#include <memory>

#include "printroad/job/PrintHandler.h"

// Where a job's pages go. The numbers are stored by the callers' settings.
enum PrintJobDestination : int {
    kJobNotChosen = 0,
    kJobToPrinter = 1,
    kJobToPreview = 2,
    kJobToPdfFile = 3,
    kJobToEmail = 4,
};

class CPrintDocument : public CPrintHandler {
public:
    CPrintDocument() = default;

    int m_destination = kJobNotChosen;
    // A preview is shown in the modal preview dialog, not in a window of
    // the main frame.
    bool m_modal = true;
};

// A new job for the destination: pages kept for the preview only, the
// print dialog shown when printDialog is non-zero (-1 counts as 0), the
// modal preview chosen.
std::unique_ptr<CPrintDocument> CreatePrintDocument(int destination, int printDialog);
