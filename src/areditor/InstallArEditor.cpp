#include "areditor/InstallArEditor.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "annualreport/visitors/RepVisitorCheckField.h"
#include "areditor/format/ArFormatInstall.h"
#include "areditor/company/ForetagsUppgAR.h"
#include "areditor/lock/LockDlg.h"
#include "areditor/matrix/MatrixInstall.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/window/ArMDI.h"
#include "model/services/GroupDialogs.h"

void InstallArEditor() {
    // Filled by the editor's pieces as they land: each registers its dialog
    // or window behind the hook that keeps its command greyed until then.
    InstallArFormatDialogs();
    InstallLockDialog();
    InstallCompanyDetailsDialog();
    // Changed company details and period keywords send finished parts of
    // the report that show them back to "Ändrad".
    (void)SetArFieldCheck([](CReportDoc& doc, const std::vector<CString>& fieldNames) {
        if (fieldNames.empty()) return;
        CheckArDocumentFields(doc, fieldNames);
        RepaintArWindow();
    });
    GroupDialogServices().applyChangedKeywords = [](const std::vector<CString>& keywords) {
        std::vector<CString> names = keywords;
        RefreshArWindows(names);
    };
    InstallMatrix();
    InstallMatrixWindow();
    // The annual-report window with the editor: 33106 turns live.
    InstallArWindow();
}
