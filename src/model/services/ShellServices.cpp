/*
 * Holds the one state record through which the data model reaches the shell, and wraps its hooks,
 * launch data and folder paths. Each wrapper looks the record up at call time, so a hook installed
 * later takes effect at once, and an empty hook makes the call do nothing. Group paths build on
 * the folder stored by SetGroupFolder, which must therefore run first.
 */
#include "model/services/ShellServices.h"

#include "foundation/env/Message.h"
#include "foundation/files/Path.h"
#include "model/data/SamtrakData.h"
#include "model/services/CompanyRecords.h"
#include "model/services/KHAppData.h"
#include "platform/FileSystem.h"

ShellServicesState& ShellServices() {
    static ShellServicesState state;
    return state;
}

// Drops the own launch data and the check list with the hooks, so references fetched earlier may
// dangle; the warning count stays.
void ResetShellServices() { ShellServices() = ShellServicesState(); }

namespace {

// Takes the pointer by reference so that the fallback object is recorded in the state: later calls
// return the same one until the application installs its own.
CKHAppData& Installed(CKHAppData*& installed, std::shared_ptr<CKHAppData>& own) {
    if (!installed) {
        if (!own) own = std::make_shared<CKHAppData>();
        installed = own.get();
    }
    return *installed;
}

}  // namespace

CKHAppData& StartKHAppData() {
    ShellServicesState& state = ShellServices();
    return Installed(state.khStart, state.ownKHStart);
}

CKHAppData& GroupKHAppData() {
    ShellServicesState& state = ShellServices();
    return Installed(state.khData, state.ownKHData);
}

bool GroupMayBeWritten() { return GroupKHAppData().m_bReadWrite != 0; }

void UpdateBilageLista() {
    if (const auto& hook = ShellServices().refreshDocumentTree) hook();
}

void NotifyGroupFiguresChanged() {
    const CSamtrakData* group = GetSamtrakData();
    if (!group || !group->m_bOpen) return;
    if (const auto& hook = ShellServices().groupFiguresChanged) hook();
}

void UpdateDocumentTree() {
    if (const auto& hook = ShellServices().repaintDocumentTree) hook();
}

void SelectDocument(CDocTempl& document) {
    if (const auto& hook = ShellServices().selectTreeDocument) hook(document);
}

CBolagDelPost& GetKlarCheckList() {
    ShellServicesState& services = ShellServices();
    if (!services.klarCheckList) services.klarCheckList = CreateBolagDelPost(CBolagDelPost::kKlarCheckList);
    return *services.klarCheckList;
}

CString CanonicalGroupFolder(const CString& folder) {
    CString canonical;
    if (filesys::MakeCanonicalFolder(folder, canonical)) return canonical;
    // Overwrites whatever the failed call left in the result.
    canonical = folder;
    AddBackslash(canonical);
    return canonical;
}

void SetGroupFolder(const CString& folder) { ShellServices().groupFolder = CanonicalGroupFolder(folder); }

CString JoinGroupPath(const CString& groupFolder, const char* name) {
    CString path(groupFolder);
    AddBackslash(path);
    return path + name;
}

CString GetGroupFilePath(const char* fileName) { return JoinGroupPath(ShellServices().groupFolder, fileName); }

CString GetGroupBinFilePath(const char* fileName) {
    // The temporary CString lives until the full expression ends, so its c_str() stays valid
    // during the join.
    return JoinGroupPath(ShellServices().groupFolder, (CString("bin/") + fileName).c_str());
}

CString GetTemplateFilePath(const char* fileName) {
    return CombineFolderPath(ShellServices().programDataFolder, "mall") + fileName;
}

namespace {

int g_modelWarnings = 0;

}  // namespace

int GetModelWarningCount() { return g_modelWarnings; }

void ReportModelWarning(const char* text) {
    // Counted before the mode is chosen, so comparing counts also works in silent mode.
    ++g_modelWarnings;
    if (ShellServices().silent) {
        CollectMessage(text);
    } else {
        MessageWarning(text);
    }
}
