#include "areditor/InstallArEditor.h"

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
    InstallMatrix();
    InstallMatrixWindow();
    // The annual-report window with the editor: 33106 turns live; the
    // window repaints after the report's field check.
    InstallArWindow();
}
