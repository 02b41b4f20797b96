#include "model/services/ShellServices.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/services/CompanyRecords.h"
#include "model/services/KHAppData.h"

ShellServicesState::ShellServicesState()
    : startKHAppData(std::make_shared<CKHAppData>()), groupKHAppData(std::make_shared<CKHAppData>()) {}

ShellServicesState& ShellServices() {
    static ShellServicesState state;
    return state;
}

void ResetShellServices() { ShellServices() = ShellServicesState(); }

CKHAppData& StartKHAppData() {
    ShellServicesState& services = ShellServices();
    if (!services.startKHAppData) services.startKHAppData = std::make_shared<CKHAppData>();
    return *services.startKHAppData;
}

CKHAppData& GroupKHAppData() {
    ShellServicesState& services = ShellServices();
    if (!services.groupKHAppData) services.groupKHAppData = std::make_shared<CKHAppData>();
    return *services.groupKHAppData;
}

CBolagDelPost& GetKlarCheckList() {
    ShellServicesState& services = ShellServices();
    if (!services.klarCheckList) services.klarCheckList = CreateBolagDelPost(CBolagDelPost::kKlarCheckList);
    return *services.klarCheckList;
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
