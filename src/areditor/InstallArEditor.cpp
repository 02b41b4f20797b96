#include "areditor/InstallArEditor.h"

#include "annualreport/controller/ArReportCtrl.h"
#include "areditor/format/ArFormatInstall.h"
#include "areditor/company/ForetagsUppgAR.h"
#include "areditor/lock/LockDlg.h"
#include "areditor/matrix/MatrixInstall.h"
#include "areditor/matrixwnd/MatrixDlg.h"
#include "areditor/window/ArMDI.h"

void InstallArEditor() {
    // Filled by the editor's pieces as they land: each registers its dialog
    // or window behind the hook that keeps its command greyed until then.
    InstallArFormatDialogs();
    InstallLockDialog();
    InstallCompanyDetailsDialog();
    // Changed company details and period keywords send finished parts of
    // the report that show them back to "Ändrad" (the report's controller
    // does it); the open window shows them again.
    (void)SetArFieldCheckListener([](const std::vector<CString>&) { RepaintArWindow(); });
    InstallMatrix();
    InstallMatrixWindow();
    // The annual-report window with the editor: 33106 turns live.
    InstallArWindow();
}
