#include "areditor/InstallArEditor.h"

#include "areditor/format/ArFormatInstall.h"
#include "areditor/lock/LockDlg.h"

void InstallArEditor() {
    // Filled by the editor's pieces as they land: each registers its dialog
    // or window behind the hook that keeps its command greyed until then.
    InstallArFormatDialogs();
    InstallLockDialog();
}
