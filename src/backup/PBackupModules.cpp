// The module list: adding modules, submodules, folders and information
// entries, and walking the list.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "backup/PBackup.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"

namespace {

// The n-th tab-separated field of a module name.
CString NameField(const CString& name, int n) {
    int start = 0;
    for (int i = 0; i < n; ++i) {
        start = name.Find('\t', start);
        if (start < 0) return CString();
        ++start;
    }
    const int end = name.Find('\t', start);
    return end < 0 ? name.Mid(start) : name.Mid(start, end - start);
}

}  // namespace

bool CPBackup::IsInfoModule(const CPModuleInfo& module) { return NameField(module.m_strName, 0) == kInfoModuleTag; }

bool CPBackup::AddModule(const CString& name, const CString& folder) {
    if (m_nMode == kModeRestore) return false;
    DropEmptyTail();
    for (size_t i = 0; i < m_modules.size();) {
        if (m_modules[i]->m_strName.CompareNoCase(name) == 0) {
            WriteTraceLog(FormatString("Dubbla moduler: %s", name));
            const int answer = OnDuplicateModule();
            if (answer == IDCANCEL || answer == IDNO) return false;
            if (answer == IDYES) {
                RemoveModule(i);
                --m_nModules;
                continue;
            }
        }
        ++i;
    }
    auto module = std::make_unique<CPModuleInfo>();
    module->m_strName = name;
    module->m_strFolder = folder;
    AddBackslash(module->m_strFolder);
    m_pAddModule = module.get();
    m_modules.push_back(std::move(module));
    ++m_nModules;
    return true;
}

bool CPBackup::AddSubmodule(const CString& name) {
    if (m_nMode == kModeRestore || !m_pAddModule) return false;
    CPModuleInfo& module = *m_pAddModule;
    while (!module.m_submodules.empty() && module.m_submodules.back()->m_files.empty())
        RemoveSubmodule(module, module.m_submodules.size() - 1);
    for (size_t i = 0; i < module.m_submodules.size();) {
        if (module.m_submodules[i]->m_strName.CompareNoCase(name) == 0) {
            WriteTraceLog(FormatString("Dubbla submoduler: %s", name));
            const int answer = OnDuplicateSubmodule();
            if (answer == IDCANCEL || answer == IDNO) return false;
            if (answer == IDYES) {
                RemoveSubmodule(module, i);
                continue;
            }
        }
        ++i;
    }
    auto submodule = std::make_unique<CPSubmoduleInfo>();
    submodule->m_strName = name;
    module.m_submodules.push_back(std::move(submodule));
    return true;
}

bool CPBackup::AddFolder(const CString& patternIn) {
    if (m_nMode == kModeRestore || !m_pAddModule) return false;
    CString pattern = patternIn;
    pattern.Replace('/', '\\');  // the archive's separator, whichever the caller wrote
    const int cut = pattern.ReverseFind('\\');
    const CString prefix = cut >= 0 ? pattern.Left(cut + 1) : CString();
    const CString mask = pattern.Mid(cut + 1);
    // The module's folder is held from its first folder on, and the files
    // are listed and later opened in it: a name below it is never looked
    // up again from the module's path.
    CPModuleInfo& module = *m_pAddModule;
    if (!module.m_heldFolder.IsOpen() && !filesys::OpenFolder(module.m_strFolder, module.m_heldFolder)) return true;
    // The pattern's folders, each opened in the one before without
    // following a link.
    filesys::HeldFolder below[2];
    const filesys::HeldFolder* folder = &module.m_heldFolder;
    int at = 0;
    int start = 0;
    for (int next = prefix.Find('\\'); next >= 0; next = prefix.Find('\\', start)) {
        const CString name = prefix.Mid(start, next - start);
        start = next + 1;
        if (name.IsEmpty()) continue;
        if (!filesys::OpenFolderIn(*folder, name, false, below[at])) return true;
        below[1 - at].Close();
        folder = &below[at];
        at = 1 - at;
    }
    CString searchFolder = module.m_strFolder + prefix;
    searchFolder.Replace('\\', '/');
    AddFilesBelow(*folder, searchFolder, prefix, mask);
    return true;
}

void CPBackup::AddFilesBelow(const filesys::HeldFolder& folder, const CString& searchFolder, const CString& prefix,
                             const CString& mask) {
    std::vector<std::string> natives;
    if (!folder.IsOpen() || !filesys::ListFolderAt(folder.Descriptor(), natives)) return;
    std::vector<CString> names;
    for (const std::string& native : natives) {
        const CString name = filesys::FromNative(native);
        if (!MatchesFindPattern(mask, name)) continue;
        // The archive holds cp1252 names with '\' between folders: a name
        // with no such form, or with a '\' of its own, would come back as
        // another file. The run refuses to start; nothing is renamed.
        if (filesys::ToNative(name.view()) != native || name.Find('\\') >= 0) {
            if (m_strRefusedName.IsEmpty()) m_strRefusedName = searchFolder + name;
            continue;
        }
        names.push_back(name);
    }
    // The order the folder's listing shows: letters without regard to case.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) {
        const int c = cp1252::CompareNoCase(a.view(), b.view());
        return c != 0 ? c < 0 : a < b;
    });

    for (const CString& name : names) {
        const CString path = searchFolder + name;
        // What the entry itself is: a link is never followed (to a folder
        // it could lead round in a circle or out of the module's folder, to
        // a file it would pack whatever file the link's maker chose).
        switch (filesys::GetEntryTypeIn(folder, name)) {
            case filesys::HeldEntryType::kFolder: {
                filesys::HeldFolder sub;
                if (filesys::OpenFolderIn(folder, name, false, sub))
                    AddFilesBelow(sub, path + "/", prefix + name + "\\", mask);
                break;
            }
            case filesys::HeldEntryType::kFile:
                if (IsTempFileName(name)) {
                    // A remainder of an interrupted restore, read-only or not.
                    (void)filesys::ClearReadOnlyAt(folder.Descriptor(), filesys::ToNative(name.view()), path);
                    (void)filesys::DeleteFileIn(folder, name);
                    break;
                }
                if (m_pAddModule->m_submodules.empty()) AddSubmodule(CString());
                if (!m_pAddModule->m_submodules.empty()) {
                    auto file = std::make_unique<CPFileInfo>();
                    file->m_strName = prefix + name;
                    m_pAddModule->m_submodules.back()->m_files.push_back(std::move(file));
                }
                break;
            case filesys::HeldEntryType::kLink:
                m_leftOut.push_back(path + " (länk)");
                break;
            case filesys::HeldEntryType::kOther:
                // Pipes, devices and sockets hold no file to keep.
                m_leftOut.push_back(path + " (ingen vanlig fil)");
                break;
            case filesys::HeldEntryType::kMissing:
                break;  // gone since the listing
        }
    }
}

void CPBackup::AddInfoEntry(const CString& key, const CString& value) {
    if (m_nMode == kModeRestore) return;
    const CString name = CString(kInfoModuleTag) + "\t" + key + "\t" + value;
    for (const std::unique_ptr<CPModuleInfo>& module : m_modules) {
        if (IsInfoModule(*module) && NameField(module->m_strName, 1).CompareNoCase(key) == 0) {
            module->m_strName = name;
            return;
        }
    }
    auto module = std::make_unique<CPModuleInfo>();
    module->m_strName = name;
    m_modules.insert(m_modules.begin(), std::move(module));
    ++m_nModules;
}

CString CPBackup::GetInfoValue(const CString& key) const {
    for (const std::unique_ptr<CPModuleInfo>& module : m_modules) {
        if (!IsInfoModule(*module) || NameField(module->m_strName, 1).CompareNoCase(key) != 0) continue;
        const CString& name = module->m_strName;
        const int second = name.Find('\t', name.Find('\t') + 1);
        return second < 0 ? CString() : name.Mid(second + 1);
    }
    return CString();
}

CPModuleInfo* CPBackup::NextRegularModule(size_t& position) const {
    while (position < m_modules.size()) {
        CPModuleInfo* module = m_modules[position++].get();
        if (!IsInfoModule(*module)) return module;
    }
    return nullptr;
}

CPModuleInfo* CPBackup::NextInfoModule(size_t& position) const {
    while (position < m_modules.size()) {
        CPModuleInfo* module = m_modules[position++].get();
        if (IsInfoModule(*module)) return module;
    }
    return nullptr;
}

CPModuleInfo* CPBackup::WalkToRegularModule(ModuleCursor& cursor, int n, CPModuleInfo** lastWalked) {
    int index = 0;
    size_t position = 0;
    // Asking for a later number goes on from the module reached last time.
    if (cursor.lastIndex != -1 && cursor.lastIndex < n && cursor.position <= m_modules.size()) {
        index = cursor.lastIndex + 1;
        position = cursor.position;
    }
    CPModuleInfo* found = nullptr;
    *lastWalked = nullptr;
    while (CPModuleInfo* module = NextRegularModule(position)) {
        *lastWalked = module;
        if (index == n) {
            found = module;
            break;
        }
        ++index;
    }
    cursor.lastIndex = n;
    cursor.position = position;
    return found;
}

CString CPBackup::GetModuleName(int n) {
    if (m_nMode != kModeRestore || n < 0) return CString();
    CPModuleInfo* last = nullptr;
    const CPModuleInfo* module = WalkToRegularModule(m_nameCursor, n, &last);
    // A list that ends first answers with the last module walked.
    if (!module) module = last;
    return module ? module->m_strName : CString();
}

void CPBackup::SetModuleTargetPath(int n, const CString& folder) {
    if (m_nMode != kModeRestore || n < 0) return;
    CPModuleInfo* last = nullptr;
    CPModuleInfo* module = WalkToRegularModule(m_targetCursor, n, &last);
    if (!module) return;
    module->m_strFolder = folder;
    AddBackslash(module->m_strFolder);
    module->m_bSelected = 1;
}
