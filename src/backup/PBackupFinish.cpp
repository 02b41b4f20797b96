// Finishing a restore: the temporary files a restore writes, their final
// names, and their removal after a failure.
#include <string>
#include <vector>

#include "foundation/env/Message.h"
#include "foundation/files/FileFind.h"
#include "foundation/files/FileTree.h"
#include "foundation/files/Path.h"
#include "foundation/format/StrUtil.h"
#include "backup/BackupTexts.h"
#include "backup/PBackup.h"
#include "platform/FileSystem.h"

namespace {

constexpr int kTempMarkLength = 7;

// Whether the text begins with the letter of a drive and a colon.
bool HasDriveLetter(const CString& name) {
    const char c = name.GetAt(0);
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && name.GetAt(1) == ':';
}

// The folders of a relative path below the target, made where missing (and
// noted in made). A symbolic link on the way is not followed, nor is
// anything but a folder taken: false then, and when a folder cannot be made.
bool MakeFoldersBelow(const CString& target, const CString& subfolders, std::vector<CString>& made) {
    CString path = target;
    int position = 0;
    for (;;) {
        const CString part = subfolders.Tokenize("/", position);
        if (position < 0) return true;
        if (part.IsEmpty() || part == ".") continue;
        path += part + "/";
        if (filesys::IsSymbolicLink(path)) return false;
        const filesys::EntryKind kind = filesys::GetEntryKind(path);
        if (kind == filesys::EntryKind::kMissing) {
            if (!filesys::CreateDir(path)) return false;
            made.push_back(path);
        } else if (kind != filesys::EntryKind::kFolder) {
            return false;
        }
    }
}

}  // namespace

bool CPBackup::IsTempFileName(const CString& name) {
    return name.GetLength() >= kTempMarkLength && name.Right(kTempMarkLength) == kTempMark;
}

bool CPBackup::RelativeRestorePath(const CString& archiveName, CString& relative) {
    // Leading backslashes go: the name is below the target folder.
    int first = 0;
    while (archiveName.GetAt(first) == '\\') ++first;
    CString name = archiveName.Mid(first);
    name.Replace('\\', '/');
    // A name that still begins at a root or a drive, climbs out with "..",
    // or names no file at its end would land outside the target.
    if (name.IsEmpty() || name[0] == '/' || HasDriveLetter(name) || name[name.GetLength() - 1] == '/') return false;
    int position = 0;
    for (;;) {
        const CString part = name.Tokenize("/", position);
        if (position < 0) break;
        if (part == "..") return false;
    }
    // A file named as a temporary one would be taken by every later restore
    // for its own leftover: renamed over a file, or deleted.
    if (IsTempFileName(name.Mid(name.ReverseFind('/') + 1))) return false;
    relative = name;
    return true;
}

int CPBackup::OpenOutputFile(CPModuleInfo& module, const CString& name) {
    return OpenTempOutput(module.m_strFolder, name);
}

int CPBackup::OpenTempOutput(const CString& targetFolder, const CString& name) {
    CString relative;
    if (!RelativeRestorePath(name, relative)) ThrowDamage();
    CString target = targetFolder;
    AddBackslash(target);
    const int cut = relative.ReverseFind('/');
    const CString subfolders = relative.Left(cut + 1);
    const CString base = relative.Mid(cut + 1);
    bool foldersMade = MakeFoldersBelow(target, subfolders, m_madeFolders);
    const CString folder = target + subfolders;

    // The temporary name must fit the file system's limit of a name.
    const CString tempName = CString(kTempMark) + base + kTempMark;
    if (filesys::ToNative(tempName.view()).size() > static_cast<size_t>(kMaxNameLength)) {
        const int answer = PQuestionBox(FormatResString(backuptext::kNameTooLong, folder + base),
                                        LoadResString(backuptext::kNameTooLongButtons), 1, 2, 0);
        return answer == 1 ? 2 : 1;
    }
    const CString path = folder + tempName;
    for (;;) {
        if (foldersMade && CreateTempOutput(path)) {
            m_nFileBytes = 0;
            return 0;
        }
        if (OnOpenError(path) == IDABORT) return 1;
        foldersMade = MakeFoldersBelow(target, subfolders, m_madeFolders);
    }
}

bool CPBackup::CreateTempOutput(const CString& path) {
    // What an interrupted restore left under this name goes first; a link
    // is removed, never followed.
    if (filesys::IsSymbolicLink(path) || filesys::GetEntryKind(path) != filesys::EntryKind::kMissing)
        (void)DeleteFileEx(path, true);  // a folder in the way makes the open fail
    if (!m_fileOutput.Open(path, CFile::modeCreateNew | CFile::modeWrite)) return false;
    m_tempFiles.push_back(TempFile{path, m_pModule});
    m_strOutputPath = path;
    return true;
}

bool CPBackup::RenameAllTempFiles(const CString& folder) {
    CString root = folder;
    AddBackslash(root);
    if (root.IsEmpty()) return true;
    CPFileFind find;
    if (!find.FindFile(CombinePath(root, "*.*"))) return true;
    bool result = true;
    while (result && find.FindNextFile()) {
        if (find.IsDots()) continue;
        if (IsRealFolder(find)) {
            result = RenameAllTempFiles(find.GetFilePath());
            continue;
        }
        // Only files of our own making: a link bearing the name is left.
        const CString name = find.GetFileName();
        if (find.IsSymbolicLink() || !IsTempFileName(name)) continue;
        CString finalName = name.Left(name.GetLength() - kTempMarkLength);
        if (finalName.Left(kTempMarkLength) == kTempMark) finalName = finalName.Mid(kTempMarkLength);
        if (finalName.IsEmpty()) continue;
        // One step over the old file: it stays whole until the new one
        // takes its name.
        if (!filesys::Rename(find.GetFilePath(), CombinePath(root, finalName), true)) result = false;
    }
    return result;
}

bool CPBackup::RenameOwnTempFiles(const CPModuleInfo& module) {
    for (const TempFile& file : m_tempFiles) {
        if (file.module != &module) continue;
        // Gone already (the owner gave it its name), or no longer the file
        // this run made: nothing to do.
        if (filesys::IsSymbolicLink(file.path) || filesys::GetEntryKind(file.path) == filesys::EntryKind::kMissing)
            continue;
        const int cut = file.path.ReverseFind('/');
        const CString name = file.path.Mid(cut + 1);
        const CString finalName = name.Mid(kTempMarkLength, name.GetLength() - 2 * kTempMarkLength);
        if (!filesys::Rename(file.path, file.path.Left(cut + 1) + finalName, true)) return false;
    }
    return true;
}

bool CPBackup::DeleteTempFiles(const CString& folder) {
    CString root = folder;
    AddBackslash(root);
    if (root.IsEmpty()) return true;
    CPFileFind find;
    if (!find.FindFile(CombinePath(root, "*.*"))) return true;
    bool result = true;
    while (result && find.FindNextFile()) {
        if (find.IsDots()) continue;
        if (IsRealFolder(find))
            result = DeleteTempFiles(find.GetFilePath());
        else if (IsTempFileName(find.GetFileName()))
            result = DeleteFileEx(find.GetFilePath(), true);
    }
    return result;
}

void CPBackup::OnRenameFailed(const CString& folder) {
    MessageWarning(FormatResString(backuptext::kRenameFailed, folder));
}
