#include "foundation/files/FileTree.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/env/TraceLog.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "platform/CharCase.h"
#include "platform/FileSystem.h"
#include "platform/WinError.h"

namespace {

constexpr unsigned kIdTempFolderFailed = 718;

CString WithoutTrailingSlash(const CString& path) {
    CString copy(path);
    if (copy.GetLength() > 1) RemoveBackslash(copy);
    return copy;
}

// Moves the process out of a folder that is about to be removed.
void LeaveFolder(const CString& folder) {
    CString current = GetCurrentDir();
    AddBackslash(current);
    if (cp1252::CompareNoCase(current.view(), folder.view()) == 0) filesys::SetCurrentFolder(GetParentFolder(folder));
}

// The walk shared by DeleteDirectoryTree and RemoveEmptyFolderTree: with
// keepFiles the first file ends it with false.
bool DeleteTree(const CString& path, bool keepFiles) {
    CString folder(path);
    AddBackslash(folder);
    if (filesys::IsSymbolicLink(folder)) {
        // The link goes, never what it points to.
        if (keepFiles) return false;
        return filesys::DeleteFile(WithoutTrailingSlash(folder));
    }
    if (GetPathState(folder) != kPathIsFolder) return true;

    CPFileFind find;
    if (find.FindFile(folder + "*.*")) {
        while (find.FindNextFile()) {
            if (find.IsDots()) continue;
            const CString entry = find.GetFilePath();
            if (!IsRealFolder(find)) {
                if (keepFiles || !DeleteFileEx(entry, true)) return false;
                continue;
            }
            if (!DeleteTree(entry, keepFiles)) {
                if (keepFiles || !filesys::RemoveDir(entry)) return false;
            }
        }
    }
    LeaveFolder(folder);
    return filesys::RemoveDir(WithoutTrailingSlash(folder));
}

}  // namespace

bool CreateFolder(const CString& path) {
    const CString folder = WithoutTrailingSlash(path);
    if (GetPathState(folder) == kPathIsFolder) return true;
    return filesys::CreateDir(folder);
}

bool CreateFolderTree(const CString& input) {
    CString path(input);
    AddBackslash(path);
    if (path.IsEmpty() || path == "/") return false;
    std::vector<int> separators;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '/') separators.push_back(i);

    size_t level = separators.size() - 1;
    if (IsFolder(path.Left(separators[level]))) return true;
    for (;;) {
        const CString cut = path.Left(separators[level]);
        if (cut.IsEmpty()) return false;  // the root or the start of a relative path
        bool exists = CreateFolder(cut);
        if (!exists) {
            const int error = winerr::GetLast();
            if (error == winerr::kPathNotFound || error == winerr::kFileNotFound) {
                // A parent is missing: go one level up.
                if (level == 0) return false;
                --level;
                continue;
            }
            // Made by someone else meanwhile is fine; a file of that name is
            // not a folder.
            exists = error == winerr::kAlreadyExists && IsFolder(cut);
            if (!exists) return false;
        }
        if (level + 1 == separators.size()) return true;
        ++level;
    }
}

bool IsFolderEmpty(const CString& path) {
    CString folder(path);
    AddBackslash(folder);
    CPFileFind find;
    if (!find.FindFile(folder + "*.*")) return true;
    while (find.FindNextFile())
        if (!find.IsDots()) return false;
    return true;
}

bool DeleteFileEx(const CString& path, bool clearReadOnly) {
    if (!FileExists(path)) return true;
    if (clearReadOnly) ClearReadOnly(path);
    return filesys::DeleteFile(path);
}

bool DeleteDirectoryTree(const CString& folder) {
    if (folder.IsEmpty()) return false;
    return DeleteTree(folder, false);
}

bool RemoveEmptyFolderTree(const CString& folder) {
    if (folder.IsEmpty()) return true;
    return DeleteTree(folder, true);
}

bool DeleteFilesInTree(const CString& path, const CString& mask) {
    if (path.IsEmpty() || GetPathState(path) != kPathIsFolder || filesys::IsSymbolicLink(path)) return false;
    CString folder(path);
    AddBackslash(folder);
    bool result = true;
    CPFileFind find;
    if (find.FindFile(folder + mask)) {
        while (find.FindNextFile()) {
            if (find.IsDirectory()) continue;
            const CString file = find.GetFilePath();
            ClearReadOnly(file);
            if (!filesys::DeleteFile(file)) {
                result = false;
                WriteTraceLog(FormatString("Can't delete file '%s', errorcode %d.", file, winerr::GetLast()));
            }
        }
    }
    if (find.FindFile(folder + "*.*")) {
        while (find.FindNextFile()) {
            if (!IsRealFolder(find) || find.IsDots()) continue;
            if (!DeleteFilesInTree(find.GetFilePath(), mask)) result = false;
        }
    }
    return result;
}

int ClearReadOnly(const CString& path) {
    filesys::FileStatus status;
    if (!filesys::GetStatus(path, status)) return winerr::GetLast();
    if (!filesys::SetAttributes(path, status.attributes & ~static_cast<uint32_t>(filesys::kAttrReadOnly)))
        return winerr::GetLast();
    return 0;
}

CString GetUniqueName(const CString& prefix, const CString& path) {
    CString folder(path);
    AddBackslash(folder);
    if (!IsFolder(folder)) return CString();
    for (int n = 1;; ++n) {
        const CString name = FormatString("%s%d", prefix, n);
        switch (GetPathState(folder + name)) {
            case kPathNotFound: return name;
            case kPathIsFolder:
            case kPathIsFile: continue;
            default: return CString();
        }
    }
}

CString CreateTempFolder(const CString& name, unsigned messageId) {
    CString prefix = name.IsEmpty() ? CString("~tmp") : MakeValidFileName(name);
    std::string pattern = filesys::ToNative((GetTempDir() + prefix + "-XXXXXX").view());
    // mkdtemp makes a fresh folder that only the user may enter; it never
    // reuses or deletes anything that had the name before.
    if (!mkdtemp(pattern.data())) {
        MessageWarning(messageId);
        return CString();
    }
    CString folder = filesys::FromNative(pattern);
    AddBackslash(folder);
    return folder;
}

CTmpDirectory::~CTmpDirectory() {
    if (!m_path.IsEmpty()) DeleteDirectoryTree(m_path);
    m_path.Empty();
}

CString CTmpDirectory::Create(const CString& name) {
    // A folder made by an earlier call goes first: the object owns one.
    if (!m_path.IsEmpty()) DeleteDirectoryTree(m_path);
    m_path = CreateTempFolder(name, kIdTempFolderFailed);
    return m_path;
}
