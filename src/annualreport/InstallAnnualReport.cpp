#include "annualreport/InstallAnnualReport.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/values/ArCheckReport.h"
#include "model/services/GroupDialogs.h"

// The hooks below are the edges where there is one report: the open
// group's. Each asks for it when it runs, through the report's controller.
void InstallAnnualReport() {
    // The closing check reads the notes and marked sums of the report.
    static CArCheckReportSource checkReportSource(&OpenArReportContext);
    (void)SetCheckReportSource(&checkReportSource);
    // Every group made from here on holds the annual-report controller.
    (void)SetReportCtrlFactory([] { return std::make_unique<CArReportCtrl>(); });
    // Changed period keywords send finished parts of the report that show
    // them back to "Ändrad".
    GroupDialogServices().applyChangedKeywords = [](const std::vector<CString>& keywords) {
        std::vector<CString> names = keywords;
        UpdateReportFields(GetArReportCtrl(), names);
    };
}
