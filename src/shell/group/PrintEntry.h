// The print entry points of the worksheets, tables and the annual-report
// editor (printing without the print centre), and the search for the
// info-line window.
#pragma once

#include <memory>

#include "platform/CString.h"

class CPrintData;
class CPrintHandler;
class QWidget;

// A printout stops after this many pages.
inline constexpr int kMaxPrintPages = 10000;

// Where PrintOrPreview sends a printout: any destination but the preview
// prints.
enum PrintDestination : int { kDestinationPrinter = 0, kDestinationPreview = 2 };

// A new print job: preview mode as asked, the print dialog shown before
// printing.
std::unique_ptr<CPrintHandler> NewPrintHandler(bool preview);

// Lays the printable out into the job (option is handed to it) and records
// at most kMaxPrintPages pages; true when there is a page.
bool PaginatePrintout(CPrintHandler& job, CPrintData& printable, int option);

// The name of a job, as its PDF file is proposed: what it prints
// ("Utskrift" when that is empty) and the open group's name after it.
CString PrintJobName(const CString& printout);

// Prints or previews the printable: a job for the destination, laid out,
// then shown in the modal preview (kDestinationPreview), from which the
// user prints, or else printed (with the print dialog when the job asks for
// it); the job goes afterwards. title names the printout (PrintJobName).
void PrintOrPreview(CPrintData& printable, int destination, int option, const CString& title = CString());

// Shows a laid-out job in the modal preview; the job goes with it.
void ShowModalPreview(std::unique_ptr<CPrintHandler> job);

// The open info-line window ("CKvistelMDI") among the main frame's
// children; none while it does not exist.
QWidget* FindKvistelWindow();
