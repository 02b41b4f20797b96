// The company table's printout: print copies of the table data (print,
// page-number restart and landscape flags set) that show one company in
// the default view, "RR/BR" with every row, whatever a window shows.
#pragma once

#include <memory>

class CBolag;
class CFTabData;
class CPrintHandler;

std::unique_ptr<CFTabData> MakeFTabPrintCopy(bool previousYear, CBolag* company);
// Adds the copy to the job behind a header object of its own; false when
// the job refused it.
bool AddFTabPrintCopy(CPrintHandler& job, CFTabData& copy);
// The company's table of the year kind laid out and shown in the modal
// preview; nothing without a company or when no page was laid out.
void PreviewFTab(bool previousYear, CBolag* company);
