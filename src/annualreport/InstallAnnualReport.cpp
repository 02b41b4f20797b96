#include "annualreport/InstallAnnualReport.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/format/MatrixFields.h"
#include "annualreport/print/ArPrintouts.h"
#include "annualreport/rtfexport/ArRtfExport.h"
#include "annualreport/values/ArCheckReport.h"
#include "shell/groupio/GroupIoServices.h"

void InstallAnnualReport() {
    InstallMatrixFieldValues();
    InstallArPrintouts();
    // The closing check reads the notes and marked sums of the report.
    static CArCheckReportSource checkReportSource;
    (void)SetCheckReportSource(&checkReportSource);
    // Every group made from here on holds the annual-report controller.
    (void)SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
    GroupIoServicesState& io = GroupIoServices();
    io.hasAnnualReport = [] {
        const CArReportCtrl* ctrl = GetArReportCtrl();
        return ctrl && ctrl->HasDocument();
    };
    io.saveAnnualReport = [] {
        if (CArReportCtrl* ctrl = GetArReportCtrl()) (void)ctrl->Save();
    };
    io.exportAnnualReportTemplate = [](const CString& path) {
        CArReportCtrl* ctrl = GetArReportCtrl();
        return ctrl && ctrl->ExportData(path);
    };
    io.writeAnnualReportRtf = [](const CString& path, const CString& groupName, const CString& orgNo) {
        return WriteAnnualReportRtf(path, groupName, orgNo);
    };
}
