#include "model/services/ShellServices.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/services/KHAppData.h"

ShellServicesState& ShellServices() {
    static ShellServicesState state;
    return state;
}

void ResetShellServices() { ShellServices() = ShellServicesState(); }

bool GroupMayBeWritten() {
    const CKHAppData* launch = ShellServices().khData;
    return !launch || launch->m_bReadWrite != 0;
}

CString GetGroupFilePath(const char* fileName) { return ShellServices().groupFolder + fileName; }

CString GetGroupBinFilePath(const char* fileName) {
    return CombineFolderPath(ShellServices().groupFolder, "bin") + fileName;
}

CString GetTemplateFilePath(const char* fileName) {
    return CombineFolderPath(ShellServices().programDataFolder, "mall") + fileName;
}

void ReportModelWarning(const char* text) {
    if (ShellServices().silent) {
        CollectMessage(text);
    } else {
        MessageWarning(text);
    }
}
