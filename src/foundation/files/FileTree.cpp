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

// The walk shared by DeleteDirectoryTree and RemoveEmptyFolderTree works
// through held folders (platform/FileSystem.h): each folder is opened
// without following a link and every name is taken relative to it, so that
// a link another user puts in the place of a folder while the walk runs
// leads nowhere outside the tree. With keepFiles the first file or link
// ends it with false.
bool DeleteEntry(int parent, const std::string& name, const CString& path, bool keepFiles);

// Deletes everything in the held folder (path in folder form).
bool EmptyFolder(int folder, const CString& path, bool keepFiles) {
    std::vector<std::string> names;
    if (!filesys::ListFolderAt(folder, names)) return false;
    for (const std::string& name : names)
        if (!DeleteEntry(folder, name, path + filesys::FromNative(name), keepFiles)) return false;
    return true;
}

bool DeleteEntry(int parent, const std::string& name, const CString& path, bool keepFiles) {
    const filesys::HeldEntryType type = filesys::GetEntryTypeAt(parent, name);
    if (type == filesys::HeldEntryType::kMissing) return winerr::GetLast() == winerr::kFileNotFound;  // gone meanwhile
    if (type != filesys::HeldEntryType::kFolder) {
        // A link goes as the link, never what it points to; a read-only file
        // is made writable first.
        if (keepFiles) return false;
        if (type == filesys::HeldEntryType::kFile) (void)filesys::ClearReadOnlyAt(parent, name, path);
        return filesys::DeleteFileAt(parent, name, path);
    }
    CString folderPath(path);
    AddBackslash(folderPath);
    {
        filesys::FileDescriptor folder = filesys::OpenFolderAt(parent, name, path);
        if (!folder) {
            // No longer a folder (a link put in its place): it goes as an entry.
            if (keepFiles || winerr::GetLast() != winerr::kDirectoryInvalid) return false;
            return filesys::GetEntryTypeAt(parent, name) != filesys::HeldEntryType::kFolder &&
                   filesys::DeleteFileAt(parent, name, path);
        }
        if (!EmptyFolder(folder.get(), folderPath, keepFiles)) return false;
    }
    LeaveFolder(folderPath);
    if (filesys::RemoveDirAt(parent, name, path)) return true;
    // A link put in the place of the folder emptied goes as the link.
    if (keepFiles || winerr::GetLast() != winerr::kDirectoryInvalid) return false;
    return filesys::DeleteFileAt(parent, name, path);
}

// DeleteFilesInTree in the held folder (path in folder form): the files
// that match go, then the sub-folders are walked, each held in turn.
bool DeleteMatchingFiles(int folder, const CString& path, const CString& mask) {
    std::vector<std::string> names;
    if (!filesys::ListFolderAt(folder, names)) return false;
    bool result = true;
    std::vector<std::string> subfolders;
    for (const std::string& name : names) {
        const CString text = filesys::FromNative(name);
        const filesys::HeldEntryType type = filesys::GetEntryTypeAt(folder, name);
        if (type == filesys::HeldEntryType::kFolder) {
            subfolders.push_back(name);
            continue;
        }
        if (type == filesys::HeldEntryType::kMissing || !MatchesFindPattern(mask, text)) continue;
        const CString file = path + text;
        (void)filesys::ClearReadOnlyAt(folder, name, file);
        if (!filesys::DeleteFileAt(folder, name, file)) {
            result = false;
            WriteTraceLog(FormatString("Can't delete file '%s', errorcode %d.", file, winerr::GetLast()));
        }
    }
    for (const std::string& name : subfolders) {
        const CString sub = path + filesys::FromNative(name);
        const filesys::FileDescriptor held = filesys::OpenFolderAt(folder, name, sub);
        if (!held || !DeleteMatchingFiles(held.get(), sub + "/", mask)) result = false;
    }
    return result;
}

bool DeleteTree(const CString& path, bool keepFiles) {
    const CString entry = WithoutTrailingSlash(path);
    std::string name;
    const filesys::FileDescriptor parent = filesys::OpenParentFolder(entry, name);
    if (!parent) return GetPathState(entry) != kPathIsFolder;
    switch (filesys::GetEntryTypeAt(parent.get(), name)) {
        case filesys::HeldEntryType::kFolder: return DeleteEntry(parent.get(), name, entry, keepFiles);
        // A link given as the folder goes as the link.
        case filesys::HeldEntryType::kLink: return !keepFiles && filesys::DeleteFileAt(parent.get(), name, entry);
        default: return true;  // missing, or no folder
    }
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

bool DeleteTreeIn(const filesys::HeldFolder& parent, const CString& name) {
    if (!parent.IsOpen() || name.IsEmpty()) return false;
    const std::string native = filesys::ToNative(name.view());
    const CString path = parent.Name() + name;
    switch (filesys::GetEntryTypeAt(parent.Descriptor(), native)) {
        case filesys::HeldEntryType::kMissing: return winerr::GetLast() == winerr::kFileNotFound;
        case filesys::HeldEntryType::kFolder: return DeleteEntry(parent.Descriptor(), native, path, false);
        default: return filesys::DeleteFileAt(parent.Descriptor(), native, path);
    }
}

bool RemoveEmptyFolderTree(const CString& folder) {
    if (folder.IsEmpty()) return true;
    return DeleteTree(folder, true);
}

bool DeleteFilesInTree(const CString& path, const CString& mask) {
    if (path.IsEmpty() || GetPathState(path) != kPathIsFolder || filesys::IsSymbolicLink(path)) return false;
    const CString entry = WithoutTrailingSlash(path);
    std::string name;
    const filesys::FileDescriptor parent = filesys::OpenParentFolder(entry, name);
    if (!parent) return false;
    const filesys::FileDescriptor folder = filesys::OpenFolderAt(parent.get(), name, entry);
    if (!folder) return false;
    CString folderPath(path);
    AddBackslash(folderPath);
    return DeleteMatchingFiles(folder.get(), folderPath, mask);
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
