#include "annualreport/rtfexport/ArRtfExport.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/print/RepVisitorPrint.h"
#include "printroad/print/RtfFile.h"
#include "shell/app/ReportSettings.h"

bool WriteAnnualReportRtf(const CString& path, const CString& title, const CString& subtitle,
                          CFontNameCollection* fonts) {
    CArReportCtrl* ctrl = GetArReportCtrl();
    if (!ctrl || !ctrl->GetDataDoc()) return false;
    CRepVisitorPrint visitor;
    visitor.SetReportCtrl(ctrl);
    visitor.SetRtfTables(ReportSettings().rtfTable != 0);
    CFontNameCollection installed;
    if (!fonts) {
        installed.Collect();
        fonts = &installed;
    }
    return visitor.ExportRtf(path, *fonts, title, subtitle);
}
