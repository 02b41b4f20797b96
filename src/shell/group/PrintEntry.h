// The print entry points of the worksheets, tables and the annual-report
// editor (printing without the print centre), and the search for the
// info-line window.
#pragma once

#include <memory>

class CPrintData;
class CPrintHandler;
class QWidget;

// A printout stops after this many pages.
inline constexpr int kMaxPrintPages = 10000;

// Where PrintOrPreview sends a printout.
enum PrintDestination : int { kDestinationPrinter = 0, kDestinationPreview = 2 };

// A new print job: preview mode as asked, the print dialog shown before
// printing.
std::unique_ptr<CPrintHandler> NewPrintHandler(bool preview);

// Lays the printable out into the job (option is handed to it) and records
// at most kMaxPrintPages pages; true when there is a page.
bool PaginatePrintout(CPrintHandler& job, CPrintData& printable, int option);

// Prints the printable: a job for the destination, laid out, then printed
// (with the print dialog when the job asks for it); the job goes afterwards.
// The preview destination shows nothing until the preview windows exist.
void PrintOrPreview(CPrintData& printable, int destination, int option);

// The open info-line window ("CKvistelMDI") among the main frame's
// children; none while it does not exist.
QWidget* FindKvistelWindow();
