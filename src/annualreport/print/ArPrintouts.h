// What the annual report's printout gives the print centre: the report's
// top-level documents to choose from and the printout of the chosen ones,
// each over the report it is given. The print centre's provider over them
// is the shell's (shell/print/ArReportPrintouts.h).
#pragma once

#include <memory>
#include <vector>

#include "annualreport/values/ReportContext.h"
#include "platform/CString.h"

class CPrintData;

// One top-level document of the print selection: its name and whether it
// prints.
struct ArDocumentChoice {
    CString name;
    bool chosen = true;
};

// The top-level headings of the report's data document, each chosen.
std::vector<ArDocumentChoice> CollectArDocuments(const CArReportContext& report);
// The printout of the chosen top-level headings of the report; none without
// a data document. The choice lists the documents a collection found; they
// are matched again by place and name, so a choice made over another
// document leaves nothing out by mistake.
std::unique_ptr<CPrintData> MakeArPrintout(const CArReportContext& report, const std::vector<ArDocumentChoice>& choice);
