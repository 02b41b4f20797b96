#include "annualreport/rtfexport/ArRtfExport.h"

#include "annualreport/print/RepVisitorPrint.h"
#include "printroad/print/RtfFile.h"
#include "shell/app/ReportSettings.h"

bool WriteAnnualReportRtf(const CArReportContext& report, const CString& path, const CString& title,
                          const CString& subtitle, CFontNameCollection* fonts) {
    if (!report.document) return false;
    CRepVisitorPrint visitor(report);
    visitor.SetRtfTables(ReportSettings().rtfTable != 0);
    CFontNameCollection installed;
    if (!fonts) {
        installed.Collect();
        fonts = &installed;
    }
    return visitor.ExportRtf(path, *fonts, title, subtitle);
}
