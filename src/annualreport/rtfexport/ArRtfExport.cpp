#include "annualreport/rtfexport/ArRtfExport.h"

#include <memory>

#include "annualreport/print/RepVisitorPrint.h"
#include "model/services/ReportPrintSettings.h"
#include "printroad/job/PrintHandler.h"
#include "printroad/print/RtfFile.h"

namespace {

// The contents with the pages the printout gives each document: the report
// laid out as the print centre lays it out. None when no page could be made.
std::unique_ptr<CRepTocList> ArRtfPrintedContents(const CArReportContext& report) {
    CRepVisitorPrint paper(report);
    CPrintHandler job;
    job.AddHeaderObject(&paper, 0);
    job.AddPrintDataRef(&paper, 0);
    if (!job.CreatePages(1, 10000)) return nullptr;
    return std::make_unique<CRepTocList>(paper.GetTocList());
}

}  // namespace

bool WriteAnnualReportRtf(const CArReportContext& report, const CString& path, const CString& title,
                          const CString& subtitle, CFontNameCollection* fonts) {
    if (!report.document) return false;
    // RTF knows no pages until a reader lays it out: the contents' page
    // fields start with the printout's pages.
    const std::unique_ptr<CRepTocList> contents = ArRtfPrintedContents(report);
    std::unique_ptr<CRepVisitorPrint> visitor = contents ? std::make_unique<CRepVisitorPrint>(report, *contents)
                                                         : std::make_unique<CRepVisitorPrint>(report);
    visitor->SetRtfTables(ReportSettings().rtfTable != 0);
    CFontNameCollection installed;
    if (!fonts) {
        installed.Collect();
        fonts = &installed;
    }
    return visitor->ExportRtf(path, *fonts, title, subtitle);
}
