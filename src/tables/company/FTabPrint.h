// The company table's printout: print copies of the table data (print,
// page-number restart and landscape flags set) that show one company in
// the default view, "RR/BR" with every row, whatever a window shows.
#pragma once

#include <memory>

class CBolag;
class CFTabData;
class CPrintHandler;

std::unique_ptr<CFTabData> MakeFTabPrintCopy(bool previousYear, CBolag* company);
// A preview job holding one such copy (the job owns it) behind its header
// object; none without a company.
std::unique_ptr<CPrintHandler> MakeFTabPrintJob(bool previousYear, CBolag* company);
// The company's table of the year kind laid out and shown in the modal
// preview; nothing without a company or when no page was laid out.
void PreviewFTab(bool previousYear, CBolag* company);
